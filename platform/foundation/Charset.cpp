/*
 * Decodes through an ICU converter into UTF-16 and from there to UTF-8; a failure on the way gives
 * nullopt.
 */
#include "platform/foundation/Charset.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <climits>
#include <memory>

namespace platform {

std::optional<std::string> Charset::decode(std::string_view bytes, std::string_view charset) {
    // No converter runs here, so the bytes come back unchecked even when they are not valid UTF-8.
    if (charset.empty()) return std::string(bytes);
    // ICU takes the length as int32_t; the cast below would garble a larger one.
    if (bytes.size() > size_t(INT32_MAX)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(
        ucnv_open(std::string(charset).c_str(), &status), &ucnv_close);
    if (U_FAILURE(status) || !converter) return std::nullopt;
    // Bytes that are not text of the set are an error, not a silent replacement character.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace platform

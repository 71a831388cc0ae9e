// Text forms of the wire: standard Base64 with padding and no line breaks, lowercase MD5 hex, and the
// upper-case UUID form of "msgId".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace peer {

class Codec {
public:
    static std::string base64Encode(std::string_view bytes);
    // Strict decoding: only the 64 alphabet characters, "=" padding at the end, length a multiple of 4.
    static std::optional<std::string> base64Decode(std::string_view text);
    static bool isBase64(std::string_view text) { return !text.empty() && base64Decode(text).has_value(); }
    static std::string md5Hex(std::string_view text);
    static bool isUpperUuid(std::string_view text);
    static bool isBase64AlphabetChar(char c);
    static std::string hex(std::string_view bytes);
};

} // namespace peer

// What a finished API reply holds: a forced re-login code, or the JSON value of the DES-decrypted
// text, or of the raw bytes when it does not decrypt (a server reply sent without encryption), or a
// parse error. The reply's text is its bytes decoded with the charset its response declares
// (UTF-8 when none is), so a code a server writes in GBK is still found.
//
// The re-login codes are looked for at the start of the reply's text, in this order, first match wins:
//   "03009", "解密出错"                               -> LoggedInElsewhere
//   "没有取到当前访问者的私钥"                         -> ServerLostKey
//   "03068", "03015", "03066", "03069", "03067"       -> Maintenance
//
// Pure and thread-safe: the reply queue calls it.
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

enum class ReloginCase { None, LoggedInElsewhere, ServerLostKey, Maintenance };

struct ReplyContent {
    ReloginCase relogin = ReloginCase::None;
    // The parsed reply; nothing for an empty body (or when `error` is set).
    std::optional<nlohmann::json> value;
    // True when the value came from the DES-decrypted text; false when it was read from the raw
    // bytes, i.e. the server did not encrypt it (or someone on the way replaced it).
    bool decrypted = false;
    // A parse error (the reply is neither encrypted JSON nor plain JSON, or nests deeper than the
    // JSON reader allows).
    std::optional<platform::Error> error;
};

class ReplyReader {
public:
    static constexpr const char* kParseErrorDomain = "JSONRequestOperation";
    // What a parse error says to the screens that show an error's description: the app's message
    // for a request that failed. The technical reason is the error's detail, which the error log keeps.
    static constexpr const char* kParseErrorText = "服务器繁忙，请稍后再试!";

    static ReloginCase reloginCase(std::string_view rawText);
    // The body decoded with `charset` (the response's "charset"; empty for UTF-8) as UTF-8; the
    // body as it is when it is not text of that set.
    static std::string replyText(const std::string& body, std::string_view charset);
    // Reads a reply body. With an empty `desKey` no re-login code is looked for and the raw bytes
    // are parsed as they are.
    static ReplyContent read(const std::string& body, std::string_view desKey, std::string_view charset = {});
    // Parses any JSON value at the top level; an empty text is nothing, without error.
    static ReplyContent parse(const std::string& text, bool decrypted);
};

} // namespace veltrox

// Text in a named character set, read as UTF-8: the charset a server declares for a reply.
//
//     auto text = Charset::decode(body, response.textEncodingName());   // "gbk", "utf-8", ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Charset {
public:
    Charset() = delete;

    // `bytes` in the character set named `charset` (an IANA name or alias: "utf-8", "gbk",
    // "gb2312", "iso-8859-1", ...) as UTF-8; an empty name means UTF-8, taken as it is. nullopt when
    // the set is unknown or the bytes are not text of it.
    static std::optional<std::string> decode(std::string_view bytes, std::string_view charset);
};

} // namespace platform

// Base64 text of bytes: the standard alphabet of RFC 4648 with "=" padding and no line breaks.
// The DES cipher text and the RSA signature of every request travel in this form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class Base64 {
public:
    // Base64 text of `bytes`.
    static std::string encode(std::string_view bytes);
    // The bytes of a Base64 text. White space (blank, tab, line feed, carriage return, vertical tab,
    // form feed) is skipped; any other character outside the alphabet, a misplaced "=", or a length
    // that does not end on a whole group gives nothing.
    static std::optional<std::string> decode(std::string_view text);
    // decode() read as text: the empty text when the input is not Base64.
    static std::string decodeString(std::string_view text);
};

} // namespace veltrox

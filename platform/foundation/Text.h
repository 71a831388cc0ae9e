// Text helpers with the phone OS's readings. Texts are UTF-8 std::strings; lengths and cuts are
// counted in UTF-16 code units, as the phone OS counts a string's length.
//
// - utf16Length(), prefixUtf16(): the length limits of text fields and labels. A cut never splits
//   a user-perceived character (an emoji with its modifiers, a flag, a letter with its accents):
//   a character that does not fit whole is dropped whole.
// - trimWhitespace() removes space separators (Unicode Zs) and tabs at both ends;
//   trimWhitespaceAndNewlines() also removes line breaks (Zl, Zp, U+000A-U+000D, U+0085).
// - intValue() & co read the number at the start of a text: leading blanks, an optional sign,
//   digits; anything else ends the number and a text without one reads as 0. intValue() and
//   longLongValue() saturate at their type's limits; "3.9" reads as 3.
// - matchesWhole() is a whole-text regular-expression match (ICU syntax, as the phone OS's
//   predicates use); an invalid pattern matches nothing.
// Invalid UTF-8 counts as U+FFFD (one unit per bad sequence); a cut text carries U+FFFD in its place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Text {
public:
    static size_t utf16Length(std::string_view text);
    // The UTF-16 code units of a UTF-8 text; a byte that is not UTF-8 becomes U+FFFD.
    static std::u16string utf16Units(std::string_view text);
    // True when `text` is well-formed UTF-8 (no stray, overlong or surrogate sequences).
    static bool isValidUtf8(std::string_view text);
    // The longest start of `text` that is at most `units` UTF-16 units and ends on a character
    // boundary.
    static std::string prefixUtf16(std::string_view text, size_t units);
    // The simple Unicode case folding of one code point: "A" and "a" (and "Ａ" and "ａ") fold
    // alike, so comparing folded code points matches characters case-insensitively.
    static char32_t foldCase(char32_t c);

    static std::string trimWhitespace(std::string_view text);
    static std::string trimWhitespaceAndNewlines(std::string_view text);

    static int intValue(std::string_view text);
    static long long longLongValue(std::string_view text);
    static double doubleValue(std::string_view text);
    static float floatValue(std::string_view text) { return static_cast<float>(doubleValue(text)); }

    // ASCII characters a URL may hold as they are (letters, digits and !#$&'()*+,-./:;=?@_~):
    // escaping with it keeps a URL's structure and escapes blanks, non-ASCII text and "%".
    static constexpr std::string_view kUrlAllowed = "!#$&'()*+,-./:;=?@_~";
    // Only the unreserved marks (-._~): for one query value or path part.
    static constexpr std::string_view kUnreserved = "-._~";
    // Percent-escapes every byte of the UTF-8 text except ASCII letters, digits and `allowed`.
    static std::string percentEscape(std::string_view text, std::string_view allowed = kUrlAllowed);
    // Replaces %XX escapes; nullopt when an escape is malformed or the result is not UTF-8.
    static std::optional<std::string> percentUnescape(std::string_view text);

    static bool matchesWhole(std::string_view text, std::string_view pattern);

    // The pieces of `text` between occurrences of `separator`, empty ones included: "a,,b" gives
    // "a", "", "b"; a text without the separator gives itself; the empty text gives one empty piece.
    static std::vector<std::string> components(std::string_view text, std::string_view separator);

    // snprintf into a std::string ("%d", "%lld", "%.2f", ...).
    static std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
};

} // namespace platform

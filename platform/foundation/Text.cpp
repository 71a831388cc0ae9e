/*
 * Reads, measures, cuts and converts UTF-8 text, with ICU supplying the Unicode knowledge.
 * Trimming, validation, UTF-16 counting and the skipping of leading blanks share one walk over the
 * code points, which hands each to a callback that can stop it early. The number readers skip
 * blanks that way, then scan plain ASCII digits by hand. Cutting and pattern matching first
 * convert to ICU's UTF-16 strings. The functions keep no state between calls apart from a C locale
 * made once for reading doubles.
 */
#include "platform/foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Calls `visit(codePoint, begin, end)` for each code point of `text` (-1 for an invalid byte).
template <typename Visit> void forEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < length) {
        int64_t begin = i;
        UChar32 c;
        // U8_NEXT moves `i` past what it read, also when the bytes are malformed, so the loop
        // always ends; `begin` keeps where the code point started.
        U8_NEXT(bytes, i, length, c);
        if (!visit(c, static_cast<size_t>(begin), static_cast<size_t>(i))) return;
    }
}

bool isWhitespace(UChar32 c) {
    // Tab is a control character by category, so it is named apart. The sign test keeps the -1 of
    // an invalid byte away from u_charType().
    return c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR);
}

bool isWhitespaceOrNewline(UChar32 c) {
    if (isWhitespace(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85) return true;
    if (c < 0) return false;
    auto type = u_charType(c);
    return type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string trim(std::string_view text, bool (*blank)(UChar32)) {
    // An untouched `start` means no non-blank was seen, and then `end` is still 0, which gives the
    // empty string. For " a b " start becomes 1 and end 4, so the inner blank stays. Invalid bytes
    // are not blank and are kept.
    size_t start = text.size(), end = 0;
    forEachCodePoint(text, [&](UChar32 c, size_t begin, size_t finish) {
        if (!blank(c)) {
            if (start == text.size()) start = begin;
            end = finish;
        }
        return true;
    });
    return start < end ? std::string(text.substr(start, end - start)) : std::string();
}

size_t skipBlanks(std::string_view text) {
    // Stays at the text's size when there is nothing but blanks, so callers must check the bound
    // before indexing.
    size_t position = text.size();
    forEachCodePoint(text, [&](UChar32 c, size_t begin, size_t) {
        if (isWhitespaceOrNewline(c)) return true;
        position = begin;
        return false;
    });
    return position;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isValidUtf8(std::string_view text) {
    bool valid = true;
    forEachCodePoint(text, [&](UChar32 c, size_t, size_t) { return valid = c >= 0; });
    return valid;
}

} // namespace

bool Text::isValidUtf8(std::string_view text) {
    return platform::isValidUtf8(text);
}

size_t Text::utf16Length(std::string_view text) {
    size_t units = 0;
    forEachCodePoint(text, [&](UChar32 c, size_t, size_t) {
        // An invalid sequence arrives as -1 and counts one unit, as the U+FFFD that replaces it
        // would.
        units += c > 0xFFFF ? 2 : 1;
        return true;
    });
    return units;
}

std::u16string Text::utf16Units(std::string_view text) {
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    return std::u16string(wide.getBuffer(), static_cast<size_t>(wide.length()));
}

std::string Text::prefixUtf16(std::string_view text, size_t units) {
    // A text that fits is returned byte for byte, without the round trip through UTF-16 that would
    // replace invalid bytes. Past this line `units` is below the text's length.
    if (utf16Length(text) <= units) return std::string(text);
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    int32_t end = static_cast<int32_t>(units);
    if (U_SUCCESS(status)) {
        // With "a😀b" and 2 units the boundaries are 0, 1, 3 and 4; 3 is too far, so the cut falls
        // at 1 and gives "a".
        characters->setText(wide);
        // Walk the boundaries: ICU's preceding()/isBoundary() snap offsets inside a surrogate pair.
        int32_t fits = 0;
        for (int32_t b = characters->first(); b != icu::BreakIterator::DONE && b <= end;
             b = characters->next())
            fits = b;
        end = fits;
    } else if (U16_IS_TRAIL(wide.charAt(end)) && end > 0) {
        --end; // at least never split a surrogate pair
    }
    std::string out;
    wide.tempSubString(0, end).toUTF8String(out);
    return out;
}

std::string Text::trimWhitespace(std::string_view text) {
    return trim(text, isWhitespace);
}

std::string Text::trimWhitespaceAndNewlines(std::string_view text) {
    return trim(text, isWhitespaceOrNewline);
}

long long Text::longLongValue(std::string_view text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    // One sign at most: in "+-5" the "-" ends the number and the result is 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate as a negative number: its range holds LLONG_MIN.
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. At -922337203685477580 a
        // further 8 still passes and lands on LLONG_MIN; a further 9 makes the limit
        // -922337203685477579 and saturates.
        if (value < (LLONG_MIN + digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // LLONG_MIN has no positive counterpart, so "9223372036854775808" without a minus becomes
    // LLONG_MAX.
    return value == LLONG_MIN ? LLONG_MAX : -value;
}

char32_t Text::foldCase(char32_t c) {
    return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
}

int Text::intValue(std::string_view text) {
    // Already saturated as a long long, so a number too long for either type still ends at the
    // proper int limit.
    long long value = longLongValue(text);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double Text::doubleValue(std::string_view text) {
    size_t start = skipBlanks(text), i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    // A lone sign or "." has no digits and reads as 0; ".5" and "5." both count one and go on.
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent joins the span only when a digit follows: "1e5" is taken whole, while "2em"
        // stops before the "e" and reads as 2.
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e]))
                ++e;
            i = e;
        }
    }
    // strtod on exactly the validated span, in the C locale (the decimal mark is always ".").
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // The copy gives strtod_l() the terminating NUL a string_view lacks. Holding only the scanned
    // span, it also keeps out forms strtod would accept, such as "0x10", which reads as 0 here.
    std::string number(text.substr(start, i - start));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string Text::percentEscape(std::string_view text, std::string_view allowed) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would give a wrong index into kHex. Bytes from 0x80 up
        // are escaped whatever `allowed` holds: "é" becomes "%C3%A9".
        auto byte = static_cast<unsigned char>(ch);
        bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || isDigit(ch) ||
                    (byte < 0x80 && allowed.find(ch) != std::string_view::npos);
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> Text::percentUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must exist: "%4" fails here, while "%41" just fits and gives "A".
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, as one character may span several escapes: "%C3%A9" passes,
    // "%C3" alone does not.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

bool Text::matchesWhole(std::string_view text, std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), pattern.size())), 0, status));
    if (U_FAILURE(status)) return false;
    // Must outlive the matcher, which refers to this string instead of copying it.
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status)) return false;
    // Outside input must not hang the app on a pathological pattern: give up after ~1 s.
    matcher->setTimeLimit(1000, status);
    bool matched = matcher->matches(status);
    // Running out of time sets a failure status, so it counts as no match.
    return U_SUCCESS(status) && matched;
}

std::vector<std::string> Text::components(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at the same place forever, so the text is returned whole.
    if (separator.empty()) return {std::string(text)};
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Text::format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass the
    // original.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string out;
    if (length > 0) {
        // One extra byte for the NUL vsnprintf writes, cut off again below. A zero or negative
        // length leaves the result empty.
        out.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, args);
        out.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return out;
}

} // namespace platform

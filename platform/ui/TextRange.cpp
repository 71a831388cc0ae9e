/*
 * Converts between UTF-16 offsets and UTF-8 bytes by walking the text one character at a time,
 * judging each by its lead byte.
 */
#include "platform/ui/TextRange.h"

#include <algorithm>

namespace platform {

namespace {
// Bytes of the UTF-8 sequence starting with `lead` and the UTF-16 units it makes.
void sequence(unsigned char lead, size_t& bytes, size_t& units) {
    // Four-byte characters lie above U+FFFF and take a surrogate pair, hence two units.
    if (lead >= 0xF0) {
        bytes = 4;
        units = 2;
    } else if (lead >= 0xE0) {
        bytes = 3;
        units = 1;
    } else if (lead >= 0xC0) {
        bytes = 2;
        units = 1;
    } else {
        bytes = 1;
        units = 1;
    }
}
} // namespace

size_t utf16Length(const std::string& text) {
    size_t total = 0;
    for (size_t i = 0; i < text.size();) {
        size_t bytes, units;
        sequence(static_cast<unsigned char>(text[i]), bytes, units);
        i += bytes;
        total += units;
    }
    return total;
}

size_t utf8Offset(const std::string& text, size_t units) {
    size_t i = 0, seen = 0;
    // An offset inside a surrogate pair moves past the whole character: units 1 on a four-byte
    // character gives byte 4.
    while (i < text.size() && seen < units) {
        size_t bytes, n;
        sequence(static_cast<unsigned char>(text[i]), bytes, n);
        i += bytes;
        seen += n;
    }
    // A sequence cut short at the end steps past the text, and substr() would throw.
    return std::min(i, text.size());
}

std::string replacingRange(const std::string& text, TextRange range, const std::string& replacement) {
    size_t from = utf8Offset(text, range.location);
    size_t to = utf8Offset(text, range.end());
    return text.substr(0, from) + replacement + text.substr(to);
}

} // namespace platform

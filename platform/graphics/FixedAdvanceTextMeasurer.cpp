/*
 * Estimates the size of text from fixed advances instead of real glyphs. measure() decodes the
 * UTF-8 text one code point at a time, adds up the advances and starts a new line at a newline or
 * wherever the next character would not fit, even inside a word.
 */
#include "platform/graphics/FixedAdvanceTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Decodes one UTF-8 sequence at `i`, advancing `i`. Malformed bytes count as one character each.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) extra = 0;
    // A sequence cut off by the end of the text counts its lead byte as one character.
    if (i + extra >= s.size()) extra = 0;
    // Keeps the lead byte's payload bits: for E4 BD A0 the mask is 0x0F, leaving 4, and the loop
    // builds 0x13D, then 0x4F60.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

} // namespace

double FixedAdvanceTextMeasurer::advance(char32_t codePoint, const Font& font) {
    return isWide(codePoint) ? font.size : font.size * 0.55;
}

Size FixedAdvanceTextMeasurer::measure(const std::string& text, const Font& font, double maxWidth,
                                       int numberOfLines, double lineSpacing) const {
    if (text.empty()) return {};
    int lines = 1;
    double lineWidth = 0, widest = 0;
    bool cut = false;
    for (size_t i = 0; i < text.size() && !cut;) {
        char32_t cp = nextCodePoint(text, i);
        if (cp == '\r') continue;
        double w = cp == '\n' ? 0 : advance(cp, font);
        // The lineWidth > 0 test gives a character wider than maxWidth a line of its own instead
        // of leaving an empty one before it.
        bool wraps = cp == '\n' || (maxWidth > 0 && lineWidth > 0 && lineWidth + w > maxWidth + 1e-9);
        if (wraps) {
            if (numberOfLines > 0 && lines == numberOfLines) {
                cut = true;
                break;
            }
            widest = std::max(widest, lineWidth);
            ++lines;
            lineWidth = 0;
        }
        lineWidth += w;
    }
    // Counts the last line, which no wrap has recorded. At size 20 and maxWidth 25, "abc" wraps
    // after 22 and ends on 11, so the width is 22.
    widest = std::max(widest, lineWidth);
    if (maxWidth > 0) widest = std::min(widest, maxWidth);
    return {std::ceil(widest), std::ceil(lines * lineHeight(font) + (lines - 1) * lineSpacing)};
}

} // namespace platform

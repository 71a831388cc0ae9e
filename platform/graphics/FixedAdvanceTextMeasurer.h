// A text measurer that needs no fonts: every wide (CJK, full-width) character advances by the
// font size, every other character by 0.55 times the size; a line is 1.2 times the size high.
// Lines wrap at the character that would cross the width. Results are stable on every machine,
// which is all layout code and tests need until real font metrics are installed.
#pragma once

#include "platform/graphics/TextMeasurer.h"

namespace platform {

class FixedAdvanceTextMeasurer final : public TextMeasurer {
public:
    Size measure(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                 double lineSpacing) const override;
    double lineHeight(const Font& font) const override { return font.size * 1.2; }
    // The advance of one code point.
    static double advance(char32_t codePoint, const Font& font);
};

} // namespace platform

// Text metrics from Pango on the bundle's font (see TextLayout): the measurer the app and its
// tests use, so layout heights are the same on every machine that has the font package.
#pragma once

#include "platform/graphics/TextMeasurer.h"

namespace platform {

class PangoTextMeasurer final : public TextMeasurer {
public:
    Size measure(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                 double lineSpacing) const override;
    double lineHeight(const Font& font) const override;
};

} // namespace platform

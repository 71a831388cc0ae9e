/*
 * Measures text by laying it out: each call builds a TextLayout from the given width, line limit
 * and spacing and takes its size, so the measurer itself keeps no state between calls.
 */
#include "platform/graphics/PangoTextMeasurer.h"

#include "platform/graphics/TextLayout.h"

namespace platform {

Size PangoTextMeasurer::measure(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                                double lineSpacing) const {
    TextLayout::Options options;
    options.maxWidth = maxWidth;
    options.numberOfLines = numberOfLines;
    options.lineSpacing = lineSpacing;
    return TextLayout(text, font, options).size();
}

double PangoTextMeasurer::lineHeight(const Font& font) const {
    return TextLayout::lineHeight(font);
}

} // namespace platform

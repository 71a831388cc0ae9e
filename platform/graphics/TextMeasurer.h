// Text metrics: how much room a text takes in a font. Views never measure text themselves; they
// ask the process-wide measurer, so the fixed-advance stand-in and the real font renderer give
// every layout the same answers.
//
//     Size s = TextMeasurer::current().measure("加载中", Font::systemFont(14), 200, 0, 0);
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The size of `text` laid out in `font`, wrapped at `maxWidth` (<= 0: no wrapping), cut after
    // `numberOfLines` lines (0: any number), with `lineSpacing` extra points between lines.
    // The empty text measures {0, 0}. A line break in the text always starts a new line.
    virtual Size measure(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                         double lineSpacing) const = 0;
    // The height of one line of `font`.
    virtual double lineHeight(const Font& font) const = 0;

    // The measurer every view uses. By default a PangoTextMeasurer (the bundle's font).
    static const TextMeasurer& current();
    // Installs `measurer` as the process-wide default (nullptr restores the Pango one). Main thread.
    // The test environment restores the Pango one at set-up and tear-down (ProcessState).
    static void setCurrent(std::shared_ptr<TextMeasurer> measurer);
};

} // namespace platform

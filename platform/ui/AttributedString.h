// A text with per-range fonts and colours and a paragraph line spacing, as labels show it.
// Ranges are UTF-16 ranges (TextRange); a range without a font or colour uses the label's.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TextRange.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AttributedString {
    struct Run {
        TextRange range;
        std::optional<Font> font;
        std::optional<Color> color;
        bool operator==(const Run&) const = default;
    };

    std::string text;
    std::vector<Run> runs;
    double lineSpacing = 0;

    AttributedString() = default;
    explicit AttributedString(std::string t) : text(std::move(t)) {}
    AttributedString& addFont(TextRange range, Font font) { return add({range, font, {}}); }
    AttributedString& addColor(TextRange range, Color color) { return add({range, {}, color}); }
    AttributedString& setLineSpacing(double spacing) {
        lineSpacing = spacing;
        return *this;
    }
    // The largest font size of the runs, or 0 when no run sets a font.
    double largestFontSize() const {
        double size = 0;
        for (auto& r : runs)
            if (r.font && r.font->size > size) size = r.font->size;
        return size;
    }
    bool operator==(const AttributedString&) const = default;

private:
    AttributedString& add(Run run) {
        runs.push_back(std::move(run));
        return *this;
    }
};

} // namespace platform

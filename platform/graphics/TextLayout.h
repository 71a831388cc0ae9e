// Text laid out with Pango on the bundle's font: measured and drawn from the same layout, so what
// a view measures is what the renderer draws.
//
// Metrics are unhinted and in points, independent of the screen, so every machine with the same
// font file gets the same sizes. The system font (Font with an empty family) is the family the
// bundle's settings name under "systemFontFamily" (a CJK face from the distribution's packages).
//
//     TextLayout::Options options;
//     options.maxWidth = 200;
//     TextLayout layout("加载中", Font::systemFont(14), options);
//     Size needed = layout.size();
//     layout.draw(canvas, {10, 10}, Color::black());
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace platform {

class Canvas;

class TextLayout {
public:
    enum class Alignment { Left, Center, Right };
    enum class Wrap { Word, Char };
    // A stretch of the text, in UTF-8 byte offsets [begin, end), with its own font or colour.
    struct Span {
        size_t begin = 0, end = 0;
        std::optional<Font> font;
        std::optional<Color> color;
    };
    struct Options {
        double maxWidth = 0;                   // wrap at this width; <= 0: only line breaks in the text wrap
        int numberOfLines = 0;                 // lines shown; 0: all
        double lineSpacing = 0;                // extra points between lines
        Alignment alignment = Alignment::Left; // within maxWidth
        Wrap wrap = Wrap::Word;
        bool truncateTail = false; // an ellipsis ends the last line shown when text is cut
        std::vector<Span> spans;   // later spans win where they overlap
    };

    TextLayout(const std::string& text, const Font& font, Options options);
    TextLayout(const std::string& text, const Font& font) : TextLayout(text, font, Options{}) {}
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The room the lines shown take: their widest line and their height. The empty text is {0, 0}.
    Size size() const { return m_size; }
    int lineCount() const { return m_lines; }
    // True when the lines shown do not hold the whole text: lines left out or an ellipsis.
    bool isCut() const { return m_cut; }
    // Where the glyphs of the lines shown put ink, from the layout's top left: within size() for
    // most text, but a font taller than the room its line is given keeps its glyphs inside.
    Rect inkRect() const { return m_ink; }
    // The characters of the lines shown that no installed font draws: a character whose font
    // draws it blank, or for which none has a glyph (Pango shows a box), falls back to a family
    // that draws it; those left are listed here, in order.
    const std::vector<std::string>& missingGlyphs() const { return m_missing; }
    // Draws the lines shown with the layout's top left at `origin` (the blend mode of the canvas
    // does not apply: text paints over).
    void draw(Canvas& canvas, Point origin, Color color) const;

    // The height of one line of `font`.
    static double lineHeight(const Font& font);
    // The family the system font stands for (read once from the bundle's settings).
    static std::string systemFontFamily();
    // The family the font machinery really uses for `font` (a missing family falls back silently).
    static std::string resolvedFamily(const Font& font);

private:
    PangoLayout* m_layout = nullptr;
    Size m_size;
    Rect m_ink;
    int m_lines = 0;
    bool m_cut = false;
    std::vector<std::string> m_missing;
    double m_clipHeight = 0; // > 0: draw only this much (lines past numberOfLines)
};

} // namespace platform

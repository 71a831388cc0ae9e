// A read-only text: plain or attributed, in a font and colour, aligned, on a limited or unlimited
// number of lines. By default: system font of 17 points, black, left-aligned, one line, clear
// background, no user interaction.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

enum class TextAlignment { Left, Center, Right };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateTail };

class Label : public View {
public:
    static std::shared_ptr<Label> create(Rect frame = {}, std::string text = {});

    const std::string& text() const { return m_text; }
    // Replaces the text and drops any attributed text.
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }
    // Sets the text with attributes; text() then returns its plain text.
    void setAttributedText(AttributedString text);
    Font font() const { return m_font; }
    void setFont(Font font);
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) { m_lineBreakMode = mode; }

    // Measured with the process's TextMeasurer: width limited by size.width when it is > 0.
    Size sizeThatFits(Size size) const override;
    std::string displayedText() const override { return m_text; }
    std::string inspectionLine() const override;
    std::string className() const override { return "Label"; }

protected:
    Label(Rect frame, std::string text);

private:
    std::string m_text;
    std::optional<AttributedString> m_attributedText;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
};

} // namespace platform

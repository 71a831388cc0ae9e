/*
 * Holds a label's text and style and measures how much room they need. Setters that replace the
 * text or font request a layout pass, and sizeThatFits hands the plain text to the current
 * TextMeasurer.
 */
#include "platform/ui/Label.h"

#include "platform/graphics/TextMeasurer.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Label> Label::create(Rect frame, std::string text) {
    return std::shared_ptr<Label>(new Label(frame, std::move(text)));
}

Label::Label(Rect frame, std::string text) : View(frame), m_text(std::move(text)) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
    // Equal text still goes through while attributed text is set, because that has to be dropped.
    if (text == m_text && !m_attributedText) return;
    m_text = std::move(text);
    m_attributedText.reset();
    setNeedsLayout();
}

void Label::setAttributedText(AttributedString text) {
    // Copied first, since the next line moves text away.
    m_text = text.text;
    m_attributedText = std::move(text);
    setNeedsLayout();
}

void Label::setFont(Font font) {
    if (font == m_font) return;
    m_font = std::move(font);
    setNeedsLayout();
}

void Label::setNumberOfLines(int lines) {
    m_numberOfLines = std::max(0, lines);
}

Size Label::sizeThatFits(Size size) const {
    Font font = m_font;
    double spacing = 0;
    if (m_attributedText) {
        // One font measures the whole string, so the largest run decides: 17 points with a
        // 24-point run measures at 24.
        if (double largest = m_attributedText->largestFontSize(); largest > font.size)
            font = font.withSize(largest);
        spacing = m_attributedText->lineSpacing;
    }
    return TextMeasurer::current().measure(m_text, font, size.width, m_numberOfLines, spacing);
}

std::string Label::inspectionLine() const {
    if (m_text.empty()) return {};
    return "\"" + m_text + "\"";
}

} // namespace platform

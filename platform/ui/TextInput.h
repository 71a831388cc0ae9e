// What a text input (TextField, TextView) shares apart from its view class: the text with its
// marked range (input-method composition), the look of the text, the input accessory view, whether
// it is being edited, and the keyboard's actions turned into edits.
//
// The keyboard actions work only while editing. Each becomes one call of the input's own edit(),
// which asks the delegate and applies the change (or refuses it); they return whether the text
// changed. A refused insertion still ends a composition: the marked text stays as plain text.
//
//     class TextField : public Control, public TextInput { ... bool edit(...) override; };
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBuffer.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class View;

class TextInput {
public:
    virtual ~TextInput() = default;

    const std::string& text() const { return m_buffer.text(); }
    Font font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    std::shared_ptr<View> inputAccessoryView() const { return m_accessory; }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); }
    bool isEditing() const { return m_editing; }
    const std::optional<TextRange>& markedTextRange() const { return m_buffer.markedRange(); }

    // The keyboard, while this input is first responder.
    bool insertText(const std::string& text);
    bool deleteBackward();
    // Input-method composition: replaces the marked text (or inserts at the caret) and keeps it marked.
    bool setMarkedText(const std::string& text);
    // Ends the composition with `text` in place of the marked text.
    bool commitMarkedText(const std::string& text) { return insertText(text); }

protected:
    // Black, left-aligned text in `font`.
    explicit TextInput(Font font) : m_font(std::move(font)) {}

    // One change from the keyboard: `range` of the text replaced by `replacement`, with `mark` for
    // the marked range. Returns whether the change was made.
    virtual bool edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) = 0;

    // Editing begins: shows the keyboard with room for the accessory view.
    void startEditing();
    // Editing ends: any composition stays as plain text; the keyboard hides unless the responder
    // taking over uses it too.
    void stopEditing();

    TextBuffer& buffer() { return m_buffer; }
    const TextBuffer& buffer() const { return m_buffer; }

private:
    TextBuffer m_buffer;
    Font m_font;
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    std::shared_ptr<View> m_accessory;
    bool m_editing = false;
};

} // namespace platform

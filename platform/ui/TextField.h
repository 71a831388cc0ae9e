// A one-line text input. Every change a user makes (typing, pasting, deleting, composing with an
// input method) is first put to the delegate with its UTF-16 range and replacement; a refused
// change leaves the text as it was. An accepted change posts "TextFieldTextDidChangeNotification"
// (object: the field) and sends EditingChanged. Setting text from code asks nobody and posts
// nothing.
//
// Becoming first responder (asks textFieldShouldBeginEditing) begins editing and shows the
// keyboard; resigning (asks textFieldShouldEndEditing) ends it and hides the keyboard unless
// another input takes over.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBuffer.h"

namespace platform {

class TextField;

inline constexpr const char* TextFieldTextDidChangeNotification = "TextFieldTextDidChangeNotification";

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool textField_shouldChangeCharactersInRange_replacementString(TextField&, TextRange,
                                                                           const std::string&) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, URL };
enum class ReturnKeyType { Default, Done, Next, Search, Send, Go };

class TextField : public Control {
public:
    static std::shared_ptr<TextField> create(Rect frame = {});

    const std::string& text() const { return m_buffer.text(); }
    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder) { m_placeholder = std::move(placeholder); }
    // By default the system font of 17 points, black, left-aligned.
    Font font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure) { m_secure = secure; }
    TextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(TextFieldViewMode mode) { m_clearMode = mode; }
    bool isClearButtonShown() const;
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
    std::shared_ptr<View> inputAccessoryView() const { return m_accessory; }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isEditing() const { return m_editing; }
    const std::optional<TextRange>& markedTextRange() const { return m_buffer.markedRange(); }

    // The keyboard, while this field is first responder. Each returns whether the text changed
    // (or, for returnKey, whether the delegate agreed).
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool paste(const std::string& text) { return insertText(text); }
    // Input-method composition: replaces the marked text (or inserts at the caret) and keeps it marked.
    bool setMarkedText(const std::string& text);
    // Ends the composition with `text` in place of the marked text.
    bool commitMarkedText(const std::string& text) { return insertText(text); }
    bool tapClearButton();
    bool returnKey();

    bool canBecomeFirstResponder() const override;
    bool usesKeyboard() const override { return true; }
    bool handleTap(Point point) override;
    std::string displayedText() const override;
    std::string inspectionLine() const override;
    std::string className() const override { return "TextField"; }

protected:
    explicit TextField(Rect frame);
    bool shouldBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark);
    void textChanged();

    TextBuffer m_buffer;
    std::string m_placeholder;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_secure = false;
    TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    std::shared_ptr<View> m_accessory;
    std::weak_ptr<TextFieldDelegate> m_delegate;
    bool m_editing = false;
};

} // namespace platform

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
#include "platform/ui/TextInput.h"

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

// By default the system font of 17 points, black, left-aligned.
class TextField : public Control, public TextInput {
public:
    static std::shared_ptr<TextField> create(Rect frame = {});

    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder) { m_placeholder = std::move(placeholder); }
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure) { m_secure = secure; }
    TextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(TextFieldViewMode mode) { m_clearMode = mode; }
    bool isClearButtonShown() const;
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    // The keyboard, while this field is first responder, beside TextInput's typing and composing.
    // Each returns whether the text changed (or, for returnKey, whether the delegate agreed).
    bool paste(const std::string& text) { return insertText(text); }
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
    bool edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) override;
    void textChanged();

    std::string m_placeholder;
    bool m_secure = false;
    TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    std::weak_ptr<TextFieldDelegate> m_delegate;
};

} // namespace platform

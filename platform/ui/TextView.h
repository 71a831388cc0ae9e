// A multi-line, scrolling text input. Changes a user makes are vetted by the delegate
// (textView_shouldChangeTextInRange_replacementText, UTF-16 ranges), then reported through
// textViewDidChange and "TextViewTextDidChangeNotification" (object: the view). Setting text from
// code asks nobody. Editing begins and ends with first-responder status, as for TextField.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextBuffer.h"

namespace platform {

class TextView;

inline constexpr const char* TextViewTextDidChangeNotification = "TextViewTextDidChangeNotification";

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool textView_shouldChangeTextInRange_replacementText(TextView&, TextRange, const std::string&) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public ScrollView {
public:
    static std::shared_ptr<TextView> create(Rect frame = {});

    const std::string& text() const { return m_buffer.text(); }
    void setText(std::string text);
    // By default the system font of 12 points, black, editable.
    Font font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    std::shared_ptr<View> inputAccessoryView() const { return m_accessory; }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); }
    std::shared_ptr<TextViewDelegate> textDelegate() const { return m_textDelegate.lock(); }
    // The delegate is also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
    bool isEditing() const { return m_editing; }
    const std::optional<TextRange>& markedTextRange() const { return m_buffer.markedRange(); }

    // The keyboard, while first responder; each returns whether the text changed.
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool setMarkedText(const std::string& text);
    bool commitMarkedText(const std::string& text) { return insertText(text); }

    bool canBecomeFirstResponder() const override;
    bool usesKeyboard() const override { return true; }
    bool handleTap(Point point) override;
    std::string displayedText() const override { return text(); }
    std::string inspectionLine() const override;
    std::string className() const override { return "TextView"; }

protected:
    explicit TextView(Rect frame);
    bool shouldBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark);
    void updateContentSize();

    TextBuffer m_buffer;
    Font m_font = Font::systemFont(12);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    bool m_editing = false;
    std::shared_ptr<View> m_accessory;
    std::weak_ptr<TextViewDelegate> m_textDelegate;
};

} // namespace platform

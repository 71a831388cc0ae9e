// A multi-line, scrolling text input. Changes a user makes are vetted by the delegate
// (textView_shouldChangeTextInRange_replacementText, UTF-16 ranges), then reported through
// textViewDidChange and "TextViewTextDidChangeNotification" (object: the view). Setting text from
// code asks nobody. Editing begins and ends with first-responder status, as for TextField.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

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

// By default the system font of 12 points, black, left-aligned, editable.
class TextView : public ScrollView, public TextInput {
public:
    static std::shared_ptr<TextView> create(Rect frame = {});

    void setText(std::string text);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    std::shared_ptr<TextViewDelegate> textDelegate() const { return m_textDelegate.lock(); }
    // The delegate is also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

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
    bool edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) override;
    void updateContentSize();

    bool m_editable = true;
    std::weak_ptr<TextViewDelegate> m_textDelegate;
};

} // namespace platform

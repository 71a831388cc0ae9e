/*
 * Joins ScrollView and TextInput into editable text that scrolls. Becoming first responder starts
 * editing; edit() then takes a keyboard change from the delegate's consent through the buffer to
 * the notices, and resigning stops it. setText() and edit() both re-measure the content, so the
 * scroll range follows the text.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double textInset = 8;
} // namespace

std::shared_ptr<TextView> TextView::create(Rect frame) {
    return std::shared_ptr<TextView>(new TextView(frame));
}

TextView::TextView(Rect frame) : ScrollView(frame), TextInput(Font::systemFont(12)) {
    setBackgroundColor(Color::white());
}

void TextView::setText(std::string text) {
    buffer().setText(std::move(text));
    updateContentSize();
}

void TextView::setEditable(bool editable) {
    m_editable = editable;
    if (!editable) resignFirstResponder();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
    m_textDelegate = delegate;
    // An expired delegate locks to null, so the scroll view is then handed an empty pointer.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void TextView::updateContentSize() {
    double width = bounds().width() - 2 * textInset;
    Size measured = TextMeasurer::current().measure(text(), font(), width, 0, 0);
    // At width 100 the text wraps at 84; a measured height of 30 gives a content height of 46.
    setContentSize({bounds().width(), measured.height + 2 * textInset});
}

bool TextView::canBecomeFirstResponder() const {
    return m_editable && !isHidden() && window() != nullptr;
}

bool TextView::shouldBecomeFirstResponder() {
    auto d = textDelegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
    auto d = textDelegate();
    return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder() {
    // The delegate may drop the last reference to this view, so it is held until the method ends.
    auto protector = self<TextView>();
    startEditing();
    if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
    auto protector = self<TextView>();
    stopEditing();
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
}

bool TextView::handleTap(Point) {
    becomeFirstResponder();
    return true;
}

bool TextView::edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) {
    if (!isEditing()) return false;
    auto protector = self<TextView>();
    auto d = textDelegate();
    // Asked before the buffer is touched: text() still gives the old text, and a refusal has
    // nothing to undo.
    if (d && !d->textView_shouldChangeTextInRange_replacementText(*this, range, replacement)) return false;
    buffer().replace(range, replacement, mark);
    updateContentSize();
    // Told last, when text and content size already agree.
    if (d) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, protector);
    return true;
}

std::string TextView::inspectionLine() const {
    std::string line = "text";
    if (!accessibilityIdentifier().empty()) line += " #" + accessibilityIdentifier();
    line += " \"" + text() + "\"";
    if (isEditing()) line += " [editing]";
    return line;
}

} // namespace platform

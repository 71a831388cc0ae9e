#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double textInset = 8;
} // namespace

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::shared_ptr<TextView>(new TextView(frame)); }

TextView::TextView(Rect frame) : ScrollView(frame) { setBackgroundColor(Color::white()); }

void TextView::setText(std::string text) {
    m_buffer.setText(std::move(text));
    updateContentSize();
}

void TextView::setEditable(bool editable) {
    m_editable = editable;
    if (!editable) resignFirstResponder();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
    m_textDelegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void TextView::updateContentSize() {
    double width = bounds().width() - 2 * textInset;
    Size text = TextMeasurer::current().measure(m_buffer.text(), m_font, width, 0, 0);
    setContentSize({bounds().width(), text.height + 2 * textInset});
}

bool TextView::canBecomeFirstResponder() const { return m_editable && !isHidden() && window() != nullptr; }

bool TextView::shouldBecomeFirstResponder() {
    auto d = textDelegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
    auto d = textDelegate();
    return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder() {
    auto protector = self<TextView>();
    m_editing = true;
    Keyboard::shared().show(m_accessory ? m_accessory->frame().height() : 0);
    if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
    auto protector = self<TextView>();
    m_editing = false;
    m_buffer.unmark();
    auto next = Responder::incomingResponder();
    if (!next || !next->usesKeyboard()) Keyboard::shared().hide();
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
}

bool TextView::handleTap(Point) {
    becomeFirstResponder();
    return true;
}

bool TextView::edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) {
    if (!m_editing) return false;
    auto protector = self<TextView>();
    auto d = textDelegate();
    if (d && !d->textView_shouldChangeTextInRange_replacementText(*this, range, replacement)) return false;
    m_buffer.replace(range, replacement, mark);
    updateContentSize();
    if (d) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, protector);
    return true;
}

bool TextView::insertText(const std::string& text) {
    bool hadMarked = m_buffer.markedRange().has_value();
    bool changed = edit(m_buffer.insertionRange(), text, TextBuffer::Mark::None);
    if (!changed && hadMarked) m_buffer.unmark();
    return changed;
}

bool TextView::deleteBackward() {
    TextRange range = m_buffer.deletionRange();
    return range.length > 0 && edit(range, "", TextBuffer::Mark::Keep);
}

bool TextView::setMarkedText(const std::string& text) {
    return edit(m_buffer.insertionRange(), text, TextBuffer::Mark::Replacement);
}

std::string TextView::inspectionLine() const {
    std::string line = "text";
    if (!accessibilityIdentifier().empty()) line += " #" + accessibilityIdentifier();
    line += " \"" + text() + "\"";
    if (m_editing) line += " [editing]";
    return line;
}

} // namespace platform

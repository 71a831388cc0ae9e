#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<TextField> TextField::create(Rect frame) {
    return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(Rect frame) : Control(frame) {}

void TextField::setText(std::string text) { m_buffer.setText(std::move(text)); }

bool TextField::isClearButtonShown() const {
    if (text().empty()) return false;
    switch (m_clearMode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return m_editing;
    case TextFieldViewMode::UnlessEditing: return !m_editing;
    case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled() && !isHidden() && window() != nullptr;
}

bool TextField::shouldBecomeFirstResponder() {
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
    auto protector = self<TextField>();
    m_editing = true;
    Keyboard::shared().show(m_accessory ? m_accessory->frame().height() : 0);
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
}

void TextField::didResignFirstResponder() {
    auto protector = self<TextField>();
    m_editing = false;
    m_buffer.unmark();
    auto next = Responder::incomingResponder();
    if (!next || !next->usesKeyboard()) Keyboard::shared().hide();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

bool TextField::handleTap(Point) {
    if (isEnabled()) becomeFirstResponder();
    return true;
}

bool TextField::edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) {
    if (!m_editing) return false;
    auto protector = self<TextField>();
    if (auto d = delegate(); d && !d->textField_shouldChangeCharactersInRange_replacementString(*this, range, replacement))
        return false;
    m_buffer.replace(range, replacement, mark);
    textChanged();
    return true;
}

void TextField::textChanged() {
    auto protector = self<TextField>();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, protector);
}

bool TextField::insertText(const std::string& text) {
    bool hadMarked = m_buffer.markedRange().has_value();
    bool changed = edit(m_buffer.insertionRange(), text, TextBuffer::Mark::None);
    if (!changed && hadMarked) m_buffer.unmark();
    return changed;
}

bool TextField::deleteBackward() {
    TextRange range = m_buffer.deletionRange();
    if (range.length == 0) return false;
    return edit(range, "", TextBuffer::Mark::Keep);
}

bool TextField::setMarkedText(const std::string& text) {
    return edit(m_buffer.insertionRange(), text, TextBuffer::Mark::Replacement);
}

bool TextField::tapClearButton() {
    if (!isClearButtonShown()) return false;
    auto protector = self<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    m_buffer.setText({});
    textChanged();
    return true;
}

bool TextField::returnKey() {
    if (!m_editing) return false;
    auto protector = self<TextField>();
    bool agreed = true;
    if (auto d = delegate()) agreed = d->textFieldShouldReturn(*this);
    if (agreed) sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    return agreed;
}

std::string TextField::displayedText() const {
    if (!m_secure) return text();
    std::string dots;
    for (size_t i = 0, n = utf16Length(text()); i < n; ++i) dots += "•";
    return dots;
}

std::string TextField::inspectionLine() const {
    std::string line = "field";
    if (!accessibilityIdentifier().empty()) line += " #" + accessibilityIdentifier();
    line += text().empty() ? " (" + m_placeholder + ")" : " \"" + displayedText() + "\"";
    if (m_editing) line += " [editing]";
    return line;
}

} // namespace platform

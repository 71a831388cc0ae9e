/*
 * Runs a text input's editing through its delegate. Typed edits and the clear button take the same
 * path: the delegate may refuse, the buffer changes, then textChanged tells targets and observers.
 * setText goes straight to the buffer and tells nobody. Gaining or losing first responder starts
 * or stops editing before the delegate, and then the targets, hear of it.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<TextField> TextField::create(Rect frame) {
    return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(Rect frame) : Control(frame), TextInput(Font::systemFont(17)) {}

void TextField::setText(std::string text) {
    buffer().setText(std::move(text));
}

bool TextField::isClearButtonShown() const {
    if (text().empty()) return false;
    switch (m_clearMode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return isEditing();
    case TextFieldViewMode::UnlessEditing:
        return !isEditing();
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled() && !isHidden() && window() != nullptr;
}

bool TextField::shouldBecomeFirstResponder() {
    auto d = delegate();
    // No delegate, or one that has gone, counts as consent.
    return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
    // Keeps the field alive for the whole call, since the delegate may release the last other
    // reference before the event is sent.
    auto protector = self<TextField>();
    startEditing();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
}

void TextField::didResignFirstResponder() {
    auto protector = self<TextField>();
    stopEditing();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

bool TextField::handleTap(Point) {
    if (isEnabled()) becomeFirstResponder();
    // The tap is consumed even when the field is disabled or declines to become first responder.
    return true;
}

bool TextField::edit(TextRange range, const std::string& replacement, TextBuffer::Mark mark) {
    if (!isEditing()) return false;
    auto protector = self<TextField>();
    if (auto d = delegate();
        d && !d->textField_shouldChangeCharactersInRange_replacementString(*this, range, replacement))
        return false;
    // The delegate was asked while the buffer still held the old text, so range refers to the text
    // before the edit.
    buffer().replace(range, replacement, mark);
    textChanged();
    return true;
}

void TextField::textChanged() {
    auto protector = self<TextField>();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, protector);
}

bool TextField::tapClearButton() {
    if (!isClearButtonShown()) return false;
    auto protector = self<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    // Also drops any marked text. Editing is not required: in Always mode an idle field can be
    // cleared too.
    buffer().setText({});
    textChanged();
    return true;
}

bool TextField::returnKey() {
    if (!isEditing()) return false;
    auto protector = self<TextField>();
    bool agreed = true;
    if (auto d = delegate()) agreed = d->textFieldShouldReturn(*this);
    // Sent without a delegate as well; a refusal suppresses it. Neither the text nor the first
    // responder is changed here.
    if (agreed) sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    return agreed;
}

std::string TextField::displayedText() const {
    if (!m_secure) return text();
    std::string dots;
    // One dot per UTF-16 unit, so a character outside the basic plane shows as two.
    for (size_t i = 0, n = utf16Length(text()); i < n; ++i)
        dots += "•";
    return dots;
}

std::string TextField::inspectionLine() const {
    std::string line = "field";
    if (!accessibilityIdentifier().empty()) line += " #" + accessibilityIdentifier();
    // An empty field shows its placeholder in parentheses; a secure one prints dots instead of its
    // text.
    line += text().empty() ? " (" + m_placeholder + ")" : " \"" + displayedText() + "\"";
    if (isEditing()) line += " [editing]";
    return line;
}

} // namespace platform

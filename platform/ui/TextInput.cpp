/*
 * Turns keyboard actions into edit() calls, with the range taken from the buffer, and shows or
 * hides the shared keyboard as editing starts and stops.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

namespace platform {

bool TextInput::insertText(const std::string& text) {
    bool hadMarked = m_buffer.markedRange().has_value();
    bool changed = edit(m_buffer.insertionRange(), text, TextBuffer::Mark::None);
    if (!changed && hadMarked) m_buffer.unmark();
    return changed;
}

bool TextInput::deleteBackward() {
    TextRange range = m_buffer.deletionRange();
    // An empty range returns false without asking the delegate.
    return range.length > 0 && edit(range, "", TextBuffer::Mark::Keep);
}

bool TextInput::setMarkedText(const std::string& text) {
    return edit(m_buffer.insertionRange(), text, TextBuffer::Mark::Replacement);
}

void TextInput::startEditing() {
    m_editing = true;
    Keyboard::shared().show(m_accessory ? m_accessory->frame().height() : 0);
}

void TextInput::stopEditing() {
    m_editing = false;
    m_buffer.unmark();
    // During a handover the next responder is already known here, so the keyboard stays up between
    // two inputs.
    auto next = Responder::incomingResponder();
    if (!next || !next->usesKeyboard()) Keyboard::shared().hide();
}

} // namespace platform

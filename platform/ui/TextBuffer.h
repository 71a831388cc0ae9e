// The text of an input with its marked (still being composed) range and the caret, which stays
// at the end of the text or of the marked text. Edits are UTF-16 ranges, as delegates see them.
#pragma once

#include "platform/ui/TextRange.h"

#include <optional>
#include <string>

namespace platform {

class TextBuffer {
public:
    const std::string& text() const { return m_text; }
    // Replaces the whole text and drops any marked text.
    void setText(std::string text) {
        m_text = std::move(text);
        m_marked.reset();
    }
    size_t length() const { return utf16Length(m_text); }
    const std::optional<TextRange>& markedRange() const { return m_marked; }

    // Where typing goes: the marked range, or an empty range at the end.
    TextRange insertionRange() const { return m_marked ? *m_marked : TextRange{length(), 0}; }
    // What one backspace removes: the marked text's last character or the text's last character
    // (a surrogate pair counts as one); empty when there is nothing.
    TextRange deletionRange() const;
    enum class Mark { None, Replacement, Keep };
    // `range` replaced by `replacement`. Mark::Replacement marks the replacement, Mark::Keep keeps
    // the marked range around an edit inside it, Mark::None ends any composition.
    void replace(TextRange range, const std::string& replacement, Mark mark);
    void unmark() { m_marked.reset(); }

private:
    std::string m_text;
    std::optional<TextRange> m_marked;
};

} // namespace platform

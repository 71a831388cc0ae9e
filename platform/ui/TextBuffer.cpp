/*
 * Works out what a backspace removes and applies edits, converting between UTF-16 ranges and the
 * UTF-8 bytes stored, and keeps the marked range in step.
 */
#include "platform/ui/TextBuffer.h"

namespace platform {

TextRange TextBuffer::deletionRange() const {
    TextRange scope = m_marked ? *m_marked : TextRange{0, length()};
    if (scope.length == 0) return {scope.location, 0};
    // The last code point of the scope: two units when it is outside the basic plane.
    size_t endByte = utf8Offset(m_text, scope.end());
    // Steps back over continuation bytes (10xxxxxx), then over the lead byte. For "a😀" the last
    // four bytes make two units, giving {1, 2}.
    size_t start = endByte;
    while (start > 0 && (static_cast<unsigned char>(m_text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0) --start;
    size_t units = utf16Length(m_text.substr(start, endByte - start));
    return {scope.end() - units, units};
}

void TextBuffer::replace(TextRange range, const std::string& replacement, Mark mark) {
    size_t total = length();
    // A range past the end is clamped, so it becomes an append.
    if (range.location > total) range.location = total;
    if (range.end() > total) range.length = total - range.location;
    m_text = replacingRange(m_text, range, replacement);
    size_t added = utf16Length(replacement);
    if (mark == Mark::Replacement && added > 0) {
        m_marked = TextRange{range.location, added};
    } else if (mark == Mark::Keep && m_marked && range.location >= m_marked->location &&
               range.end() <= m_marked->end()) {
        // Replacing two units of a five-unit mark with one leaves four.
        m_marked->length = m_marked->length - range.length + added;
        if (m_marked->length == 0) m_marked.reset();
    } else {
        m_marked.reset();
    }
}

} // namespace platform

// Text ranges as the app's delegates see them: location and length in UTF-16 code units, the
// unit the phone OS counts text in ("11 characters" of a phone field). Texts are UTF-8 strings.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct TextRange {
    size_t location = 0;
    size_t length = 0;
    size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// The length of `text` in UTF-16 code units.
size_t utf16Length(const std::string& text);
// The byte offset in `text` of UTF-16 offset `units` (clamped to the text's end).
size_t utf8Offset(const std::string& text, size_t units);
// `text` with `range` (clamped to the text) replaced by `replacement`.
std::string replacingRange(const std::string& text, TextRange range, const std::string& replacement);

} // namespace platform

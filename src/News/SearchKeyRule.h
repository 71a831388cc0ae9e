// The keyword rules of the news search, as pure functions: what the keyword field accepts (at
// most 40 UTF-16 units, never a leading space), the keyword history (newest first, no repeats, at
// most four) and the painting of a keyword's characters in a text.
//
//     auto edit = SearchKeyRule::vetEdit(field.text(), range, typed);
//     if (edit.replacement) field.setText(*edit.replacement);
//     return edit.accepted;
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextRange.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class SearchKeyRule {
public:
    static constexpr size_t kMaxKeyLength = 40;
    static constexpr size_t kHistoryLimit = 4;

    SearchKeyRule() = delete;

    struct Edit {
        bool accepted = false;
        // The text the field takes instead of the refused edit (the typed text's head, appended).
        std::optional<std::string> replacement;
    };
    // The verdict on replacing `range` of the field's `text` with `typed`: a deletion is always
    // accepted; a space into an empty field and any edit at position 40 are refused; an edit that
    // fits is accepted; one that does not is refused and the head of `typed` that fits is appended
    // to the text instead (wherever the caret is), never splitting a character.
    static Edit vetEdit(const std::string& text, platform::TextRange range, const std::string& typed);
    // The first 40 units of `text`, whole characters only.
    static std::string cutKey(const std::string& text);

    // The history after searching `key`: `key` first, its earlier entries gone, at most four.
    static std::vector<std::string> historyWith(std::vector<std::string> history, const std::string& key);

    // `text` with every occurrence of every character of `key` painted pure red, case-insensitively
    // and wherever it stands (the keyword's characters, not the keyword as one string).
    static platform::AttributedString painted(const std::string& text, const std::string& key);
};

} // namespace veltrox

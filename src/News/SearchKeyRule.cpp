/*
 * Decides what the keyword field accepts, how the history is reordered and which characters are
 * painted. Nothing is kept between calls. Lengths and ranges count UTF-16 units, so a character
 * outside the basic plane counts as two.
 */
#include "News/SearchKeyRule.h"

#include "platform/foundation/Text.h"

#include <algorithm>

namespace veltrox {

namespace {

// A code point and the UTF-16 units it takes in its text.
struct Character {
    char32_t folded;
    platform::TextRange range;
};

std::vector<Character> characters(const std::string& text) {
    std::u16string units = platform::Text::utf16Units(text);
    std::vector<Character> out;
    for (size_t i = 0; i < units.size();) {
        char32_t c = units[i];
        size_t length = 1;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // surrogate without its partner stays a character of length 1.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            length = 2;
        }
        out.push_back({platform::Text::foldCase(c), {i, length}});
        i += length;
    }
    return out;
}

} // namespace

SearchKeyRule::Edit SearchKeyRule::vetEdit(const std::string& text, platform::TextRange range,
                                           const std::string& typed) {
    // Comes before the length checks, so that a full field can still be shortened.
    if (typed.empty()) return {true, std::nullopt};
    size_t length = platform::Text::utf16Length(text);
    if (length == 0 && typed == " ") return {};
    if (range.location == kMaxKeyLength) return {};
    if (length + platform::Text::utf16Length(typed) <= kMaxKeyLength) return {true, std::nullopt};
    if (length >= kMaxKeyLength) return {};
    // With the caret in a text of 38 units and 5 typed, 43 exceeds 40, so at most the first 2
    // typed units are appended.
    return {false, text + platform::Text::prefixUtf16(typed, kMaxKeyLength - length)};
}

std::string SearchKeyRule::cutKey(const std::string& text) {
    return platform::Text::prefixUtf16(text, kMaxKeyLength);
}

std::vector<std::string> SearchKeyRule::historyWith(std::vector<std::string> history,
                                                    const std::string& key) {
    // Erasing before inserting keeps a repeated search from pushing out another keyword: a, b, c,
    // d with c becomes c, a, b, d, while a new e gives e, a, b, c.
    std::erase(history, key);
    history.insert(history.begin(), key);
    if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
    return history;
}

platform::AttributedString SearchKeyRule::painted(const std::string& text, const std::string& key) {
    platform::AttributedString out(text);
    std::vector<char32_t> done;
    auto inText = characters(text);
    for (const auto& wanted : characters(key)) {
        // Each folded character is painted once, so the key "Aa" scans the text a single time.
        if (std::find(done.begin(), done.end(), wanted.folded) != done.end()) continue;
        done.push_back(wanted.folded);
        for (const auto& c : inText)
            if (c.folded == wanted.folded) out.addColor(c.range, platform::Color::rgb(255, 0, 0));
    }
    return out;
}

} // namespace veltrox

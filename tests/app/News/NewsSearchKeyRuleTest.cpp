// The keyword rules of the news search: the field's 40-unit rule, the history and the painting.
#include "News/SearchKeyRule.h"

#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using platform::TextRange;

// Each case is one edit: the field's text, the range typed over, the typed string, whether it goes
// in as typed, and the whole new text if the rule writes one. Lengths are UTF-16 units: the emoji
// takes two, so 39 + 2 = 41 drops it and the old text comes back, while "地铁站" after 38 units keeps
// two characters, 38 + 2 = 40.
TEST(NewsSearchKeyRule, VetsEveryEditOfTheKeywordField) {
    const std::string twenty(20, 'k'), forty(40, 'k'), thirtyNine(39, 'k');
    struct Case {
        const char* what;
        std::string text;
        TextRange range;
        std::string typed;
        bool accepted;
        std::optional<std::string> replacement;
    } cases[] = {
        {"a space into an empty field", "", {0, 0}, " ", false, {}},
        {"a space later on", "ab", {2, 0}, " ", true, {}},
        {"a 40th character", thirtyNine, {39, 0}, "x", true, {}},
        {"a 41st character", forty, {40, 0}, "x", false, {}},
        {"a paste of 30 into 20: the head that fits goes at the end",
         twenty,
         {0, 0},
         std::string(30, 'p'),
         false,
         twenty + std::string(20, 'p')},
        {"replacing a selection of a full field, even shorter", forty, {0, 5}, "x", false, {}},
        {"deleting from a full field", forty, {39, 1}, "", true, {}},
        {"deleting a selection", "abc", {0, 3}, "", true, {}},
        {"a paste that would split a pair of units drops the character",
         thirtyNine,
         {39, 0},
         "\U0001F600",
         false,
         thirtyNine},
        {"a paste cut before a Chinese character that does not fit",
         std::string(38, 'k'),
         {38, 0},
         "地铁站",
         false,
         std::string(38, 'k') + "地铁"},
    };
    for (const auto& c : cases) {
        auto edit = SearchKeyRule::vetEdit(c.text, c.range, c.typed);
        EXPECT_EQ(edit.accepted, c.accepted) << c.what;
        EXPECT_EQ(edit.replacement, c.replacement) << c.what;
        if (edit.replacement) {
            // Counted in units, not bytes: one Chinese character is three bytes of UTF-8 but a
            // single unit.
            EXPECT_LE(platform::Text::utf16Length(*edit.replacement), 40u) << c.what;
        }
    }
}

// The cut falls between characters: the emoji would fill units 40 and 41, so it goes as a whole
// and 39 units are left.
TEST(NewsSearchKeyRule, CutsASubmittedKeywordToFortyUnitsOfWholeCharacters) {
    EXPECT_EQ(SearchKeyRule::cutKey(std::string(45, 'a')), std::string(40, 'a'));
    EXPECT_EQ(SearchKeyRule::cutKey(std::string(39, 'a') + "\U0001F600"), std::string(39, 'a'));
    EXPECT_EQ(SearchKeyRule::cutKey(""), "");
}

TEST(NewsSearchKeyRule, HistoryKeepsTheLastFourKeywordsNewestFirst) {
    std::vector<std::string> history;
    for (const char* keyword : {"a", "b", "c", "d", "e"})
        history = SearchKeyRule::historyWith(history, keyword);
    // After "d" the list is d, c, b, a; "e" goes in front and pushes "a" out.
    EXPECT_EQ(history, (std::vector<std::string>{"e", "d", "c", "b"}));
    // A keyword already listed moves to the front instead of being listed twice, so nothing falls
    // off the end.
    EXPECT_EQ(SearchKeyRule::historyWith(history, "c"), (std::vector<std::string>{"c", "e", "d", "b"}));
    EXPECT_EQ(SearchKeyRule::historyWith({}, ""), (std::vector<std::string>{""}));
}

// The runs come character by character of the keyword, then by position, ignoring case: for "ab"
// first the a's at 0, 4 and 7, then the b's at 1, 5 and 8. A repeated character paints once, and
// an emoji's range is two units long.
TEST(NewsSearchKeyRule, PaintsEveryOccurrenceOfEachCharacterOfTheKeyword) {
    const platform::Color red = platform::Color::rgb(255, 0, 0);
    struct Case {
        std::string text, key;
        std::vector<TextRange> painted;
    } cases[] = {
        {"Abc ab AB", "ab", {{0, 1}, {4, 1}, {7, 1}, {1, 1}, {5, 1}, {8, 1}}},
        {"banana", "aa", {{1, 1}, {3, 1}, {5, 1}}},
        {"新的闻，新闻", "新闻", {{0, 1}, {4, 1}, {2, 1}, {5, 1}}},
        {"\U0001F600x\U0001F600", "\U0001F600", {{0, 2}, {3, 2}}},
        {"标题", "", {}},
        {"标题", "无", {}},
    };
    for (const auto& c : cases) {
        auto text = SearchKeyRule::painted(c.text, c.key);
        EXPECT_EQ(text.text, c.text);
        std::vector<TextRange> ranges;
        for (const auto& run : text.runs) {
            ranges.push_back(run.range);
            EXPECT_EQ(run.color, red);
        }
        EXPECT_EQ(ranges, c.painted) << c.text << " / " << c.key;
    }
}

} // namespace
} // namespace veltrox::test

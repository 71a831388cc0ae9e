// The news search's history: what the user default holds, filing, removing and clearing, and the
// history list's height beside the hot news.
#include "News/SearchHistory.h"

#include "tests/apphelp/AppUnderTest.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using Keys = std::vector<std::string>;

// Checks the search history against the raw user default beneath it. The fixture's store() and
// stored() go to that default directly, while SearchHistory::stored() reads it through the class,
// so each change made by the class can be seen in what it leaves behind. The list's height is
// worked out from numbers alone and checked in a table.
class SearchHistoryTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }
    static void store(const platform::PlistValue::Array& keys) {
        platform::UserDefaults::standard().setObject("searchHistory", keys);
    }
    // Nothing stored gives nullopt, an empty list gives empty keys; the difference between
    // removing and clearing rests on this.
    static std::optional<Keys> stored() {
        auto array = platform::UserDefaults::standard().arrayForKey("searchHistory");
        if (!array) return std::nullopt;
        Keys keys;
        for (const auto& value : *array)
            keys.push_back(value.string() ? *value.string() : "<not text>");
        return keys;
    }
    AppUnderTest app;
};

TEST_F(SearchHistoryTest, ReadsTheTextsOfTheStoredList) {
    EXPECT_TRUE(SearchHistory::stored().empty());
    // An empty history has no clearing row either.
    EXPECT_EQ(SearchHistory::stored().rows(), 0);
    store({"春运", platform::PlistValue(int64_t(3)), "地铁"});
    auto history = SearchHistory::stored();
    EXPECT_EQ(history.keys(), (Keys{"春运", "地铁"}));
    EXPECT_EQ(history.rows(), 3) << "a row each and the clearing row";
}

TEST_F(SearchHistoryTest, FilingRemovingAndClearingAreStored) {
    store({"a", "b", "c", "d"});
    auto history = SearchHistory::stored();
    // A key already in the list moves to the front and is not doubled; a new one pushes out the
    // last.
    history.file("c");
    EXPECT_EQ(stored(), (Keys{"c", "a", "b", "d"}));
    history.file("e");
    EXPECT_EQ(stored(), (Keys{"e", "c", "a", "b"})) << "at most four";
    // An index past the end changes nothing.
    history.removeAt(9);
    EXPECT_EQ(stored(), (Keys{"e", "c", "a", "b"}));
    for (int i = 0; i < 4; ++i)
        history.removeAt(0);
    EXPECT_EQ(stored(), Keys{}) << "an empty list stays stored";
    history.file("f");
    history.clear();
    EXPECT_TRUE(history.empty());
    // Clearing takes the default away altogether, unlike removing the last key.
    EXPECT_EQ(stored(), std::nullopt);

    SearchHistory::fileStored("g"); // a page that is gone files into what is stored
    SearchHistory::fileStored("h");
    EXPECT_EQ(stored(), (Keys{"h", "g"}));
}

TEST_F(SearchHistoryTest, TheListFitsAboveEveryHotItemOrScrolls) {
    struct Case {
        size_t keys, hotItems;
        double screenHeight;
        double height;
        bool scrolls;
    };
    // Rows are 45 points high. Four keys and the clearing row need 5 x 45 = 225; seven hot items
    // take 8 x 45 = 360, one row more than their number. A list that fits keeps its full height;
    // otherwise it gets the room left less 8 points, as in 129 - 8 = 121, and scrolls.
    const Case cases[] = {
        {0, 5, 667, 0, false},   {2, 7, 667, 135, false}, // 667 - 15 - 360 - 64 = 228 >= 135
        {4, 0, 568, 225, false},                          // 568 - 15 - 45 - 64 = 444
        {4, 7, 568, 121, true},                           // 568 - 15 - 360 - 64 = 129 < 225: 8 points less
        {4, 5, 568, 211, true},                           // 568 - 15 - 270 - 64 = 219 < 225
        {1, 7, 480, 33, true},                            // 480 - 15 - 360 - 64 = 41 < 90
        {3, 2, 568, 180, false},                          // 568 - 15 - 135 - 64 = 354
    };
    for (const auto& c : cases) {
        auto list = SearchHistory::listHeight(c.keys, c.hotItems, c.screenHeight);
        EXPECT_EQ(list.height, c.height) << c.keys << " " << c.hotItems << " " << c.screenHeight;
        EXPECT_EQ(list.scrolls, c.scrolls) << c.keys << " " << c.hotItems << " " << c.screenHeight;
    }
}

} // namespace
} // namespace veltrox::test

/*
 * Checks how channels move between the user's grid and the one on offer, and where the buttons of
 * a grid go. A ColumnArrangement starts from a ColumnList, and taking, adding or exchanging
 * changes its two lists. Each case then compares the order shown and the ids to be saved, which
 * leave out fixed channels. The layout is tested apart from that, through static functions that
 * need no arrangement.
 */
#include "News/ColumnArrangement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

// Type 2, the default, is a movable channel. The types 1 and 3 used below are fixed ones, which
// are shown but never among the saved ids.
ColumnInfo column(const std::string& id, int64_t type = 2) {
    ColumnInfo c;
    c.columnId = id;
    c.name = "频道" + id;
    c.type = type;
    return c;
}

// "1 2 3 | 7": the user's channels, then the ones on offer.
std::string shown(const ColumnArrangement& columns) {
    std::string text;
    for (const auto& c : columns.mine())
        text += c.columnId + " ";
    text += "|";
    for (const auto& c : columns.offered())
        text += " " + c.columnId;
    return text;
}

TEST(ColumnArrangement, TapsMoveAChannelToTheEndOfTheOtherGridAndDragsExchange) {
    ColumnList list;
    list.addColumnList = {column("1", 1), column("2"), column("3"), column("4")};
    list.notAddColumnList = {column("7", 3), column("8")};
    struct Case {
        const char* name;
        std::function<bool(ColumnArrangement&)> step;
        // The result expected from the step. The exchange steps return true themselves through the
        // comma operator, so for them just the order shows whether anything moved.
        bool done;
        const char* shown;
        std::vector<std::string> saved;
    };
    // Indices count from 0 within one grid: take(1) removes channel 2 and appends it to the
    // offered ones, giving "1 3 4 | 7 8 2". Index 4 is one past the last channel, so it changes
    // nothing. Adding channel 7, of type 3, lengthens the grid but not the saved ids.
    const Case cases[] = {
        {"as handed over", [](ColumnArrangement&) { return true; }, true, "1 2 3 4 | 7 8", {"2", "3", "4"}},
        {"take the second",
         [](ColumnArrangement& c) { return c.take(1); },
         true,
         "1 3 4 | 7 8 2",
         {"3", "4"}},
        {"take past the end",
         [](ColumnArrangement& c) { return c.take(4); },
         false,
         "1 2 3 4 | 7 8",
         {"2", "3", "4"}},
        {"add a fixed one",
         [](ColumnArrangement& c) { return c.add(0); },
         true,
         "1 2 3 4 7 | 8",
         {"2", "3", "4"}},
        {"add a movable one",
         [](ColumnArrangement& c) { return c.add(1); },
         true,
         "1 2 3 4 8 | 7",
         {"2", "3", "4", "8"}},
        {"add past the end",
         [](ColumnArrangement& c) { return c.add(2); },
         false,
         "1 2 3 4 | 7 8",
         {"2", "3", "4"}},
        {"exchange",
         [](ColumnArrangement& c) { return c.exchange(1, 3), true; },
         true,
         "1 4 3 2 | 7 8",
         {"4", "3", "2"}},
        {"exchange past the end",
         [](ColumnArrangement& c) { return c.exchange(1, 4), true; },
         true,
         "1 2 3 4 | 7 8",
         {"2", "3", "4"}},
    };
    for (const Case& c : cases) {
        // A new arrangement for each case keeps one step from affecting the next.
        ColumnArrangement columns(list);
        EXPECT_EQ(c.step(columns), c.done) << c.name;
        EXPECT_EQ(shown(columns), c.shown) << c.name;
        EXPECT_EQ(columns.savedIds(), c.saved) << c.name;
    }
}

TEST(ColumnArrangement, TheGridFollowsThePixelWidth) {
    struct Case {
        int pixelWidth;
        double pitch;
    };
    // 749 and 750 pin the exact width where the pitch goes from 74 to 94.
    for (const Case& c : {Case{640, 74}, Case{749, 74}, Case{750, 94}, Case{1080, 94}, Case{1242, 104}}) {
        EXPECT_EQ(ColumnArrangement::pitchFor(c.pixelWidth), c.pitch) << c.pixelWidth;
        // With four buttons to a row, index 5 is the second button of the second row: one pitch to
        // the right and 40 down. At 750 pixels that is x = 16 + 94 = 110 and y = 100 + 40 = 140.
        EXPECT_EQ(ColumnArrangement::slot(16, 100, 5, c.pixelWidth),
                  (platform::Rect{16 + c.pitch, 140, 68, 34}))
            << c.pixelWidth;
    }
}

} // namespace
} // namespace veltrox::test

#include "News/NewsSearchRow.h"

#include <gtest/gtest.h>

#include <optional>

namespace veltrox::test {
namespace {

// The row's state before a step: shown, a drag pulling, a refresh started by a pull.
struct State {
    bool shown = false;
    bool pulling = false;
    bool refreshing = false;
};

NewsSearchRow rowIn(State state) {
    NewsSearchRow row;
    row.pageShown(state.shown ? 0 : NewsSearchRow::kHeight);
    if (state.pulling || state.refreshing) row.dragBegan();
    if (state.refreshing) row.refreshStarted();
    if (!state.pulling && state.refreshing) row.scrolled(0, false); // the drag left off
    EXPECT_EQ(row.shown(), state.shown);
    EXPECT_EQ(row.pulling(), state.pulling);
    EXPECT_EQ(row.refreshingFromPull(), state.refreshing);
    return row;
}

TEST(NewsSearchRow, AScrollHidesTheRowHoldsAPullAtTheTopAndSettlesAPulledRefresh) {
    using Scrolled = NewsSearchRow::Scrolled;
    struct Case {
        State before;
        double y;
        bool bounces;
        Scrolled out;
        State after;
    };
    const Case cases[] = {
        // Past the row while it shows: hidden; the drag is no pull any more.
        {{true, true, false}, 45, true, {.hideRow = true}, {false, false, false}},
        {{true, false, false}, 44, true, {}, {true, false, false}},
        {{false, true, false}, 45, true, {}, {false, false, false}},
        // A table that does not bounce ends the pull wherever it is.
        {{false, true, false}, -20, false, {}, {false, false, false}},
        // A pull on a page whose row is hidden stays at the top; one whose row shows does not.
        {{false, true, false}, -20, true, {.holdAtTop = true}, {false, true, false}},
        {{true, true, false}, -20, true, {}, {true, true, false}},
        {{false, false, false}, -20, true, {}, {false, false, false}},
        {{false, true, false}, 0, true, {}, {false, true, false}},
        // Back at the top after a pulled refresh: it settles (until then, again at each scroll).
        {{false, true, true}, 0, true, {.settleAfterRefresh = true}, {false, true, true}},
        {{true, true, true}, 0, true, {.settleAfterRefresh = true}, {true, true, true}},
        {{false, true, true}, 1, true, {}, {false, true, true}},
        {{false, true, true}, -5, true, {.holdAtTop = true}, {false, true, true}},
        {{false, false, true}, 0, true, {.settleAfterRefresh = true}, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shown " << c.before.shown << " pulling " << c.before.pulling
                                          << " refreshing " << c.before.refreshing << " at " << c.y);
        auto row = rowIn(c.before);
        EXPECT_EQ(row.scrolled(c.y, c.bounces), c.out);
        EXPECT_EQ(row.shown(), c.after.shown);
        EXPECT_EQ(row.pulling(), c.after.pulling);
        EXPECT_EQ(row.refreshingFromPull(), c.after.refreshing);
    }
}

TEST(NewsSearchRow, AReleaseSettlesTheRowShownOrHiddenAndAFarPullCountsTheAdvert) {
    using Released = NewsSearchRow::Released;
    struct Case {
        bool refreshing;
        double y;
        Released out;
    };
    const std::optional<bool> none, shown = true, hidden = false;
    const Case cases[] = {
        {false, -64.5, {true, none}},
        {false, -64, {false, none}},
        {false, -3.5, {false, none}},
        {false, -3, {false, shown}},
        {false, 0, {false, shown}},
        {false, 30.7, {false, shown}},
        {false, 30.8, {false, hidden}},
        {false, 44, {false, hidden}},
        {false, 44.5, {false, none}},
        // A pulled refresh settles on its own: a release leaves the row to it.
        {true, 10, {false, none}},
        {true, -70, {true, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "released at " << c.y << (c.refreshing ? " refreshing" : ""));
        auto row = rowIn({false, true, c.refreshing});
        EXPECT_EQ(row.released(c.y), c.out);
    }
}

TEST(NewsSearchRow, APageShownAtItsTopShowsTheRowAndOnlyAPullMarksItsRefresh) {
    NewsSearchRow row;
    row.refreshStarted(); // the hourly timer, or a first load: no pull
    EXPECT_FALSE(row.refreshingFromPull());
    row.dragBegan();
    row.pageShown(0); // a swipe to another page ends the pull
    EXPECT_TRUE(row.shown());
    EXPECT_FALSE(row.pulling());
    row.refreshStarted();
    EXPECT_FALSE(row.refreshingFromPull());
    row.dragBegan();
    row.refreshStarted();
    EXPECT_TRUE(row.refreshingFromPull());
    row.settledAfterRefresh();
    EXPECT_FALSE(row.shown());
    EXPECT_FALSE(row.pulling());
    EXPECT_FALSE(row.refreshingFromPull());
    row.settled(true);
    EXPECT_TRUE(row.shown());
    row.pageShown(0.5);
    EXPECT_FALSE(row.shown());
}

} // namespace
} // namespace veltrox::test

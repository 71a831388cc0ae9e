/*
 * Checks the rules that decide whether a page reply may still change a list. ask() hands out a
 * ticket holding a generation and the id of the row to continue after, with an empty id meaning a
 * first page. apply() compares that ticket with the current generation and the last row shown,
 * then either changes the rows and returns true or leaves them alone and returns false.
 * nextStart() supplies the id for the following request.
 */
#include "Common/Views/Paging.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

struct Row {
    std::string id;
};

std::vector<Row> rows(std::initializer_list<const char*> ids) {
    std::vector<Row> made;
    for (const char* id : ids)
        made.push_back({id});
    return made;
}

std::vector<std::string> ids(const std::vector<Row>& list) {
    std::vector<std::string> out;
    for (const auto& row : list)
        out.push_back(row.id);
    return out;
}

// A first page needs just the current generation, whatever is shown. A next page must also
// continue from the row that is still last, otherwise its rows would be repeated or put in the
// wrong place.
TEST(Paging, WhetherAReplyApplies) {
    struct Case {
        const char* what;
        uint64_t asked, current;
        std::string after;
        // Holds nullopt when the list shows no rows.
        std::optional<std::string> lastShown;
        bool applies;
    };
    const std::vector<Case> cases = {
        {"a first page of this generation", 2, 2, "", std::nullopt, true},
        {"a first page over rows shown", 2, 2, "", "b", true},
        {"a first page asked before a refresh", 1, 2, "", "b", false},
        {"a next page after the last row", 2, 2, "b", "b", true},
        {"a next page asked before a refresh", 1, 2, "b", "b", false},
        {"a second next page after the same row", 2, 2, "b", "d", false},
        {"a next page once the rows are gone", 2, 2, "b", std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paging::applies({c.asked, c.after}, c.current, c.lastShown), c.applies) << c.what;
}

TEST(Paging, TwoTapsOnMoreAddOnePageAndARefreshDropsOlderReplies) {
    Paging paging;
    std::vector<Row> shown;
    auto first = paging.ask("");
    EXPECT_TRUE(paging.apply(shown, first, rows({"a", "b"}), &Row::id));

    // Two taps on "more" before the first reply: both ask after "b".
    auto start = Paging::nextStart(true, shown, &Row::id);
    ASSERT_EQ(start, "b");
    // Asking for a next page does not open a new generation, or the second tap would invalidate
    // the first.
    auto tap1 = paging.ask(*start), tap2 = paging.ask(*start);
    EXPECT_TRUE(paging.apply(shown, tap1, rows({"c", "d"}), &Row::id));
    // The list now ends in "d" while this ticket continues after "b", so the same two rows are not
    // added twice.
    EXPECT_FALSE(paging.apply(shown, tap2, rows({"c", "d"}), &Row::id));
    EXPECT_EQ(ids(shown), (std::vector<std::string>{"a", "b", "c", "d"}));

    // A next page on its way when the list is pulled again: the new first page wins, the late one
    // is dropped, whichever comes first.
    auto late = paging.ask("d");
    auto refresh = paging.ask("");
    // Dropped although the refresh has not been answered yet: the generation moves on when a first
    // page is asked for, not when it arrives.
    EXPECT_FALSE(paging.apply(shown, late, rows({"e"}), &Row::id));
    EXPECT_TRUE(paging.apply(shown, refresh, rows({"x"}), &Row::id));
    EXPECT_FALSE(paging.apply(shown, first, rows({"a", "b"}), &Row::id)) << "an older first page";
    EXPECT_EQ(ids(shown), std::vector<std::string>{"x"});
}

TEST(Paging, TheNextStartIsTheLastRowWhileMoreIsPromised) {
    EXPECT_EQ(Paging::nextStart(true, rows({"a", "b"}), &Row::id), "b");
    EXPECT_EQ(Paging::nextStart(false, rows({"a", "b"}), &Row::id), std::nullopt);
    EXPECT_EQ(Paging::nextStart(true, rows({}), &Row::id), std::nullopt);
    // A last row with an empty id gives no start, because asking with an empty id would mean a
    // first page.
    EXPECT_EQ(Paging::nextStart(true, rows({"a", ""}), &Row::id), std::nullopt);
}

} // namespace
} // namespace veltrox::test

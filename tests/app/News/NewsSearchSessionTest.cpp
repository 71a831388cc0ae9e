/*
 * Checks how a search session decides what a reply may change, with no screen or network involved.
 * A search or a load-more yields an Ask, which the test hands back with the outcome, and the
 * session answers with the Change to make to the results. An Ask carries the generation of its
 * search, so a reply to an overtaken search is dropped. A load-more has to wait until the current
 * search's first page has been answered with results.
 */
#include "News/NewsSearchSession.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrox::test {
namespace {

using Change = NewsSearchSession::Change;
using More = NewsSearchSession::More;

TEST(NewsSearchSession, OnlyTheLatestSearchsRepliesChangeTheResults) {
    NewsSearchSession session;
    auto first = session.search("地铁");
    EXPECT_TRUE(session.searching());
    EXPECT_EQ(first.key, "地铁");
    EXPECT_TRUE(first.firstPage());
    ASSERT_EQ(session.replied(first, false), Change::Replace);
    EXPECT_FALSE(session.searching());

    // A next page of "地铁" is out when a search for "春运" begins; "春运" answers first.
    NewsSearchSession::Ask next;
    // The id of the last result shown becomes the start of the next page, and the new request is
    // written into the last argument.
    ASSERT_EQ(session.more(true, "90031", next), More::Asked);
    EXPECT_EQ(next.key, "地铁");
    EXPECT_EQ(next.start, "90031");
    auto newer = session.search("春运");
    EXPECT_EQ(session.replied(newer, false), Change::Replace);
    struct Case {
        const char* what;
        NewsSearchSession::Ask ask;
        bool empty;
        bool failed;
    } late[] = {{"the older next page", next, false, false},
                {"its empty page", next, true, false},
                {"its failure", next, false, true},
                {"the older first page", first, false, false},
                {"its failure", first, false, true}};
    // Replies and failures of the older search are both dropped, whichever page they belong to,
    // and none of them sets the session searching again.
    for (const auto& c : late) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.failed ? session.failed(c.ask) : session.replied(c.ask, c.empty), Change::Dropped);
        EXPECT_FALSE(session.searching());
    }
    EXPECT_EQ(session.key(), "春运");
}

// A failed next page counts as no results, whereas an empty next page just ends the list.
TEST(NewsSearchSession, WhatTheLatestSearchsReplyChanges) {
    struct Case {
        bool firstPage, empty, failed;
        Change change;
    } cases[] = {
        {true, false, false, Change::Replace},  {true, true, false, Change::NoResults},
        {true, false, true, Change::NoResults}, {false, false, false, Change::Append},
        {false, true, false, Change::End},      {false, false, true, Change::NoResults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "first page " << c.firstPage << " empty " << c.empty << " failed " << c.failed);
        NewsSearchSession session;
        auto ask = session.search("地铁");
        if (!c.firstPage) {
            ASSERT_EQ(session.replied(ask, false), Change::Replace);
            // Overwrites the first page's Ask, so the reply below belongs to the next page.
            ASSERT_EQ(session.more(true, "10412", ask), More::Asked);
        }
        EXPECT_TRUE(session.searching());
        EXPECT_EQ(c.failed ? session.failed(ask) : session.replied(ask, c.empty), c.change);
        EXPECT_FALSE(session.searching());
    }
}

TEST(NewsSearchSession, LoadMoreAsksAfterTheLastResultOfTheCurrentSearchOnly) {
    NewsSearchSession::Ask ask;
    // Nothing loaded: the list has ended, nothing is asked.
    NewsSearchSession empty;
    EXPECT_EQ(empty.more(false, "", ask), More::Ended);
    EXPECT_FALSE(empty.searching());

    NewsSearchSession session;
    auto first = session.search("地铁");
    // Before the first page's results show, a load-more has none of this search's to go on from.
    EXPECT_EQ(session.more(true, "10231", ask), More::Stale);
    ASSERT_EQ(session.replied(first, false), Change::Replace);
    ASSERT_EQ(session.more(true, "90031", ask), More::Asked);
    // A next page shares the generation of its search; that is why its reply is appended and not
    // dropped.
    EXPECT_EQ(ask.generation, first.generation);
    ASSERT_EQ(session.replied(ask, false), Change::Append);

    // While a new keyword runs, the older results shown ask for nothing.
    auto newer = session.search("春运");
    EXPECT_EQ(session.more(true, "10418", ask), More::Stale);
    // An empty first page ends the search but leaves no results of its own to continue from.
    ASSERT_EQ(session.replied(newer, true), Change::NoResults);
    EXPECT_EQ(session.more(true, "10418", ask), More::Stale) << "the results shown are still the older";

    // A last result without an id: the keyword is searched afresh, as a first page.
    auto latest = session.search("地铁");
    ASSERT_EQ(session.replied(latest, false), Change::Replace);
    ASSERT_EQ(session.more(true, "", ask), More::Asked);
    EXPECT_TRUE(ask.firstPage());
    EXPECT_EQ(ask.key, "地铁");
    // The fresh search has a new generation, so a second reply to the one before it is dropped.
    EXPECT_NE(ask.generation, latest.generation);
    EXPECT_EQ(session.replied(latest, false), Change::Dropped);
}

} // namespace
} // namespace veltrox::test

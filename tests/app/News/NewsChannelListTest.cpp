#include "News/NewsChannelList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

std::vector<NewsInfo> items(std::initializer_list<const char*> ids) {
    std::vector<NewsInfo> list;
    for (const char* id : ids) {
        NewsInfo item;
        item.newsId = id;
        list.push_back(item);
    }
    return list;
}

TitleList page(std::initializer_list<const char*> ids, const char* count) {
    TitleList list;
    list.newsList = items(ids);
    list.newsListCount = count;
    list.filled = true;
    return list;
}

std::string ids(const NewsChannelList& channel) {
    std::string text;
    for (const auto& item : channel.list().newsList)
        text += (text.empty() ? "" : ",") + item.newsId;
    return text;
}

// A list without a table: paging is decided without a screen.
TEST(NewsChannelList, ARepliedPageAppliesOnlyToTheListItWasAskedOf) {
    auto channel = NewsChannelList::create(0, nullptr, {});
    ASSERT_TRUE(channel->apply(channel->askFirst(), page({"1", "2"}, "9")));
    EXPECT_EQ(channel->lastId(), "2");

    // Two taps on "more" before the first reply: one page is added.
    const auto more = channel->askAfter(channel->lastId());
    const auto again = channel->askAfter(channel->lastId());
    EXPECT_TRUE(channel->apply(more, page({"3", "4"}, "9")));
    EXPECT_FALSE(channel->apply(again, page({"3", "4"}, "9")));
    EXPECT_EQ(ids(*channel), "1,2,3,4");

    // A pull while a next page is on its way: the late next page is dropped.
    const auto late = channel->askAfter(channel->lastId());
    ASSERT_TRUE(channel->apply(channel->askFirst(), page({"8"}, "9")));
    EXPECT_FALSE(channel->apply(late, page({"5"}, "9")));
    EXPECT_EQ(ids(*channel), "8");

    // Two pulls answered out of order: the older pull's page does not replace the newer one's.
    const auto older = channel->askFirst();
    const auto newer = channel->askFirst();
    EXPECT_TRUE(channel->apply(newer, page({"7"}, "9")));
    EXPECT_FALSE(channel->apply(older, page({"6"}, "9")));
    EXPECT_EQ(ids(*channel), "7");
}

TEST(NewsChannelList, MoreWhileFewerThanTheChannelCounts) {
    struct Case {
        TitleList list;
        bool more;
    };
    const std::vector<Case> cases = {
        {page({"1", "2"}, "3"), true},  {page({"1", "2", "3"}, "3"), false},
        {page({"1", "2"}, "1"), false}, {page({}, "3"), false},
        {page({"1"}, ""), false},       {page({"1"}, "x"), false},
        {page({"1"}, "-1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list.newsList.size()) + " of \"" + c.list.newsListCount + "\"");
        auto channel = NewsChannelList::create(0, nullptr, {});
        channel->apply(channel->askFirst(), c.list);
        EXPECT_EQ(channel->hasMore(), c.more);
    }
}

TEST(NewsChannelList, StaleUntilFilledAndAgainAfterTheInterval) {
    auto channel = NewsChannelList::create(0, nullptr, {});
    EXPECT_TRUE(channel->isStale(1000, 3600)); // never filled
    channel->markAsked(1000);
    EXPECT_TRUE(channel->isStale(1000, 3600)); // asked, no reply yet
    channel->apply(channel->askFirst(), page({"1"}, "1"));
    EXPECT_FALSE(channel->isStale(1000 + 3600, 3600));
    EXPECT_TRUE(channel->isStale(1000 + 3600.5, 3600));
}

} // namespace
} // namespace veltrox::test

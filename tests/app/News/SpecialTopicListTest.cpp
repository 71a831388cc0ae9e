/*
 * Checks the topic page's list logic without a screen or a peer, by feeding hand-made replies to
 * the list and reading its state back. A load comes from first() or next(), and apply() takes it
 * together with its reply and tells whether the reply was accepted. The helpers build items and
 * replies and turn the row map into a short string, so that a whole list can be compared at once.
 * Further tests cover what a tap opens and that item text is kept whole.
 */
#include "News/SpecialTopicList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using Load = SpecialTopicList::Load;
using RowKind = SpecialTopicList::RowKind;

NewsInfo item(const std::string& id, const std::string& type = "0") {
    NewsInfo info;
    info.newsId = id;
    info.type = type;
    return info;
}

// The count is text, as in the reply, and is independent of how many ids are given; a count above
// the number of ids means more pages to come.
SpecialList reply(const std::string& count, std::vector<std::string> ids, std::string image = "",
                  std::string summary = "") {
    SpecialList list;
    list.newsListCount = count;
    list.imgUrl = std::move(image);
    list.summary = std::move(summary);
    for (const auto& id : ids)
        list.newsList.push_back(item(id));
    return list;
}

// "I S 1 2 -": the rows, one letter per header row, the item ids, "-" past the end.
std::string rows(const SpecialTopicList& list) {
    std::string text;
    // Goes one row past the end on purpose, so each string closes with "-" and rowAt() is shown to
    // answer None there.
    for (int row = 0; row <= list.rowCount(); ++row) {
        auto shown = list.rowAt(row);
        text += text.empty() ? "" : " ";
        switch (shown.kind) {
        case RowKind::Image:
            text += "I";
            break;
        case RowKind::Summary:
            text += "S";
            break;
        case RowKind::Item:
            text += list.items()[shown.item].newsId;
            break;
        case RowKind::None:
            text += "-";
            break;
        }
    }
    return text;
}

TEST(SpecialTopicList, TheRowMapFollowsTheLatestReply) {
    struct Case {
        SpecialList reply;
        int headerRows;
        const char* rows;
    };
    const Case cases[] = {
        {reply("2", {"1", "2"}, "http://a/i.jpg", "导语"), 2, "I S 1 2 -"},
        {reply("2", {"1", "2"}, "", "导语"), 1, "S 1 2 -"},
        {reply("1", {"1"}, "http://a/i.jpg"), 1, "I 1 -"},
        {reply("1", {"1"}), 0, "1 -"},
        {reply("0", {}, "http://a/i.jpg", "导语"), 2, "I S -"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so no header row or item is left from the case before.
        SpecialTopicList list;
        EXPECT_EQ(rows(list), "-") << "nothing before a reply";
        EXPECT_TRUE(list.apply(list.first(), c.reply));
        EXPECT_EQ(list.headerRows(), c.headerRows) << c.rows;
        EXPECT_EQ(rows(list), c.rows);
    }
}

TEST(SpecialTopicList, PagesAppendUntilTheTotalAndALatePageOfAReplacedListIsDropped) {
    SpecialTopicList list;
    EXPECT_FALSE(list.next()) << "nothing loaded: nothing to go on from";
    ASSERT_TRUE(list.apply(list.first(), reply("5", {"1", "2"})));
    auto next = list.next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->kind, Load::NextPage);
    // The next page starts from the id of the last item held, here "2".
    EXPECT_EQ(next->start, "2");
    ASSERT_TRUE(list.apply(*next, reply("5", {"3", "4"})));
    EXPECT_EQ(rows(list), "1 2 3 4 -");

    // A pull's first page answers before the next page asked earlier: that page does not follow on.
    auto late = list.next();
    ASSERT_TRUE(late);
    // Applying a first page replaces the list, which makes `late` outdated although it was asked
    // for earlier and never answered.
    ASSERT_TRUE(list.apply(list.first(), reply("5", {"1", "2"})));
    EXPECT_FALSE(list.apply(*late, reply("5", {"5"})));
    EXPECT_EQ(rows(list), "1 2 -");

    // The last page: the end, while the count is reached (or the count is no number).
    ASSERT_TRUE(list.apply(*list.next(), reply("5", {"3", "4", "5"})));
    EXPECT_FALSE(list.next());
    // "x" cannot be read as a number, and the list then ends after its first page.
    ASSERT_TRUE(list.apply(list.first(), reply("x", {"1"})));
    EXPECT_FALSE(list.next());
}

TEST(SpecialTopicList, ATapOpensAnAdvertsLastCreativeAndAnyOtherItemsFirstAddress) {
    SpecialTopicList list;
    NewsInfo advert = item("90", "9");
    ShareInfo share;
    share.shareTitle = "分享";
    // The first share entry is blank and the second filled, so the title found below proves that
    // the entry of creative 1 was used.
    advert.shareList = {ShareInfo{}, share};
    NewsInfo article = item("10", "0");
    article.urlList = {"http://a/10.html", "http://a/other.html"};
    article.shareList = {share};

    // Nothing has been reported as drawn for this advert yet, so there is no creative to open; its
    // kind is known all the same.
    auto before = list.opening(advert);
    EXPECT_EQ(before.kind, NewsKind::Advert);
    EXPECT_EQ(before.url, "") << "a row that never drew opens nothing";
    EXPECT_EQ(before.favor.fId, "");

    NewsAdRotation::Shown shown;
    shown.creative = 1;
    shown.jumpUrl = "http://a/ad.html";
    shown.hasJumpUrl = true;
    shown.advId = "A1";
    shown.hasAdvId = true;
    // Records under the item's id which creative was on show; opening() then takes the address and
    // advert id from that record.
    list.advertDrawn("90", shown, advert);
    auto opened = list.opening(advert);
    EXPECT_EQ(opened.id, "90");
    EXPECT_EQ(opened.url, "http://a/ad.html");
    EXPECT_EQ(opened.favor.fId, "A1");
    EXPECT_EQ(opened.favor.shareTitle, "分享");

    auto page = list.opening(article);
    EXPECT_EQ(page.kind, NewsKind::Article);
    // Of the two addresses the first is used, and the favourite carries the item's own id and
    // type.
    EXPECT_EQ(page.url, "http://a/10.html");
    EXPECT_EQ(page.favor.fId, "10");
    EXPECT_EQ(page.favor.subType, "0");
    EXPECT_EQ(page.favor.shareTitle, "分享");
    EXPECT_EQ(list.opening(item("11", "2")).kind, NewsKind::Gallery);
    EXPECT_EQ(list.opening(item("12", "1")).kind, NewsKind::Special);
}

TEST(SpecialTopicList, ItemsKeepTheWholeTextTheReplySent) {
    // The page's text-post row draws the first 200 units; the item keeps all of it.
    const std::string post = "一" + std::string(199, 'x') + "尾";
    SpecialList sent = reply("1", {"1"});
    sent.newsList[0].content = post;
    SpecialTopicList list;
    ASSERT_TRUE(list.apply(list.first(), sent));
    EXPECT_EQ(list.items().at(0).content, post);
}

} // namespace
} // namespace veltrox::test

// The news tab's channels, pages and loading against the peer's news lists (news.json: channel 1
// has 20 items and a 3-item carousel, channel 2 10 items, 8 items a page).
#include "tests/app/News/NewsFixture.h"

#include "News/NewsRefreshCount.h"
#include "News/NewsSearchController.h"
#include "News/SearchBarCell.h"

#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

size_t requestsFor(const std::vector<json>& bodies, const std::string& channel) {
    size_t n = 0;
    for (auto& body : bodies)
        n += body.value("id", "") == channel;
    return n;
}

TEST_F(NewsTest, ChannelsBuildTheBarAndThePagesAndLoadTheFirstPage) {
    showNews();
    auto bar = this->bar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->buttonOriginXArray.size(), 4u);
    EXPECT_EQ(bar->buttonOriginXArray[0], 5);
    EXPECT_EQ(bar->buttonOriginXArray[1], 5 + bar->buttonWithArray[0]);
    EXPECT_EQ(bar->contentSize().width, bar->buttonOriginXArray[3] + bar->buttonWithArray[3]);
    EXPECT_EQ(bar->shadowImageView->frame(), (platform::Rect{5, 42, bar->buttonWithArray[0], 2}));
    EXPECT_TRUE(bar->buttonWithTag(100)->isSelected());
    EXPECT_EQ(pages()->mainViewArray.size(), 4u);
    EXPECT_EQ(table(0)->contentInset().top, -44);

    // Only the first page loads; the first request sends no update marker.
    auto bodies = listRequests();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (json{{"id", "1"}, {"start", ""}, {"updateTime", ""}}));
    EXPECT_EQ(list(0).newsList.size(), 8u);
    EXPECT_EQ(list(0).topList.size(), 3u);
    EXPECT_FALSE(list(1).filled);
    EXPECT_EQ(counted("channelView"), (std::vector<std::pair<std::string, std::string>>{{"1", "1"}}));
    // Search row, carousel and eight items.
    EXPECT_EQ(table(0)->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table(0)->numberOfRowsInSection(1), 9);
}

TEST_F(NewsTest, NoChannelsGiveAnEmptyBarAndNoPages) {
    app.peer.script("IF00021005", peer::Script::body({{"add", json::array()}}).always());
    news = NewsController::create();
    app.showInTab(news);
    ASSERT_TRUE(app.waitFor([&] { return !app.peer.requests("IF00021005").empty(); }));
    EXPECT_TRUE(app.env.runUntilIdle()); // the reply lands
    app.settle();
    ASSERT_TRUE(bar() && pages());
    EXPECT_EQ(bar()->contentSize().width, 5);
    EXPECT_FALSE(bar()->shadowImageView);
    EXPECT_TRUE(pages()->mainViewArray.empty());
    EXPECT_TRUE(app.peer.requests("IF00041003").empty());
}

TEST_F(NewsTest, ASwipeMovesTheBarAndLoadsThePageItComesToRestOn) {
    showNews();
    swipeTo(2);
    EXPECT_EQ(bar()->userSelectedChannelID, 102);
    EXPECT_EQ(bar()->scrollViewSelectedChannelID, 102);
    EXPECT_TRUE(bar()->buttonWithTag(102)->isSelected());
    EXPECT_FALSE(bar()->buttonWithTag(100)->isSelected());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(listRequests().back()["id"], "3");
    EXPECT_TRUE(list(2).filled);
    EXPECT_EQ(pages()->currentPage(), 2);
}

TEST_F(NewsTest, ATapOnAChannelShowsItsPageAndTheSelectedChannelOnlyScrollsTheBar) {
    showNews();
    ASSERT_TRUE(platform::Inspector::tap(bar()->buttonWithTag(100)));
    app.settle();
    EXPECT_EQ(listRequests().size(), 1u);
    EXPECT_EQ(pages()->contentOffset().x, 0);

    ASSERT_TRUE(platform::Inspector::tap(bar()->buttonWithTag(101)));
    app.settle(); // the underline moves, then the pages scroll
    app.settle();
    EXPECT_EQ(pages()->contentOffset().x, pages()->bounds().width());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(listRequests().back()["id"], "2");
    EXPECT_EQ(bar()->userSelectedChannelID, 101);
}

TEST_F(NewsTest, ThePulledSearchRowStaysWhenReleasedBefore31AndHidesFrom31) {
    showNews();
    auto t = table(0);
    ASSERT_EQ(t->contentOffset().y, 44);
    for (auto [release, shows] : {std::pair{31.0, false}, {30.0, true}}) {
        platform::Inspector::drag(t, {0, release});
        app.settle();
        EXPECT_EQ(bool(platform::Inspector::find<SearchBarCell>()), shows) << "released at " << release;
        EXPECT_EQ(t->contentInset().top, shows ? 0 : -44) << "released at " << release;
        EXPECT_EQ(t->contentOffset().y, shows ? 0 : 44) << "released at " << release;
    }
    // Shown, the row leads to the search.
    auto row = std::dynamic_pointer_cast<SearchBarCell>(t->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    row->search();
    app.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<NewsSearchController>(app.nav->topViewController()));
}

TEST_F(NewsTest, APageComingBackIsLoadedAgainOnlyAfterAnHour) {
    showNews();
    swipeTo(1); // channel 2 loads now
    ASSERT_TRUE(waitForLists(2));
    swipeTo(0);
    app.env.advance(3599);
    swipeTo(1);
    EXPECT_EQ(requestsFor(listRequests(), "2"), 1u);
    swipeTo(0);
    // The hourly timer refreshes the page shown, channel 1.
    app.env.advance(2);
    ASSERT_TRUE(waitForLists(3));
    EXPECT_EQ(listRequests().back()["id"], "1");
    swipeTo(1);
    ASSERT_TRUE(waitForLists(4));
    EXPECT_EQ(requestsFor(listRequests(), "2"), 2u);
}

TEST_F(NewsTest, NextPagesAppendUntilTheChannelHasNoMore) {
    showNews();
    auto footer = table(0)->refreshFooter();
    footer->beginRefreshing();
    ASSERT_TRUE(waitForLists(2));
    auto bodies = listRequests();
    EXPECT_EQ(bodies[1], (json{{"id", "1"}, {"start", list(0).newsList[7].newsId}, {"updateTime", ""}}));
    EXPECT_EQ(list(0).newsList.size(), 16u);
    EXPECT_EQ(list(0).topList.size(), 3u);
    footer->beginRefreshing();
    ASSERT_TRUE(waitForLists(3));
    EXPECT_EQ(list(0).newsList.size(), 20u);
    EXPECT_EQ(list(0).newsListCount, "20");

    footer->beginRefreshing();
    app.settle();
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(listRequests().size(), 3u);
}

TEST_F(NewsTest, AFooterOnAnEmptyListEndsIt) {
    app.peer.script("IF00041003", peer::Script::body({{"newsListCount", "5"}, {"newsList", json::array()}}));
    showNews();
    table(0)->refreshFooter()->beginRefreshing();
    app.settle();
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(listRequests().size(), 1u);
    // An empty page shows the grey background and no search-bar advert.
    EXPECT_EQ(table(0)->backgroundColor(), platform::Color::rgb(248, 248, 248));
    EXPECT_FALSE(platform::Inspector::findId("searchAdImgView"));
}

TEST_F(NewsTest, AFailedNextPageKeepsTheListAndSaysWhy) {
    showNews();
    app.peer.script("IF00041003", peer::Script::rejection("04002", "服务器繁忙"));
    table(0)->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(waitForLists(2));
    app.settle();
    EXPECT_TRUE(app.shows("服务器繁忙"));
    EXPECT_EQ(list(0).newsList.size(), 8u);
    EXPECT_FALSE(table(0)->refreshFooter()->isRefreshing());
}

TEST_F(NewsTest, TheBannerCountsNewItemsFromTheSecondRefreshOn) {
    showNews();
    auto banners = [] { return platform::Inspector::findAll<NewsRefreshCount>().size(); };
    EXPECT_EQ(banners(), 0u); // no marker was sent
    auto stored = platform::UserDefaults::standard().dictionaryForKey("updateTime");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->at("1").string(), "2026-12-14 08:30:00");

    const std::pair<const char*, const char*> cases[] = {{"3", "为您更新了3条资讯"}, {"0", "未发现新的资讯"}};
    for (auto [count, text] : cases) {
        app.peer.script("IF00041003",
                        peer::Script::body({{"newsListCount", "1"},
                                            {"newsList", json::array({{{"id", "9"}, {"title", "新"}}})},
                                            {"updateNum", count},
                                            {"updateTime", ""}}));
        size_t before = listRequests().size();
        table(0)->refreshHeader()->beginRefreshing();
        ASSERT_TRUE(waitForLists(before + 1));
        EXPECT_EQ(listRequests().back()["updateTime"], "2026-12-14 08:30:00");
        app.settle();
        EXPECT_TRUE(app.shows(text)) << count;
        EXPECT_EQ(banners(), 1u);
    }
    // An empty marker in the reply leaves the stored one.
    EXPECT_EQ(*platform::UserDefaults::standard().dictionaryForKey("updateTime")->at("1").string(),
              "2026-12-14 08:30:00");
    app.env.advance(3);
    EXPECT_EQ(banners(), 0u);
}

TEST_F(NewsTest, OverlappingLoadsLandOnTheirOwnPagesWhateverOrderTheyAnswerIn) {
    showNews();
    swipeTo(1);
    ASSERT_TRUE(waitForLists(2));
    ASSERT_EQ(list(1).newsList.size(), 8u);
    // Channel 2's next page is still out when channel 1's refresh is asked; the refresh answers first.
    app.peer.hold("IF00041003");
    table(1)->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(app.env.runUntil([&] { return app.peer.heldAnswers() == 1; }));
    swipeTo(0);
    table(0)->refreshHeader()->beginRefreshing();
    ASSERT_TRUE(app.env.runUntil([&] { return app.peer.heldAnswers() == 2; }));
    ASSERT_TRUE(app.peer.releaseOne("IF00041003", peer::Peer::Pick::Newest));
    ASSERT_TRUE(app.env.runUntil([&] {
        return app.peer.requests("IF00041003").size() == 3 && !table(0)->refreshHeader()->isRefreshing();
    }));
    ASSERT_TRUE(app.peer.releaseOne("IF00041003"));
    ASSERT_TRUE(waitForLists(4));
    // Recorded as answered: the refresh, then the late next page.
    auto bodies = listRequests();
    EXPECT_EQ(bodies[2]["id"], "1");
    EXPECT_EQ(bodies[3]["id"], "2");
    EXPECT_EQ(list(0).newsList.size(), 8u);
    EXPECT_EQ(list(1).newsList.size(), 10u);
    EXPECT_FALSE(table(0)->refreshHeader()->isRefreshing());
    EXPECT_FALSE(table(1)->refreshFooter()->isRefreshing());
}

TEST_F(NewsTest, TheGuideGoesWithTheTabWhenTheWindowGetsANewRoot) {
    platform::UserDefaults::standard().removeObject("first_start1");
    showNews();
    ASSERT_TRUE(platform::Inspector::findId("newsGuide"));
    // A forced re-login puts the log-on scene where the tab bar was: its controls take the taps.
    auto logOn = platform::ViewController::create();
    int taps = 0;
    auto button = platform::Button::create(platform::ButtonType::Custom, {20, 200, 200, 44});
    button->setTitle("登录");
    button->addTarget(logOn, platform::ControlEvent::TouchUpInside,
                      [&taps](platform::ViewController&) { ++taps; });
    logOn->view()->addSubview(button);
    app.window->setRootViewController(logOn);
    app.settle();
    EXPECT_FALSE(platform::Inspector::findId("newsGuide"));
    EXPECT_TRUE(platform::Inspector::tapText("登录"));
    EXPECT_EQ(taps, 1);
}

TEST_F(NewsTest, TimersStopWhenTheTabGoes) {
    showNews();
    // The virtual clock holds the carousel's step and the hourly refresh while the tab is there.
    ASSERT_EQ(repeatingTimers(NewsController::kCarouselStep).size(), 1u);
    ASSERT_EQ(repeatingTimers(NewsController::kRefreshInterval).size(), 1u);
    app.window.reset();
    app.nav.reset();
    news.reset();
    app.settle();
    EXPECT_TRUE(repeatingTimers(NewsController::kCarouselStep).empty());
    EXPECT_TRUE(repeatingTimers(NewsController::kRefreshInterval).empty());
}

} // namespace
} // namespace veltrox::test

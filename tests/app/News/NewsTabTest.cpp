// The news tab's channels, pages and loading against the peer's news lists (news.json: channel 1
// has 20 items and a 3-item carousel, channel 2 10 items, 8 items a page).
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"

#include "News/NewsRefreshCount.h"
#include "News/NewsSearchController.h"
#include "News/NewsUpdateTimes.h"
#include "News/SearchBarCell.h"

#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;

// Whether the line under the selected channel lies under the button of `name`.
bool underlines(const NewsRig& rig, const std::string& name) {
    auto line = rig.underline();
    auto button = rig.channelButton(name);
    return line && button &&
           line->frame() == (platform::Rect{button->frame().x(), 42, button->frame().width(), 2});
}

size_t requestsFor(const std::vector<json>& bodies, const std::string& channel) {
    size_t n = 0;
    for (auto& body : bodies)
        n += body.value("id", "") == channel;
    return n;
}

class NewsTabTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }

    NewsRig rig;
};

TEST_F(NewsTabTest, ChannelsBuildTheBarAndThePagesAndLoadTheFirstPage) {
    rig.showNews();
    auto bar = rig.bar();
    ASSERT_TRUE(bar);
    // One button a channel, side by side from 5 points in, each as wide as its name asks.
    ASSERT_EQ(rig.channelButtons().size(), 4u);
    double x = 5;
    for (const char* name : {"头条", "地铁", "本地", "娱乐"}) {
        auto button = rig.channelButton(name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->frame(), (platform::Rect{x, 0, NewsTopScrollView::buttonWidth(name), 44})) << name;
        x += button->frame().width();
    }
    EXPECT_EQ(bar->contentSize().width, x);
    ASSERT_TRUE(rig.underline());
    EXPECT_EQ(rig.underline()->frame(),
              (platform::Rect{5, 42, rig.channelButton("头条")->frame().width(), 2}));
    EXPECT_TRUE(rig.channelButton("头条")->isSelected());
    EXPECT_EQ(rig.pageViews().size(), 4u);
    EXPECT_EQ(rig.table(0)->contentInset().top, -44);

    // Only the first page loads; the first request sends no update marker.
    auto bodies = rig.listRequests();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (json{{"id", "1"}, {"start", ""}, {"updateTime", ""}}));
    EXPECT_EQ(rig.list(0).newsList.size(), 8u);
    EXPECT_EQ(rig.list(0).topList.size(), 3u);
    EXPECT_FALSE(rig.list(1).filled);
    EXPECT_EQ(rig.counted("channelView"), (std::vector<std::pair<std::string, std::string>>{{"1", "1"}}));
    // Search row, carousel and eight items.
    EXPECT_EQ(rig.table(0)->numberOfRowsInSection(0), 1);
    EXPECT_EQ(rig.table(0)->numberOfRowsInSection(1), 9);
}

TEST_F(NewsTabTest, NoChannelsGiveAnEmptyBarAndNoPages) {
    rig.app.peer.script("IF00021005", peer::Script::body({{"add", json::array()}}).always());
    rig.news = NewsController::create();
    rig.app.showInTab(rig.news);
    ASSERT_TRUE(rig.app.waitFor([&] { return !rig.app.peer.requests("IF00021005").empty(); }));
    EXPECT_TRUE(rig.app.env.runUntilIdle()); // the reply lands
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(rig.bar() && rig.pages());
    EXPECT_EQ(rig.bar()->contentSize().width, 5);
    EXPECT_FALSE(rig.underline());
    EXPECT_TRUE(rig.channelButtons().empty());
    EXPECT_TRUE(rig.pageViews().empty());
    EXPECT_TRUE(rig.app.peer.requests("IF00041003").empty());
}

TEST_F(NewsTabTest, ASwipeMovesTheBarAndLoadsThePageItComesToRestOn) {
    rig.showNews();
    rig.swipeTo(2);
    EXPECT_TRUE(rig.channelButton("本地")->isSelected());
    EXPECT_FALSE(rig.channelButton("头条")->isSelected());
    EXPECT_TRUE(underlines(rig, "本地"));
    ASSERT_TRUE(rig.waitForLists(2));
    EXPECT_EQ(rig.listRequests().back()["id"], "3");
    EXPECT_TRUE(rig.list(2).filled);
    EXPECT_EQ(rig.pages()->currentPage(), 2);
}

TEST_F(NewsTabTest, ATapOnAChannelShowsItsPageAndTheSelectedChannelOnlyScrollsTheBar) {
    rig.showNews();
    ASSERT_TRUE(platform::Inspector::tap(rig.channelButton("头条")));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.listRequests().size(), 1u);
    EXPECT_EQ(rig.pages()->contentOffset().x, 0);

    ASSERT_TRUE(platform::Inspector::tap(rig.channelButton("地铁")));
    rig.app.advanceHalfSecond(); // the underline moves, then the pages scroll
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.pages()->contentOffset().x, rig.pages()->bounds().width());
    ASSERT_TRUE(rig.waitForLists(2));
    EXPECT_EQ(rig.listRequests().back()["id"], "2");
    EXPECT_TRUE(rig.channelButton("地铁")->isSelected());
    EXPECT_FALSE(rig.channelButton("头条")->isSelected());
    EXPECT_TRUE(underlines(rig, "地铁"));
}

// More channels than the bar holds: the buttons keep their frames side by side from 5 points in,
// each as wide as its name in 18 points plus 15, whatever ends under the "+" beside the bar. A
// channel brought in at the right ends the bar (offset x + w - W), one brought in at the left starts
// it (offset x), and a drag let go stays where it was let go.
TEST_F(NewsTabTest, WithChannelsAddedTheBarKeepsItsFramesAndScrollsAChannelToItsEdge) {
    const std::vector<std::string> names = {"头条",     "地铁", "本地", "娱乐",
                                            "出行指南", "图片", "财经", "体育"};
    json add = json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        add.push_back(
            {{"id", id}, {"name", names[i]}, {"number", id}, {"type", 2}, {"url", ""}, {"label", "0"}});
    }
    rig.app.peer.script("IF00021005", peer::Script::body({{"add", add}, {"notAdd", json::array()}}).always());
    rig.showNews();
    ASSERT_TRUE(rig.app.env.runUntilIdle()); // the first page's reply and its busy overlay
    rig.app.advanceHalfSecond();
    auto bar = rig.bar();
    ASSERT_TRUE(bar);
    const double W = bar->bounds().width();
    std::vector<double> xs, ws;
    double x = 5;
    for (const auto& name : names) {
        xs.push_back(x);
        ws.push_back(NewsTopScrollView::buttonWidth(name));
        x += ws.back();
    }
    EXPECT_EQ(bar->contentSize().width, x);
    ASSERT_GT(x, W);
    // Each channel on screen where its frame puts it: side by side, no gap.
    auto framesHold = [&](const std::string& when) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (auto button = rig.channelButton(names[i])) {
                EXPECT_EQ(button->frame(), (platform::Rect{xs[i], 0, ws[i], 44})) << when << ": " << names[i];
            }
        }
    };
    framesHold("the first screen");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(rig.channelButton(names[i])) << names[i] << " on the first screen";

    // The marks on screen name no channel but the one running on past the bar's end, if any.
    auto marksNameOnlyTheChannelAtTheEnd = [&](const std::string& when) {
        const double offset = bar->contentOffset().x;
        std::string atEnd;
        for (size_t i = 0; i < names.size(); ++i)
            if (xs[i] - offset < W && xs[i] + ws[i] - offset > W) atEnd = names[i];
        for (const auto& mark : platform::Inspector::marks())
            EXPECT_TRUE(!atEnd.empty() && mark.line().find(atEnd) != std::string::npos)
                << when << ": " << mark.line();
    };
    EXPECT_EQ(bar->contentOffset().x, 0);
    marksNameOnlyTheChannelAtTheEnd("the first screen");

    struct Case {
        size_t page;
        double offset; // where the bar comes to rest
    };
    const Case cases[] = {
        {7, xs[7] + ws[7] - W}, // brought in at the right: its end at the bar's end
        {5, xs[7] + ws[7] - W}, // in view already
        {1, xs[1]},             // brought in at the left: its start at the bar's start
        {0, xs[0]},
        {6, xs[6] + ws[6] - W},
    };
    for (const auto& c : cases) {
        rig.swipeTo(c.page);
        rig.app.env.advance(1.0);
        EXPECT_DOUBLE_EQ(bar->contentOffset().x, c.offset) << "channel " << c.page;
        ASSERT_TRUE(rig.channelButton(names[c.page])) << names[c.page];
        framesHold("channel " + std::to_string(c.page));
        marksNameOnlyTheChannelAtTheEnd("channel " + std::to_string(c.page));
    }
    // A drag let go comes to rest where it was let go.
    for (double offset : {10.0, 37.0, 80.0}) {
        platform::Inspector::drag(bar, {offset, 0});
        rig.app.env.advance(1.0);
        EXPECT_DOUBLE_EQ(bar->contentOffset().x, offset) << "let go at " << offset;
    }
}

TEST_F(NewsTabTest, ThePulledSearchRowStaysWhenReleasedBefore31AndHidesFrom31) {
    rig.showNews();
    auto t = rig.table(0);
    ASSERT_EQ(t->contentOffset().y, 44);
    for (auto [release, shows] : {std::pair{31.0, false}, {30.0, true}}) {
        platform::Inspector::drag(t, {0, release});
        rig.app.advanceHalfSecond();
        EXPECT_EQ(bool(platform::Inspector::find<SearchBarCell>()), shows) << "released at " << release;
        EXPECT_EQ(t->contentInset().top, shows ? 0 : -44) << "released at " << release;
        EXPECT_EQ(t->contentOffset().y, shows ? 0 : 44) << "released at " << release;
    }
    // Shown, the row leads to the search.
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("newsSearchBox")));
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(std::dynamic_pointer_cast<NewsSearchController>(rig.app.nav->topViewController()));
}

TEST_F(NewsTabTest, APageComingBackIsLoadedAgainOnlyAfterAnHour) {
    rig.showNews();
    rig.swipeTo(1); // channel 2 loads now
    ASSERT_TRUE(rig.waitForLists(2));
    rig.swipeTo(0);
    rig.app.env.advance(3599);
    rig.swipeTo(1);
    EXPECT_EQ(requestsFor(rig.listRequests(), "2"), 1u);
    rig.swipeTo(0);
    // The hourly timer refreshes the page shown, channel 1.
    rig.app.env.advance(2);
    ASSERT_TRUE(rig.waitForLists(3));
    EXPECT_EQ(rig.listRequests().back()["id"], "1");
    rig.swipeTo(1);
    ASSERT_TRUE(rig.waitForLists(4));
    EXPECT_EQ(requestsFor(rig.listRequests(), "2"), 2u);
}

TEST_F(NewsTabTest, NextPagesAppendUntilTheChannelHasNoMore) {
    rig.showNews();
    ASSERT_TRUE(pullUp(rig.table(0)));
    ASSERT_TRUE(rig.waitForLists(2));
    auto bodies = rig.listRequests();
    EXPECT_EQ(bodies[1], (json{{"id", "1"}, {"start", rig.list(0).newsList[7].newsId}, {"updateTime", ""}}));
    EXPECT_EQ(rig.list(0).newsList.size(), 16u);
    EXPECT_EQ(rig.list(0).topList.size(), 3u);
    ASSERT_TRUE(pullUp(rig.table(0)));
    ASSERT_TRUE(rig.waitForLists(3));
    EXPECT_EQ(rig.list(0).newsList.size(), 20u);
    EXPECT_EQ(rig.list(0).newsListCount, "20");

    ASSERT_TRUE(pullUp(rig.table(0)));
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(rig.app.shows("亲，您已看完全部内容哦"));
    EXPECT_FALSE(showsLoading(*rig.table(0)));
    EXPECT_EQ(rig.listRequests().size(), 3u);
}

TEST_F(NewsTabTest, AFooterOnAnEmptyListEndsIt) {
    rig.app.peer.script("IF00041003",
                        peer::Script::body({{"newsListCount", "5"}, {"newsList", json::array()}}));
    rig.showNews();
    ASSERT_TRUE(pullUp(rig.table(0)));
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(rig.app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(rig.listRequests().size(), 1u);
    // An empty page shows the grey background and no search-bar advert.
    EXPECT_EQ(rig.table(0)->backgroundColor(), platform::Color::rgb(248, 248, 248));
    EXPECT_FALSE(platform::Inspector::findId("searchAdImgView"));
}

TEST_F(NewsTabTest, AFailedNextPageKeepsTheListAndSaysWhy) {
    rig.showNews();
    rig.app.peer.script("IF00041003", peer::Script::rejection("04002", "服务器繁忙"));
    ASSERT_TRUE(pullUp(rig.table(0)));
    ASSERT_TRUE(rig.waitForLists(2));
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(rig.app.shows("服务器繁忙"));
    EXPECT_EQ(rig.list(0).newsList.size(), 8u);
    EXPECT_FALSE(showsLoading(*rig.table(0)));
}

TEST_F(NewsTabTest, TheBannerCountsNewItemsFromTheSecondRefreshOn) {
    rig.showNews();
    auto banners = [] { return platform::Inspector::findAll<NewsRefreshCount>().size(); };
    EXPECT_EQ(banners(), 0u); // no marker was sent
    auto stored = platform::UserDefaults::standard().dictionaryForKey("updateTime");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored->at("1").string(), "2026-12-14 08:30:00");

    const std::pair<const char*, const char*> cases[] = {{"3", "为您更新了3条资讯"}, {"0", "未发现新的资讯"}};
    for (auto [count, text] : cases) {
        rig.app.peer.script("IF00041003",
                            peer::Script::body({{"newsListCount", "1"},
                                                {"newsList", json::array({{{"id", "9"}, {"title", "新"}}})},
                                                {"updateNum", count},
                                                {"updateTime", ""}}));
        size_t before = rig.listRequests().size();
        ASSERT_TRUE(rig.pullToRefresh(0));
        ASSERT_TRUE(rig.waitForLists(before + 1));
        EXPECT_EQ(rig.listRequests().back()["updateTime"], "2026-12-14 08:30:00");
        rig.app.advanceHalfSecond();
        EXPECT_TRUE(rig.app.shows(text)) << count;
        EXPECT_EQ(banners(), 1u);
    }
    // An empty marker in the reply leaves the stored one.
    EXPECT_EQ(*platform::UserDefaults::standard().dictionaryForKey("updateTime")->at("1").string(),
              "2026-12-14 08:30:00");
    rig.app.env.advance(3);
    EXPECT_EQ(banners(), 0u);
}

TEST_F(NewsTabTest, AnUpdateTimePastItsBoundIsNotKeptAndTheOneKeptIsSentAgain) {
    rig.showNews();
    std::string kept = "2026-12-14 08:30:00";
    const std::pair<size_t, bool> cases[] = {{1 << 20, false},
                                             {NewsUpdateTimes::kLongestUpdateTime + 1, false},
                                             {NewsUpdateTimes::kLongestUpdateTime, true}};
    for (auto [length, keeps] : cases) {
        SCOPED_TRACE(length);
        const std::string time(length, '7');
        rig.app.peer.script("IF00041003",
                            peer::Script::body({{"newsListCount", "1"},
                                                {"newsList", json::array({{{"id", "9"}, {"title", "新"}}})},
                                                {"updateNum", "1"},
                                                {"updateTime", time}}));
        size_t before = rig.listRequests().size();
        ASSERT_TRUE(rig.pullToRefresh(0));
        ASSERT_TRUE(rig.waitForLists(before + 1));
        EXPECT_EQ(rig.listRequests().back()["updateTime"], kept);
        if (keeps) kept = time;
        auto stored = platform::UserDefaults::standard().dictionaryForKey("updateTime");
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored->at("1").string(), kept);
    }
}

TEST_F(NewsTabTest, OverlappingLoadsLandOnTheirOwnPagesWhateverOrderTheyAnswerIn) {
    rig.showNews();
    rig.swipeTo(1);
    ASSERT_TRUE(rig.waitForLists(2));
    ASSERT_EQ(rig.list(1).newsList.size(), 8u);
    // Channel 2's next page is still out when channel 1's refresh is asked; the refresh answers first.
    rig.app.peer.hold("IF00041003");
    ASSERT_TRUE(pullUp(rig.table(1)));
    ASSERT_TRUE(rig.app.env.runUntil([&] { return rig.app.peer.heldAnswers() == 1; }));
    rig.swipeTo(0);
    ASSERT_TRUE(rig.pullToRefresh(0));
    ASSERT_TRUE(rig.app.env.runUntil([&] { return rig.app.peer.heldAnswers() == 2; }));
    ASSERT_TRUE(rig.app.peer.releaseOne("IF00041003", peer::Peer::Pick::Newest));
    ASSERT_TRUE(rig.app.env.runUntil(
        [&] { return rig.app.peer.requests("IF00041003").size() == 3 && !showsLoading(*rig.table(0)); }));
    ASSERT_TRUE(rig.app.peer.releaseOne("IF00041003"));
    ASSERT_TRUE(rig.waitForLists(4));
    // Recorded as answered: the refresh, then the late next page.
    auto bodies = rig.listRequests();
    EXPECT_EQ(bodies[2]["id"], "1");
    EXPECT_EQ(bodies[3]["id"], "2");
    EXPECT_EQ(rig.list(0).newsList.size(), 8u);
    EXPECT_EQ(rig.list(1).newsList.size(), 10u);
    EXPECT_FALSE(showsLoading(*rig.table(0)));
    rig.swipeTo(1);
    EXPECT_FALSE(showsLoading(*rig.table(1)));
    EXPECT_EQ(rig.listRequests().size(), 4u) << "the page came back within the hour";
}

TEST_F(NewsTabTest, TheGuideGoesWithTheTabWhenTheWindowGetsANewRoot) {
    platform::UserDefaults::standard().removeObject("first_start1");
    rig.showNews();
    ASSERT_TRUE(platform::Inspector::findId("newsGuide"));
    // A forced re-login puts the log-on scene where the tab bar was: its controls take the taps.
    auto logOn = platform::ViewController::create();
    int taps = 0;
    auto button = platform::Button::create(platform::ButtonType::Custom, {20, 200, 200, 44});
    button->setTitle("登录");
    button->addTarget(logOn, platform::ControlEvent::TouchUpInside,
                      [&taps](platform::ViewController&) { ++taps; });
    logOn->view()->addSubview(button);
    rig.app.window->setRootViewController(logOn);
    rig.app.advanceHalfSecond();
    EXPECT_FALSE(platform::Inspector::findId("newsGuide"));
    EXPECT_TRUE(platform::Inspector::tapText("登录"));
    EXPECT_EQ(taps, 1);
}

TEST_F(NewsTabTest, TimersStopWhenTheTabGoes) {
    rig.showNews();
    // The virtual clock holds the carousel's step and the hourly refresh while the tab is there.
    ASSERT_EQ(rig.repeatingTimers(NewsController::kCarouselStep).size(), 1u);
    ASSERT_EQ(rig.repeatingTimers(NewsController::kRefreshInterval).size(), 1u);
    rig.app.window.reset();
    rig.app.nav.reset();
    rig.news.reset();
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(rig.repeatingTimers(NewsController::kCarouselStep).empty());
    EXPECT_TRUE(rig.repeatingTimers(NewsController::kRefreshInterval).empty());
}

} // namespace
} // namespace veltrox::test

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/ListFoot.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/apphelp/StatisticsCounters.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Util/SQLiteUtil.h"
#include "Model/AdvertList.h"
#include "Shop/Recommend/AppPages.h"
#include "Shop/Recommend/ShopCell.h"
#include "Shop/Recommend/ShopTopicController.h"
#include "Shop/Recommend/ShopViewController.h"
#include "WiFi/WebViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kApps = "IF00121004";

json page(const std::vector<std::string>& ids, const std::string& total) {
    json apps = json::array();
    for (const auto& id : ids)
        apps.push_back({{"id", id},
                        {"url", "https://apps.example.cn/" + id},
                        {"icon", ""},
                        {"description", "应用" + id + "的简介"},
                        {"name", "应用" + id}});
    return {{"total", total},
            {"imgUrl", "https://apps.example.cn/topic.jpg"},
            {"summary", "通勤精选"},
            {"list", apps}};
}
// A slot of picture adverts, each with its link, id "A<n>" and title, at plan entry `index`.
std::shared_ptr<AdvertInfo> slot(const std::string& plan, std::vector<std::string> links, int32_t index = 0) {
    auto info = std::make_shared<AdvertInfo>();
    info->plan = plan;
    for (size_t i = 0; i < links.size(); ++i) {
        info->type.push_back("0");
        info->adUrl.push_back("https://ad.example.cn/" + std::to_string(i + 1) + ".jpg");
        info->advId.push_back("A" + std::to_string(i + 1));
        info->title.push_back("广告" + std::to_string(i + 1));
    }
    info->jumpUrl = std::move(links);
    info->indexRandom();
    info->index = index;
    return info;
}

// What the recommended apps' fixtures share, held as a member: the app under test in the zone
// guard's time zone and the recommended apps screen with its waits and readers.
class ShopRig {
public:
    void open() {
        screen = platform::Storyboard::named("Main")->instantiate<ShopViewController>("shopViewController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
        idle();
    }
    void idle() {
        ASSERT_TRUE(app.waitFor([&] {
            auto shown = list();
            return shown && !shown->refreshHeader()->isRefreshing() &&
                   !shown->refreshFooter()->isRefreshing();
        }));
        app.window->layoutIfNeeded();
    }
    // The list of apps as shown (the advert row first), and the categories.
    static std::shared_ptr<platform::TableView> list() { return listById("recommendedApps"); }
    static std::shared_ptr<platform::SegmentedControl> categories() {
        return std::dynamic_pointer_cast<platform::SegmentedControl>(
            platform::Inspector::findId("shopCategories"));
    }
    void pullDown() { ASSERT_TRUE(test::pullDown(list())); }
    void more() { ASSERT_TRUE(pullUp(list())); }
    // A tap on the advert row.
    void tapAdvert() {
        ASSERT_TRUE(list());
        list()->scrollToRowAtIndexPath({0, 0}, platform::TableViewScrollPosition::None, false);
        list()->layoutIfNeeded();
        ASSERT_TRUE(platform::Inspector::tap(list()->cellForRowAtIndexPath({0, 0})));
    }
    // The ids of the apps shown, read from their names ("应用" and the id).
    std::vector<std::string> shownIds() const {
        std::vector<std::string> out;
        auto names = rowTexts(*list(), 0, "应用");
        for (size_t row = 1; row < names.size(); ++row)
            out.push_back(names[row].substr(std::string("应用").size()));
        return out;
    }
    json lastBody() const { return app.peer.requests(kApps).back().body; }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<ShopViewController> screen;
};

class RecommendedAppsTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    ShopRig shop;
    AppUnderTest& app = shop.app;
    std::shared_ptr<ShopViewController>& screen = shop.screen;
};

TEST_F(RecommendedAppsTest, CategoriesSwitchBySegmentAndBySwipe) {
    shop.open();
    EXPECT_EQ(shop.lastBody(), (json{{"id", "1"}, {"start", "0"}}));
    ASSERT_TRUE(platform::Inspector::tapText("出行必备"));
    shop.idle();
    EXPECT_EQ(shop.lastBody(), (json{{"id", "2"}, {"start", "0"}}));

    const struct {
        platform::SwipeDirection direction;
        int selected;
        size_t requests;
    } swipes[] = {{platform::SwipeDirection::Left, 2, 3},
                  {platform::SwipeDirection::Left, 2, 3}, // no fourth category
                  {platform::SwipeDirection::Right, 1, 4},
                  {platform::SwipeDirection::Right, 0, 5},
                  {platform::SwipeDirection::Right, 0, 5}};
    for (const auto& swipe : swipes) {
        platform::Inspector::swipe(shop.list(), uint8_t(swipe.direction));
        shop.idle();
        EXPECT_EQ(shop.categories()->selectedSegmentIndex(), swipe.selected);
        EXPECT_EQ(app.requestCount(kApps), swipe.requests);
    }
    EXPECT_EQ(shop.lastBody(), (json{{"id", "1"}, {"start", "0"}}));
}

TEST_F(RecommendedAppsTest, PagesToTheTotalAndAPullReplacesTheList) {
    app.peer.script(kApps, peer::Script::body(page({"11", "12"}, "3")));
    shop.open();
    EXPECT_EQ(shop.list()->numberOfRowsInSection(0), 3); // the advert row and two apps
    app.peer.script(kApps, peer::Script::body(page({"13"}, "3")));
    shop.more();
    shop.idle();
    EXPECT_EQ(shop.lastBody(), (json{{"id", "1"}, {"start", "12"}}));
    EXPECT_EQ(shop.shownIds(), (std::vector<std::string>{"11", "12", "13"}));

    shop.more();
    app.advanceHalfSecond();
    EXPECT_FALSE(shop.list()->refreshFooter()->isRefreshing());
    EXPECT_EQ(app.requestCount(kApps), 2u);

    app.peer.script(kApps, peer::Script::body(page({"21"}, "1")));
    shop.pullDown();
    shop.idle();
    EXPECT_EQ(shop.shownIds(), (std::vector<std::string>{"21"}));
}

TEST_F(RecommendedAppsTest, ASwitchDuringALoadShowsTheNewCategory) {
    app.peer.script(kApps, peer::Script::body(page({"11"}, "1")));
    shop.open();
    // The first category's pull is still out when the user switches; the switch's list answers
    // first, the pull's last. (Scripts go to the answers in the order they are let go.)
    app.peer.hold(kApps);
    shop.pullDown();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    ASSERT_TRUE(platform::Inspector::tapText("出行必备"));
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    app.peer.script(kApps, peer::Script::body(page({"21", "22"}, "2")));
    app.peer.script(kApps, peer::Script::body(page({"12"}, "1")));
    ASSERT_TRUE(app.peer.releaseOne(kApps, peer::Peer::Pick::Newest));
    ASSERT_TRUE(app.waitForRequests(kApps, 2));
    ASSERT_TRUE(app.peer.releaseOne(kApps));
    ASSERT_TRUE(app.waitForRequests(kApps, 3));
    shop.idle();
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(shop.shownIds(), (std::vector<std::string>{"21", "22"}));
}

TEST_F(RecommendedAppsTest, TheAdvertRowFollowsThePlanOfTheShownCategory) {
    auto adverts = std::make_shared<AdvertList>();
    adverts->ad0006 = slot("0,1", {"https://ad.example.cn/page", "appList/12"});
    adverts->ad0007 = slot("0", {"https://ad.example.cn/other"});
    app.context->advertListValue = adverts;
    app.peer.script(kApps, peer::Script::body(page({"11"}, "1")));
    shop.open();
    // The load moved the first category's slot on; the second's stayed.
    EXPECT_EQ(adverts->ad0006->index, 1);
    EXPECT_EQ(adverts->ad0007->index, 0);

    // The row shows the second advert (A2, whose view is counted below), the topic advert: a tap
    // opens topic 12 with the list's header.
    shop.tapAdvert();
    app.advanceHalfSecond();
    auto topic = std::dynamic_pointer_cast<ShopTopicController>(app.nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->topicID, "12");
    EXPECT_EQ(topic->summary, "通勤精选");
    EXPECT_EQ(topic->imgUrl, "https://apps.example.cn/topic.jpg");
    app.pop();
    shop.idle();

    // A pull shows the next advert (A1), which opens in the browser.
    shop.pullDown();
    shop.idle();
    shop.tapAdvert();
    app.advanceHalfSecond();
    auto browser = std::dynamic_pointer_cast<WebViewController>(app.nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, "https://ad.example.cn/page");
    EXPECT_EQ(*browser->favorInfo(), FavorInfo::advertPage("A1", "https://ad.example.cn/page", "广告1",
                                                           "https://ad.example.cn/1.jpg"));
    auto counted = counters();
    EXPECT_NE(std::find(counted.begin(), counted.end(), "advClick:A1:1"), counted.end());
    // Views of the advert shown: once when the list showed again, once when the pull started.
    EXPECT_NE(std::find(counted.begin(), counted.end(), "advView:A2:2"), counted.end()) << counted.size();
    app.pop();

    // A category without a slot shows no advert, and a tap on the empty row does nothing (nor
    // counts a view or a click).
    shop.idle();
    ASSERT_TRUE(platform::Inspector::tapText("休闲游戏"));
    shop.idle();
    const auto before = counters();
    shop.tapAdvert();
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), screen);
    EXPECT_EQ(counters(), before);
}

TEST_F(RecommendedAppsTest, AnAppTapOpensItsLinkAndCountsTheCategory) {
    shop.open();
    app.peer.script(kApps, peer::Script::body(page({"21", "22"}, "2")));
    ASSERT_TRUE(platform::Inspector::tapText("出行必备"));
    shop.idle();
    ASSERT_TRUE(pressRow(*shop.list(), {0, 2}));
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "https://apps.example.cn/22");
    EXPECT_EQ(counters(), (std::vector<std::string>{"appDown:2:22"}));
}

// An app's name takes the lines it needs and its row grows with it; the description keeps to its
// one line below the name and a longer one ends in an ellipsis. A row of short texts keeps 90.
TEST_F(RecommendedAppsTest, ALongNameTakesItsLinesAndTheDescriptionOneLine) {
    const std::string name = "地铁出行助手（实时到站、换乘规划、离线线路图与首末班车时刻查询）";
    const std::string description =
        "实时公交与地铁到站查询，离线线路图，首末班车时刻，换乘最少的路线一键规划";
    json reply = page({"11", "12"}, "2");
    reply["list"][0]["name"] = name;
    reply["list"][0]["description"] = description;
    app.peer.script(kApps, peer::Script::body(reply));
    shop.open();
    auto nameShown = platform::Inspector::findText(name);
    auto descriptionShown =
        std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findText(description));
    ASSERT_TRUE(nameShown && descriptionShown);
    std::vector<std::string> cut;
    for (const auto& mark : platform::Inspector::marks())
        if (mark.kind == platform::Inspector::Mark::Kind::Cut) cut.push_back(mark.line());
    ASSERT_EQ(cut.size(), 1u) << testing::PrintToString(cut);
    EXPECT_NE(cut.front().find(description), std::string::npos) << cut.front();
    EXPECT_EQ(descriptionShown->numberOfLines(), 1);
    EXPECT_GE(descriptionShown->frame().y(), nameShown->frame().maxY());
    platform::Rect row = shop.list()->rectForRowAtIndexPath({0, 1});
    EXPECT_GT(row.height(), ShopCell::rowHeight);
    EXPECT_LE(descriptionShown->frame().maxY(), row.height());
    EXPECT_EQ(shop.list()->rectForRowAtIndexPath({0, 2}).height(), ShopCell::rowHeight);
}

class AppTopicTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    ShopRig shop;
    AppUnderTest& app = shop.app;
    std::shared_ptr<ShopViewController>& screen = shop.screen;
    std::shared_ptr<ShopTopicController> openTopic() {
        auto topic =
            platform::Storyboard::named("Main")->instantiate<ShopTopicController>("shopTopicController");
        topic->topicID = "12";
        app.showPushed(topic);
        return topic;
    }
    // The topic's list of apps, as shown.
    static std::shared_ptr<platform::TableView> topicApps() { return listById("topicApps"); }
    static int topicRows() {
        auto list = topicApps();
        return list ? list->numberOfRowsInSection(0) : -1;
    }
};

TEST_F(AppTopicTest, OnePageIsShownAndEachOpeningCounted) {
    app.peer.script(kApps, peer::Script::body(page({"31", "32"}, "25")));
    openTopic();
    ASSERT_TRUE(app.waitFor([&] { return topicRows() == 2; }));
    EXPECT_EQ(shop.lastBody(), (json{{"id", "12"}, {"start", "0"}}));
    EXPECT_TRUE(app.shows("通勤精选"));
    EXPECT_FALSE(topicApps()->refreshFooter());
    ASSERT_TRUE(pressRow(*topicApps(), {0, 1}));
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "https://apps.example.cn/32");

    app.peer.script(kApps, peer::Script::rejection("12001", "专题已下线"));
    openTopic();
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(topicRows(), 0);
    EXPECT_FALSE(app.shows("专题已下线"));
    EXPECT_EQ(counters(), (std::vector<std::string>{"appTopicView:12:2", "appDown:12:32"}));
}

// A topic's long summary takes the lines it needs above the list, which starts below it.
TEST_F(AppTopicTest, ALongSummaryShowsWholeAboveTheApps) {
    json reply = page({"31", "32"}, "2");
    std::string summary;
    for (int i = 0; i < 4; ++i)
        summary += "通勤路上也能高效办公：精选地铁族常用的出行、资讯与效率应用，离线可用，省流量。";
    reply["summary"] = summary;
    app.peer.script(kApps, peer::Script::body(reply));
    openTopic();
    ASSERT_TRUE(app.waitFor([&] { return topicRows() == 2; }));
    app.window->layoutIfNeeded();
    auto shown = platform::Inspector::findText(summary);
    ASSERT_TRUE(shown);
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.view, shown) << mark.line();
    auto list = topicApps();
    EXPECT_LE(shown->convertRect_toView(shown->bounds(), list.get()).maxY(),
              list->rectForRowAtIndexPath({0, 0}).y());
}

// Both lists run to the foot of the screen: the categories' under their own bar, the topic's
// under the navigation bar.
TEST_F(AppTopicTest, TheListsRunToTheFootOfTheScreen) {
    std::vector<std::string> many;
    for (int i = 1; i <= 15; ++i)
        many.push_back(std::to_string(40 + i));
    app.peer.script(kApps, peer::Script::body(page(many, "15")).always());
    shop.open();
    ASSERT_TRUE(shop.list());
    EXPECT_TRUE(listMeetsWindowFoot(*shop.list()));
    openTopic();
    ASSERT_TRUE(app.waitFor([&] { return topicRows() == 15; }));
    app.window->layoutIfNeeded();
    EXPECT_TRUE(listMeetsWindowFoot(*topicApps()));
}

// The apps' pages and the advert row, on their own.
AppList reply(const std::vector<std::string>& ids, const std::string& total) {
    AppList list;
    list.fill(page(ids, total));
    return list;
}

std::vector<std::string> idsOf(const AppPages& pages) {
    std::vector<std::string> ids;
    for (const auto& app : pages.apps())
        ids.push_back(app.appId);
    return ids;
}

TEST(AppPages, OnlyTheLatestFirstPageCountsAndANextPageFollowsItsApp) {
    AppPages pages;
    auto stale = pages.first();
    auto load = pages.first();
    EXPECT_FALSE(pages.apply(stale, reply({"1"}, "1")));
    EXPECT_TRUE(idsOf(pages).empty());
    ASSERT_TRUE(pages.apply(load, reply({"11", "12"}, "3")));
    auto next = pages.next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->start, "12");
    EXPECT_FALSE(next->firstPage());
    // Two next pages after "12": the second finds the list no longer ending there.
    ASSERT_TRUE(pages.apply(*next, reply({"13"}, "3")));
    ASSERT_TRUE(pages.apply(*next, reply({"14"}, "3")));
    EXPECT_EQ(idsOf(pages), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(pages.lastReply().appList.size(), 1u);

    // The end: at the total, with a total that is no number, or with a last app without id.
    const struct {
        const char* what;
        AppList list;
    } ends[] = {{"at the total", reply({"11", "12", "13"}, "3")},
                {"no total", reply({"11"}, "很多")},
                {"no rows", reply({}, "9")},
                {"no id", reply({""}, "9")}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        ASSERT_TRUE(pages.apply(pages.first(), end.list));
        EXPECT_FALSE(pages.next());
    }
    // A next page asked before a pull is stale once the pull has started.
    ASSERT_TRUE(pages.apply(pages.first(), reply({"11"}, "5")));
    auto before = pages.next();
    ASSERT_TRUE(before);
    pages.first();
    EXPECT_TRUE(pages.isStale(*before));
    EXPECT_FALSE(pages.apply(*before, reply({"12"}, "5")));
}

TEST(AppPages, TheAdvertRowShowsTheSlotsCurrentAdvert) {
    using Advert = AppPages::Advert;
    auto text = slot("0", {"https://ad.example.cn/page"});
    text->type = {"1"};
    auto bare = slot("0", {"https://ad.example.cn/page"});
    bare->adUrl.clear();
    const struct {
        const char* what;
        std::shared_ptr<AdvertInfo> slot;
        Advert advert;
    } cases[] = {
        {"no slot", nullptr, {}},
        {"a topic advert",
         slot("0,1", {"https://ad.example.cn/page", "appList/12"}, 1),
         {"appList/12", "A2", "广告2", "https://ad.example.cn/2.jpg", true}},
        {"a page advert",
         slot("0,1", {"https://ad.example.cn/page", "appList/12"}, 0),
         {"https://ad.example.cn/page", "A1", "广告1", "https://ad.example.cn/1.jpg", true}},
        {"a text advert: no picture, no link", text, {"", "A1", "广告1", "", false}},
        {"a picture advert without its picture", bare, {"", "A1", "广告1", "", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AppPages::advertOf(c.slot.get()), c.advert);
    }
}

} // namespace
} // namespace veltrox::test

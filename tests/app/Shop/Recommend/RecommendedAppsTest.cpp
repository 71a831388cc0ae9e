#include "tests/app/Shop/ShopInspect.h"
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/ListFoot.h"
#include "tests/apphelp/RowPress.h"
#include "tests/apphelp/StatisticsCounters.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Util/SQLiteUtil.h"
#include "Model/AdvertList.h"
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
            return !screen->myTableView->refreshHeader()->isRefreshing() &&
                   !screen->myTableView->refreshFooter()->isRefreshing();
        }));
        app.window->layoutIfNeeded();
    }
    // The advert row made again, as a reload makes it.
    void fillAdvertRow() { (void)screen->tableView_cellForRowAtIndexPath(*screen->myTableView, {0, 0}); }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> out;
        for (const auto& entry : screen->appList)
            out.push_back(entry.appId);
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
        platform::Inspector::swipe(screen->view(), uint8_t(swipe.direction));
        shop.idle();
        EXPECT_EQ(screen->segment->selectedSegmentIndex(), swipe.selected);
        EXPECT_EQ(app.requestCount(kApps), swipe.requests);
    }
    EXPECT_EQ(shop.lastBody(), (json{{"id", "1"}, {"start", "0"}}));
}

TEST_F(RecommendedAppsTest, PagesToTheTotalAndAPullReplacesTheList) {
    app.peer.script(kApps, peer::Script::body(page({"11", "12"}, "3")));
    shop.open();
    EXPECT_EQ(screen->myTableView->numberOfRowsInSection(0), 3); // the advert row and two apps
    app.peer.script(kApps, peer::Script::body(page({"13"}, "3")));
    screen->myTableView->refreshFooter()->beginRefreshing();
    shop.idle();
    EXPECT_EQ(shop.lastBody(), (json{{"id", "1"}, {"start", "12"}}));
    EXPECT_EQ(shop.shownIds(), (std::vector<std::string>{"11", "12", "13"}));

    screen->myTableView->refreshFooter()->beginRefreshing();
    app.settle();
    EXPECT_FALSE(screen->myTableView->refreshFooter()->isRefreshing());
    EXPECT_EQ(app.requestCount(kApps), 2u);

    app.peer.script(kApps, peer::Script::body(page({"21"}, "1")));
    screen->myTableView->refreshHeader()->beginRefreshing();
    shop.idle();
    EXPECT_EQ(shop.shownIds(), (std::vector<std::string>{"21"}));
}

TEST_F(RecommendedAppsTest, ASwitchDuringALoadShowsTheNewCategory) {
    app.peer.script(kApps, peer::Script::body(page({"11"}, "1")));
    shop.open();
    // The first category's pull is still out when the user switches; the switch's list answers
    // first, the pull's last. (Scripts go to the answers in the order they are let go.)
    app.peer.hold(kApps);
    screen->myTableView->refreshHeader()->beginRefreshing();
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
    EXPECT_EQ(screen->advId, "A2");
    EXPECT_EQ(screen->url, "appList/12");
    EXPECT_EQ(screen->advTitle, "广告2");

    // The topic advert opens topic 12 with the list's header.
    screen->adOnClick();
    app.settle();
    auto topic = std::dynamic_pointer_cast<ShopTopicController>(app.nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->topicID, "12");
    EXPECT_EQ(topic->summary, "通勤精选");
    EXPECT_EQ(topic->imgUrl, "https://apps.example.cn/topic.jpg");
    app.pop();
    shop.idle();

    // A pull shows the next advert, which opens in the browser.
    screen->myTableView->refreshHeader()->beginRefreshing();
    shop.idle();
    EXPECT_EQ(screen->advId, "A1");
    screen->adOnClick();
    app.settle();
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

    // A category without a slot shows no advert, and a tap on the empty row does nothing.
    screen->segment->setSelectedSegmentIndex(2);
    shop.fillAdvertRow();
    EXPECT_EQ(screen->advId, "");
    EXPECT_EQ(screen->url, "");
    screen->adOnClick();
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), screen);
}

TEST_F(RecommendedAppsTest, AnAppTapOpensItsLinkAndCountsTheCategory) {
    shop.open();
    app.peer.script(kApps, peer::Script::body(page({"21", "22"}, "2")));
    ASSERT_TRUE(platform::Inspector::tapText("出行必备"));
    shop.idle();
    ASSERT_TRUE(pressRow(*screen->myTableView, {0, 2}));
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "https://apps.example.cn/22");
    EXPECT_EQ(counters(), (std::vector<std::string>{"appDown:2:22"}));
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

// Both lists run to the foot of the screen: the categories' under their own bar, the topic's
// under the navigation bar.
TEST_F(AppTopicTest, TheListsRunToTheFootOfTheScreen) {
    std::vector<std::string> many;
    for (int i = 1; i <= 15; ++i)
        many.push_back(std::to_string(40 + i));
    app.peer.script(kApps, peer::Script::body(page(many, "15")).always());
    shop.open();
    EXPECT_TRUE(listMeetsWindowFoot(*screen->myTableView));
    openTopic();
    ASSERT_TRUE(app.waitFor([&] { return topicRows() == 15; }));
    app.window->layoutIfNeeded();
    EXPECT_TRUE(listMeetsWindowFoot(*topicApps()));
}

} // namespace
} // namespace veltrox::test

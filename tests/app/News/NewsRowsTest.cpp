// The rows of a channel page and what a tap on them opens, against the peer's channel 1: carousel
// (article 10231, gallery 20015, advert 90010), then 10232 (template "2"), topic 30001, 10233
// (template "0"), advert row 90001 (plan "0,1"), 10234 (template "1"), gallery 20015, text post
// 10235 and 10236 (template "3").
#include "tests/app/News/NewsRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"

#include "Common/Util/SQLiteUtil.h"
#include "News/NewsAdCell.h"
#include "News/NewsCell.h"
#include "News/NewsChannelList.h"
#include "News/TopImgCell.h"
#include "WiFi/WebViewController.h"
#include "tests/apphelp/HandedOver.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

using json = nlohmann::json;
using Counts = std::vector<std::pair<std::string, std::string>>;

class NewsRowsTest : public testing::Test {
protected:
    void SetUp() override { rig.start(); }
    // The row of the item `newsId` on page 0.
    platform::IndexPath rowOf(const std::string& newsId) {
        auto& items = rig.list(0).newsList;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].newsId == newsId) return {1, int(i) + 1};
        ADD_FAILURE() << "no item " << newsId;
        return {1, 0};
    }
    std::shared_ptr<platform::ViewController> tapRow(const std::string& newsId) {
        rig.app.advanceHalfSecond(); // the first load's busy overlay fades; until then it takes the taps
        auto t = rig.table(0);
        t->scrollToRowAtIndexPath(rowOf(newsId), platform::TableViewScrollPosition::Top, false);
        EXPECT_TRUE(pressRow(*t, rowOf(newsId)));
        rig.app.advanceHalfSecond();
        return rig.app.nav->topViewController();
    }
    std::shared_ptr<WebViewController> browserOnTop() {
        return std::dynamic_pointer_cast<WebViewController>(rig.app.nav->topViewController());
    }
    std::shared_ptr<platform::TableViewCell> cell(const std::string& newsId) {
        rig.app.advanceHalfSecond(); // the first load's busy overlay fades; until then it takes the taps
        auto t = rig.table(0);
        t->scrollToRowAtIndexPath(rowOf(newsId), platform::TableViewScrollPosition::Top, false);
        t->layoutIfNeeded();
        return t->cellForRowAtIndexPath(rowOf(newsId));
    }
    // The label of the row of `newsId` that shows the item's title.
    std::shared_ptr<platform::Label> title(const std::string& newsId) {
        auto& items = rig.list(0).newsList;
        auto item =
            std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.newsId == newsId; });
        if (item == items.end()) return nullptr;
        // In the middle of the list, clear of the top edge the first row's title would lie under.
        auto t = rig.table(0);
        t->scrollToRowAtIndexPath(rowOf(newsId), platform::TableViewScrollPosition::Middle, false);
        t->layoutIfNeeded();
        auto row = t->cellForRowAtIndexPath(rowOf(newsId));
        return row ? labelIn(*row, item->title) : nullptr;
    }
    void markRead(const std::string& newsId) {
        auto& db = SQLiteUtil::sharedInstance();
        ASSERT_TRUE(db.openDataBase());
        db.insertReaded(newsId);
        db.closeDataBase();
    }

    NewsRig rig;
};

TEST_F(NewsRowsTest, EachTemplateDrawsItsCellAtItsHeight) {
    rig.showNews();
    double w = 375;
    const std::tuple<const char*, const char*, double> cases[] = {
        {"10232", "NewsCell4", (w - 16) * 9 / 36 + 63 + 30},
        {"10233", "NewsCell2", 93},
        {"10234", "NewsCell1", 79},
        {"10236", "NewsCell3", (w - 29) / 3 * 77 / 115 + 63},
    };
    for (auto [id, cellClass, height] : cases) {
        auto shown = cell(id);
        ASSERT_TRUE(shown) << id;
        EXPECT_EQ(shown->className(), cellClass) << id;
        EXPECT_DOUBLE_EQ(shown->frame().height(), height) << id;
    }
    auto post = std::dynamic_pointer_cast<NewsCell>(cell("10235"));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->className(), "NewsCell6");
    // A short post shows whole, as its own row's text (a long one is cut: NewsTextPostsTest).
    const auto& item = rig.list(0).newsList[size_t(rowOf("10235").row - 1)];
    EXPECT_EQ(item.content, "早高峰换乘的四个小建议：错峰出行，提前查好路线，背包放到胸前，上车往里走。");
    EXPECT_TRUE(labelIn(*post, item.content));
    EXPECT_TRUE(rig.app.shows(item.content));
    EXPECT_GT(post->frame().height(), 36);
    auto tagged = cell("10232");
    ASSERT_TRUE(tagged);
    auto tag = labelIn(*tagged, "热门");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->textColor(), platform::Color::rgb(57, 180, 74));
}

TEST_F(NewsRowsTest, ReadItemsHaveGreyTitlesForTheAccountThatReadThem) {
    markRead("10233");
    rig.showNews();
    auto read = title("10233");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textColor(), platform::Color::rgb(128, 128, 128));
    auto unread = title("10234");
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->textColor(), platform::Color::rgb(51, 51, 51));

    platform::UserDefaults::standard().setString("userAccount", "100002");
    rig.table(0)->reloadData();
    read = title("10233");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textColor(), platform::Color::rgb(51, 51, 51));
}

TEST_F(NewsRowsTest, AnArticleOpensInTheBrowserAndComesBackRead) {
    rig.showNews();
    tapRow("10232");
    auto page = browserOnTop();
    ASSERT_TRUE(page && page->hasFavorInfo());
    EXPECT_EQ(page->url, rig.app.peer.webBaseUrl() + "/pages/news/10232.html");
    EXPECT_EQ(page->favorInfo()->fId, "10232");
    EXPECT_EQ(page->favorInfo()->mainType, "0");
    EXPECT_EQ(page->favorInfo()->subType, "0");
    EXPECT_EQ(page->favorInfo()->shareTitle, "早高峰列车加密 最小间隔缩至2分钟");
    EXPECT_EQ(rig.counted("channelView"), (Counts{{"1", "2"}})); // the list's request and the tap
    EXPECT_TRUE(NewsController::isRead("10232"));
    rig.app.pop();
    auto row = std::dynamic_pointer_cast<NewsCell>(cell("10232"));
    EXPECT_EQ(row->title->textColor(), platform::Color::rgb(128, 128, 128));
}

TEST_F(NewsRowsTest, TopicsAndGalleriesOpenTheirScenes) {
    rig.showNews();
    auto topic = tapRow("30001");
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->sceneIdentifier(), "specialController");
    EXPECT_EQ(handedOver(topic, "newsId"), "30001");
    EXPECT_EQ(handedOver(topic, "favorInfo.fId"), "");
    rig.app.pop();
    auto gallery = tapRow("20015");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(handedOver(gallery, "pId"), "20015");
    EXPECT_EQ(handedOver(gallery, "favorInfo.fId"), "20015");
    EXPECT_EQ(handedOver(gallery, "favorInfo.subType"), "1");
    EXPECT_TRUE(NewsController::isRead("20015"));
}

TEST_F(NewsRowsTest, AnArticleWithoutAddressIsMarkedButOpensNothing) {
    rig.app.peer.script(
        "IF00041003",
        peer::Script::body(
            {{"newsListCount", "1"},
             {"newsList", json::array({{{"id", "77"}, {"type", "0"}, {"url", json::array()}}})}}));
    rig.showNews();
    rig.app.advanceHalfSecond(); // the busy overlay fades; until then it takes the taps
    ASSERT_TRUE(pressRow(*rig.table(0), {1, 0}));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->viewControllers().size(), 1u);
    EXPECT_TRUE(NewsController::isRead("77"));
}

// Each kind of item opens its screen, the type read as exact text: "09" and an empty type are
// articles, and a gallery opens also without an id (adverts: the advert-row tests below).
TEST_F(NewsRowsTest, EachKindOfItemOpensItsScreen) {
    const std::string address = rig.app.peer.webBaseUrl() + "/pages/news/10232.html";
    struct Case {
        json item;
        std::string scene, key, value;
    };
    const Case cases[] = {
        {{{"id", "30001"}, {"type", "1"}}, "specialController", "newsId", "30001"},
        {{{"id", "20015"}, {"type", "2"}}, "pictureListController", "pId", "20015"},
        {{{"id", ""}, {"type", "2"}}, "pictureListController", "favorInfo.subType", "1"},
        {{{"id", "10232"}, {"type", "0"}, {"url", {address}}}, "webViewController", "url", address},
        {{{"id", "10233"}, {"type", "09"}, {"url", {address}}}, "webViewController", "url", address},
        {{{"id", "10234"}, {"type", ""}, {"url", {address}}}, "webViewController", "url", address},
        {{{"id", "10235"}, {"type", " 1"}, {"url", {address}}}, "webViewController", "url", address},
    };
    json items = json::array();
    for (const auto& c : cases)
        items.push_back(c.item);
    rig.app.peer.script("IF00041003", peer::Script::body({{"newsListCount", std::to_string(items.size())},
                                                          {"newsList", items}}));
    rig.showNews();
    rig.app.advanceHalfSecond(); // the busy overlay fades; until then it takes the taps
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.item.dump());
        ASSERT_TRUE(pressRow(*rig.table(0), {1, int(i)}));
        rig.app.advanceHalfSecond();
        auto top = rig.app.nav->topViewController();
        ASSERT_NE(top, rig.news);
        EXPECT_EQ(top->sceneIdentifier(), c.scene);
        if (auto browser = std::dynamic_pointer_cast<WebViewController>(top))
            EXPECT_EQ(c.key == "url" ? browser->url : "", c.value);
        else
            EXPECT_EQ(handedOver(top, c.key), c.value);
        EXPECT_TRUE(NewsController::isRead(c.item["id"]));
        rig.app.pop();
    }
}

TEST_F(NewsRowsTest, AdvertRowsShowTheirNextCreativeAtEveryDrawingAndCountWhatTheyShow) {
    rig.showNews();
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(cell("90001")));
    const int shown = rig.shownCreative(rowOf("90001"));
    ASSERT_TRUE(shown == 0 || shown == 1);
    auto advert = [](int creative) { return std::string(creative == 0 ? "ADV0101" : "ADV0102"); };
    auto viewsOf = [&](const std::string& advertId) {
        for (auto& [id, n] : rig.counted("advView"))
            if (id == advertId) return std::stoi(n);
        return 0;
    };
    EXPECT_GE(viewsOf(advert(shown)), 1); // the drawing counts a view of what the row shows

    // Drawn again (a tap on an article redraws the channel's adverts): the other creative.
    ASSERT_TRUE(cell("10233")); // the article right above the advert row
    auto t = rig.table(0);
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(t->cellForRowAtIndexPath(rowOf("90001"))));
    const int beforeTap = rig.shownCreative(rowOf("90001"));
    ASSERT_TRUE(beforeTap == 0 || beforeTap == 1);
    ASSERT_TRUE(pressRow(*t, rowOf("10233")));
    rig.app.advanceHalfSecond();
    // Back on the tab, the row shows the other creative, and the drawing counts a view of it.
    const int viewsBefore = viewsOf(advert(1 - beforeTap));
    ASSERT_TRUE(platform::Inspector::swipeBack());
    rig.app.advanceHalfSecond();
    t->layoutIfNeeded();
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(t->cellForRowAtIndexPath(rowOf("90001"))));
    const int again = rig.shownCreative(rowOf("90001"));
    EXPECT_EQ(again, 1 - beforeTap);
    EXPECT_EQ(viewsOf(advert(again)), viewsBefore + 1);

    // A tap opens what the row shows, counts the click, no channel view, and moves nothing on.
    const auto channelViews = rig.counted("channelView");
    ASSERT_TRUE(std::dynamic_pointer_cast<NewsAdCell>(cell("90001")));
    const int tapped = rig.shownCreative(rowOf("90001"));
    ASSERT_TRUE(tapped == 0 || tapped == 1);
    const std::string clicked = advert(tapped);
    tapRow("90001");
    auto page = browserOnTop();
    ASSERT_TRUE(page && page->hasFavorInfo());
    EXPECT_EQ(page->url,
              rig.app.peer.webBaseUrl() + "/pages/ad/apps-" + std::to_string(tapped + 1) + ".html");
    EXPECT_EQ(page->favorInfo()->fId, clicked);
    EXPECT_EQ(rig.counted("advClick"), (Counts{{clicked, "1"}}));
    EXPECT_EQ(rig.counted("channelView"), channelViews);
}

TEST_F(NewsRowsTest, TheCarouselLoopsAndStepsEveryFiveSeconds) {
    rig.showNews();
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(rig.table(0)->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(carousel);
    auto strip = std::dynamic_pointer_cast<platform::ScrollView>(idIn(*carousel, "topImgStrip"));
    ASSERT_TRUE(strip);
    // The dots under the carousel: the item shown.
    auto dot = [&] {
        for (auto& dots : platform::Inspector::findAll<platform::PageControl>())
            if (dots->isDescendantOfView(carousel.get())) return dots->currentPage();
        ADD_FAILURE() << "no dots under the carousel";
        return -1;
    };
    double w = strip->bounds().width();
    EXPECT_EQ(strip->contentSize().width, 5 * w);
    EXPECT_EQ(strip->contentOffset().x, w);
    EXPECT_TRUE(labelIn(*carousel, "2号线东延段本周六起试运营"));

    const auto steps = rig.repeatingTimers(NewsController::kCarouselStep);
    ASSERT_EQ(steps.size(), 1u);
    const double untilStep = steps[0];
    rig.app.env.advance(untilStep - 0.1);
    EXPECT_EQ(dot(), 0);
    rig.app.env.advance(0.1 + 0.3); // the step, then the strip's animated scroll
    EXPECT_EQ(dot(), 1);
    EXPECT_TRUE(labelIn(*carousel, "城市夜景 | 灯火里的站台"));

    // Coming to rest on the advert counts a view of it.
    rig.app.env.advance(5.0);
    EXPECT_EQ(dot(), 2);
    bool advertCounted = false;
    for (auto& [id, n] : rig.counted("advView"))
        advertCounted = advertCounted || id == "ADV9010";
    EXPECT_TRUE(advertCounted);

    // Past the last item the copy of the first takes over, and the strip jumps back.
    rig.app.env.advance(5.0);
    EXPECT_EQ(dot(), 0);
    EXPECT_EQ(strip->contentOffset().x, w);
    // Swiping left from the first item shows the last.
    strip->setContentOffset({0, 0});
    EXPECT_EQ(dot(), 2);
    EXPECT_EQ(strip->contentOffset().x, 3 * w);
}

TEST(TopImgCell, OneItemShowsAloneAndDoesNotLoop) {
    platform::test::TestEnvironment env;
    auto carousel = TopImgCell::create();
    TopInfo only;
    only.title = "唯一";
    only.imgList = {"http://i/1"};
    carousel->topInfoList = {only};
    carousel->updateUI();
    // On a screen, as the first row of a channel page shows it.
    auto window = platform::Window::create();
    window->makeKeyAndVisible();
    carousel->setFrame({0, 64, window->bounds().width(), 200});
    window->addSubview(carousel);
    window->layoutIfNeeded();

    auto strip = std::dynamic_pointer_cast<platform::ScrollView>(idIn(*carousel, "topImgStrip"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->contentSize().width, strip->bounds().width());
    EXPECT_EQ(strip->contentOffset().x, 0);
    EXPECT_TRUE(labelIn(*carousel, "唯一"));
    std::vector<int> dots;
    for (auto& shown : platform::Inspector::findAll<platform::PageControl>())
        if (shown->isDescendantOfView(carousel.get())) dots.push_back(shown->numberOfPages());
    EXPECT_EQ(dots, std::vector<int>{1});
}

TEST_F(NewsRowsTest, ACarouselTapOpensItsItemWithoutAReadMark) {
    rig.showNews();
    auto carousel = std::dynamic_pointer_cast<TopImgCell>(rig.table(0)->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carousel->gestureRecognizers().size(), 1u);
    rig.app.advanceHalfSecond(); // the first load's busy overlay fades; until then it takes the taps
    ASSERT_TRUE(platform::Inspector::tap(carousel));
    rig.app.advanceHalfSecond();
    auto page = std::dynamic_pointer_cast<WebViewController>(rig.app.nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, rig.app.peer.webBaseUrl() + "/pages/news/10231.html");
    EXPECT_FALSE(NewsController::isRead("10231"));
}

TEST_F(NewsRowsTest, ALaunchPushOpensItsContentOnce) {
    struct Case {
        json aps;
        std::string scene;
        std::string key, value;
    } cases[] = {
        // A link that is no web page opens nothing; no address opens the browser on an empty page.
        {{{"detailType", "3"}, {"url", "file:///etc/passwd"}}, "", "", ""},
        {{{"detailType", "3"}, {"url", ""}}, "webViewController", "url", ""},
        {{{"detailType", "0"}, {"url", "http://n/1"}}, "webViewController", "url", "http://n/1"},
        {{{"detailType", "1"}, {"id", "20015"}}, "pictureListController", "favorInfo.subType", "1"},
        {{{"detailType", "2"}, {"id", "30001"}}, "specialController", "newsId", "30001"},
        {{{"detailType", "5"}, {"id", "1"}}, "", "", ""},
    };
    for (auto& c : cases) {
        rig.app.delegate->pushDict = {{"aps", c.aps}};
        rig.showNews();
        auto top = rig.app.nav->topViewController();
        if (c.scene.empty()) {
            EXPECT_EQ(top, rig.news) << c.aps.dump();
        } else if (c.scene == "webViewController") {
            auto browser = std::dynamic_pointer_cast<WebViewController>(top);
            ASSERT_TRUE(browser) << c.aps.dump();
            EXPECT_EQ(browser->url, c.value);
        } else {
            EXPECT_EQ(top->sceneIdentifier(), c.scene) << c.aps.dump();
            EXPECT_EQ(handedOver(top, c.key), c.value);
        }
        EXPECT_TRUE(rig.app.delegate->pushDict.is_null());
    }
}

} // namespace
} // namespace veltrox::test

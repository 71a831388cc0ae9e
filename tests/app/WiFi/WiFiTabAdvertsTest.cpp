// The Wi-Fi tab's own advert places (the top banner's close, the extension pop-up's picture) and a
// tab discarded while its portal log-on blocks.
#include "tests/app/WiFi/WiFiTabFixture.h"

#include "Model/AdvertInfo.h"
#include "WiFi/ContinueAdView.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WebViewController.h"
#include "app/AppDelegate.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenPixels.h"

#include <cmath>
#include <functional>

namespace veltrox::test {
namespace {

// A slot of picture creatives, one per page address ("" for a creative without a page), shown in
// that order.
std::shared_ptr<AdvertInfo> pictureSlot(const std::string& adId, const std::vector<std::string>& pages) {
    auto info = std::make_shared<AdvertInfo>();
    info->adId = adId;
    info->index = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string n = std::to_string(i);
        info->planArray.push_back(n);
        info->type.push_back("0");
        info->adUrl.push_back("http://127.0.0.1:9/" + adId + "-" + n + ".png");
        info->jumpUrl.push_back(pages[i]);
        info->advId.push_back(adId + "-" + n);
        info->title.push_back("广告" + n);
    }
    return info;
}

class WiFiTabAdverts : public testing::Test {
protected:
    WiFiTab wifi;
    AppHarness& app = wifi.app;
    void SetUp() override {
        wifi.setHotspot(true);
        ASSERT_TRUE(wifi.showTab());
        // The slots asked for at launch and by the news tab's first page come first; the test's
        // own replace them.
        ASSERT_TRUE(wifi.waitForReplies("IF00051005", 2));
        app.delegate()->advertList = std::make_shared<AdvertList>();
    }
    // Hides and shows the tab again, which fills the banners.
    void showAgain() {
        wifi.tabBar()->userSelectedIndex(1);
        wifi.tabBar()->userSelectedIndex(0);
        app.advance(0.5);
    }
    AdvertList& slots() { return *app.delegate()->advertList; }
};

TEST_F(WiFiTabAdverts, TheTopBannersCloseSlidesItAwayForTheLifeOfTheTab) {
    platform::Screen::main().setSize({375, 667}, 2);
    slots().ad0002 = pictureSlot("ad0002", {"", ""});
    slots().ad0003 = pictureSlot("ad0003", {"", ""});
    showAgain();
    EXPECT_EQ(statistic("advView", "ad0002-0"), 1);
    auto top = shown("topAdView"), body = shown("wifiBody");
    ASSERT_TRUE(top && body);
    const auto banner = top->frame();
    ASSERT_EQ(body->frame().y(), 20 + banner.height()); // the page body right under the banner

    // The close button lies over the banner's own tap.
    ASSERT_TRUE(platform::Inspector::tapAt({banner.maxX() - 18, banner.y() + 18}));
    EXPECT_EQ(top->frame(), (platform::Rect{0, -banner.height(), banner.width(), banner.height()}));
    app.advance(0.29);
    EXPECT_FALSE(top->isHidden());
    EXPECT_EQ(body->frame().y(), 20 + banner.height());
    app.advance(0.01); // the banner is out of sight: the page body moves up
    EXPECT_FALSE(shown("topAdView"));
    EXPECT_EQ(body->frame().y(), 20);
    app.advance(0.5);

    // Shown again: the bottom banner is taken and counted, the top one no more.
    showAgain();
    EXPECT_EQ(statistic("advView", "ad0002-1"), 0);
    EXPECT_EQ(statistic("advView", "ad0003-1"), 1);
    EXPECT_EQ(slots().ad0002->index, 1);
    EXPECT_EQ(body->frame().y(), 20);
    EXPECT_FALSE(shown("topAdView"));
}

TEST_F(WiFiTabAdverts, ThePopUpIsTitledByItsAdvertWhenTheCreativeHasATitle) {
    struct Case {
        const char* name;
        std::function<void(AdvertInfo&)> change;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"titled creative", [](AdvertInfo&) {}, "广告0"},
        {"no slot", nullptr, "“Veltrox”温馨提示"},
        {"no plan", [](AdvertInfo& a) { a.index = -1; }, "“Veltrox”温馨提示"},
        {"no title at the position", [](AdvertInfo& a) { a.title.clear(); }, "“Veltrox”温馨提示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots().ad0004 = nullptr;
        if (c.change) {
            slots().ad0004 = pictureSlot("ad0004", {""});
            c.change(*slots().ad0004);
        }
        wifi.grant("301");
        app.advance(1.0); // 300 left: the pop-up is up
        ASSERT_TRUE(platform::Inspector::find<ContinueAdView>());
        EXPECT_TRUE(app.screenShows(c.title));
        EXPECT_TRUE(app.screenShows("继续免费上网5分钟"));
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("continueAdClose")));
    }
}

// The pop-up's picture (the advert's, or the default one without an advert) is masked to its top
// corners and the text's white background to its bottom corners: the pop-up's four outer corners
// show what lies behind it, and where picture and text meet the corners stay square.
TEST_F(WiFiTabAdverts, ThePopUpIsRoundedOnlyAtItsOuterCorners) {
    for (bool advert : {false, true}) {
        SCOPED_TRACE(advert ? "the advert's picture" : "the default picture");
        slots().ad0004 = nullptr;
        if (advert) {
            slots().ad0004 = pictureSlot("ad0004", {""});
            slots().ad0004->adUrl = {app.peer().webBaseUrl() + "/images/extend_offer.jpg"};
        }
        wifi.grant("301");
        app.advance(1.0); // 300 left: the pop-up is up
        auto popup = platform::Inspector::find<ContinueAdView>();
        ASSERT_TRUE(popup);
        const auto picture = advert ? popup->adImg : popup->defaultAD;
        ASSERT_TRUE(app.runUntil([&] { return picture->image() != nullptr; }));

        const platform::test::ScreenPixels screen;
        ASSERT_TRUE(screen.image());
        auto window = popup->window();
        ASSERT_TRUE(window);
        const auto behind = platform::ViewRenderer::renderWithout(
            *window, [&](const platform::View& view) { return &view == popup.get(); });
        const auto alone = platform::ViewRenderer::render(*picture);
        const platform::Rect f = popup->convertRect_toView(popup->bounds(), nullptr);
        const double pictureFoot = picture->frame().maxY();
        const auto colourAt = [](const platform::Image& image, double x, double y) {
            return image.pixelAt(int(x), int(y));
        };
        const auto same = [](platform::Color a, platform::Color b) {
            return std::abs(a.red - b.red) < 0.03 && std::abs(a.green - b.green) < 0.03 &&
                   std::abs(a.blue - b.blue) < 0.03;
        };
        // One point inside each corner, left and right.
        for (double x : {f.minX() + 1, f.maxX() - 2}) {
            for (double y : {f.minY() + 1, f.maxY() - 2})
                EXPECT_TRUE(same(colourAt(*screen.image(), x, y), colourAt(*behind, x, y)))
                    << "rounded outer corner at " << x << ", " << y;
            const double inPicture = x - f.minX();
            const platform::Color pictured = colourAt(*alone, inPicture, pictureFoot - 2);
            EXPECT_GT(pictured.alpha, 0.99) << "the picture's own foot corner is square";
            EXPECT_TRUE(same(colourAt(*screen.image(), x, f.minY() + pictureFoot - 2), pictured))
                << "square picture corner at " << x;
            EXPECT_TRUE(
                same(colourAt(*screen.image(), x, f.minY() + pictureFoot + 1), platform::Color::white()))
                << "square corner of the text's background at " << x;
        }
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("continueAdClose")));
    }
}

TEST_F(WiFiTabAdverts, ThePopUpsPictureOpensItsPageOnlyWhenItHasOne) {
    const std::string page = app.peer().webBaseUrl() + "/pages/ad/ad0004-1.html";
    slots().ad0004 = pictureSlot("ad0004", {page, ""});
    wifi.grant("301");
    app.advance(1.0); // 300 left: the pop-up is up
    ASSERT_TRUE(platform::Inspector::find<ContinueAdView>());
    EXPECT_EQ(statistic("advView", "ad0004-0"), 1);
    auto picture = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("continueAdTap"));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(platform::Inspector::tap(picture));
    auto nav = wifi.tab->navigationController();
    auto browser = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->url, page);
    EXPECT_EQ(browser->favorInfo()->fId, "ad0004-0");
    EXPECT_EQ(statistic("advClick", "ad0004-0"), 1);
    EXPECT_TRUE(picture->isEnabled());
    // The pop-up stays over the page; its close button, in the picture's corner, only closes it.
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("continueAdClose")));
    EXPECT_FALSE(platform::Inspector::find<ContinueAdView>());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(statistic("advClick", "ad0004-0"), 1);
    nav->popViewControllerAnimated(false);
    app.advance(0.5);

    // The next grant's pop-up shows the next creative, which has no page: its picture opens nothing
    // and counts no click.
    wifi.grant("301");
    app.advance(1.0);
    ASSERT_TRUE(platform::Inspector::find<ContinueAdView>());
    EXPECT_EQ(statistic("advView", "ad0004-1"), 1);
    picture = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("continueAdTap"));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(platform::Inspector::tap(picture));
    EXPECT_TRUE(platform::Inspector::find<ContinueAdView>());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(statistic("advClick", "ad0004-1"), 0);
    EXPECT_TRUE(picture->isEnabled());
}

// A "详细了解" address that is no web page (an app's own link, as the peer's adverts carry) opens
// nothing: the pre-roll is not halted for a page that never comes, it counts on and ends as usual.
TEST_F(WiFiTabAdverts, APreRollWhosePageIsNoWebPagePlaysOn) {
    for (bool extension : {false, true}) {
        SCOPED_TRACE(extension ? "extension" : "log-on");
        app.peer().setAdmitted(true);
        if (extension) {
            slots().ad0005 = pictureSlot("ad0005", {"appList/12"});
            wifi.grant("302");
            app.advance(2.0); // 300 left: the pop-up, closed
            ASSERT_TRUE(app.tapId("continueAdClose"));
            ASSERT_TRUE(app.tapId("continueBtn"));
        } else {
            slots().ad0009 = pictureSlot("ad0009", {"appList/12"});
            ASSERT_TRUE(app.tapId("wifiBtn"));
        }
        const size_t grants = app.peer().requests("IF00161002").size();
        app.advance(2.0);
        ASSERT_EQ(textOf("advertCountdown"), "4");
        ASSERT_TRUE(app.tapId("advertLearnMore"));
        EXPECT_EQ(wifi.tab->navigationController()->viewControllers().size(), 1u);
        EXPECT_TRUE(app.delegate()->isPlay);
        EXPECT_EQ(platform::Window::keyWindow()->subviews().back(),
                  platform::Inspector::findId("advertImage"));
        app.advance(1.0);
        EXPECT_EQ(textOf("advertCountdown"), "3");
        EXPECT_EQ(statistic("advClick", extension ? "ad0005-0" : "ad0009-0"), 0);
        app.advance(4.0); // down to 0; the seventh tick takes the advert away
        EXPECT_FALSE(shown("advertImage"));
        if (extension) {
            ASSERT_TRUE(wifi.waitForReplies("IF00161002", grants + 1));
            EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "1");
        } else {
            EXPECT_EQ(textOf("wifiKey"), "轨道免费网络连接中");
            // The probe finds the phone through: the grant one second later.
            ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
            app.advance(1.0);
            ASSERT_TRUE(wifi.waitForReplies("IF00161002", grants + 1));
        }
        app.advance(1.0);
        EXPECT_TRUE(shown("wifiRing"));
    }
}

// Under the address sanitizer: nothing of the probe, its retries or its failure reaches a tab that a
// log-off discarded, whether the probe waits for its answer or sleeps before the next attempt.
TEST_F(WiFiTabAdverts, ATabDiscardedByALogOffWhileTheProbeBlocksHearsNothing) {
    for (bool inRequest : {false, true}) {
        SCOPED_TRACE(inRequest ? "in the request" : "in the pause");
        app.peer().clearScripts();
        app.peer().script("/portal/probe", peer::Script::rawBody("").always());
        if (inRequest) app.peer().hold("/portal/probe");
        ASSERT_TRUE(wifi.showTab());
        const int hits = app.peer().hits("/portal/probe");
        ASSERT_TRUE(app.tapId("wifiBtn"));
        app.advance(7.0); // the log-on advert; then the probe
        // The first request has reached the peer: it is held there until the tab has gone, or it is
        // answered at once and the probe sleeps before its next attempt.
        ASSERT_TRUE(app.runUntil([&] { return app.peer().hits("/portal/probe") - hits == 1; }));
        if (inRequest) {
            ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; }));
        } else {
            ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
        }

        std::weak_ptr<WiFiController> weak = wifi.tab;
        wifi.tab.reset();
        app.delegate()->window()->setRootViewController(
            platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon"));
        app.advance(0.5);
        ASSERT_TRUE(weak.expired());
        app.peer().release("/portal/probe");

        for (int i = 0; i < 40 && PortalLogon::runningProbes() > 0; ++i) {
            app.advance(5.0);
            // The probe thread goes on in real time: until it sleeps again or has ended.
            app.runUntil(
                [&] { return app.env().clock().sleepingThreads() > 0 || PortalLogon::runningProbes() == 0; });
        }
        // A woken thread may not have run yet on a loaded machine: its end is waited for.
        EXPECT_TRUE(app.runUntil([] { return PortalLogon::runningProbes() == 0; }));
        app.runUntilAtRest();
        EXPECT_EQ(app.peer().hits("/portal/probe") - hits, 1); // no attempt after the tab went
        EXPECT_FALSE(wifi.shows(PortalLogon::kFailureToast));
        EXPECT_TRUE(app.peer().requests("IF00161002").empty());
    }
}

} // namespace
} // namespace veltrox::test

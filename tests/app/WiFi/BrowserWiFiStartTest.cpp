#include "BrowserFixture.h"

#include "Model/AdvertInfo.h"
#include "Model/AdvertList.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WebWiFiLogon.h"
#include "WiFi/WebWiFiView.h"
#include "WiFi/WiFiController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// The browser's start of the free Wi-Fi on the operator's hotspot, against the peer's captive portal.
class BrowserWiFiStart : public BrowserFixture {
protected:
    BrowserWiFiStart() {
        app.storeSession();
        defaults().setString("SSID", "Veltrox");
        // The launch's advert slots first, then a slot of our own.
        app.waitForRequests("IF00051005");
        app.settle();
        app.delegate()->advertList = std::make_shared<AdvertList>();
        app.delegate()->advertList->ad0009 = slot(0);
    }

    std::shared_ptr<AdvertInfo> slot(int32_t index) {
        auto slot = std::make_shared<AdvertInfo>();
        slot->adId = "ad0009";
        slot->type = {"0"};
        slot->adUrl = {page("/images/preroll_1.jpg")};
        slot->jumpUrl = {page("/pages/ad/ad0009-1.html")};
        slot->advId = {"A0009001"};
        slot->title = {"轨道交通一卡通充值优惠"};
        slot->planArray = {"0"};
        slot->index = index;
        return slot;
    }

    // Opens the browser on `path`, which ends on the home page: the overlay slides in.
    // The overlay and its start button are taken off the screen as it shows; they stay the same
    // views while the advert covers them.
    void openOverlay(const std::string& path) {
        push(page(path));
        // The overlay hides the bar as it starts to slide in from under the screen.
        ASSERT_TRUE(waitFor([&] { return stack()->isNavigationBarHidden(); })) << path;
        app.advance(0.5);
        overlay = shownId("webWiFiView");
        start = shownId<platform::Button>("webWiFiStart");
        ASSERT_TRUE(overlay && start);
    }
    std::shared_ptr<platform::Button> startButton() const { return start; }
    bool tapStart() { return platform::Inspector::tap(platform::Inspector::findId("webWiFiStart")); }
    // Moves virtual time on whenever the log-on waits on it (the probe's pauses, the grant's second)
    // until the start is over.
    bool runUntilEnded() {
        auto logon = browser->webWiFiLogon();
        return app.runUntil([&] {
            if (!logon->isRunning()) return true;
            auto portal = logon->portalLogon();
            if (app.env().clock().sleepingThreads() > 0 ||
                (portal && portal->state() == PortalLogon::State::Granting))
                app.advance(1.0);
            return false;
        });
    }
    std::shared_ptr<platform::View> overlay;
    std::shared_ptr<platform::Button> start;
    static bool advertOnWindow() { return platform::Inspector::findId("advertImage") != nullptr; }
    // The advert's countdown as the screen shows it.
    static std::string countdownShown() {
        auto label =
            std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId("advertCountdown"));
        return label ? label->text() : "<not shown>";
    }
    std::shared_ptr<WiFiController> showWiFiTab() {
        auto bar = std::dynamic_pointer_cast<platform::TabBarController>(
            platform::Window::keyWindow()->rootViewController());
        bar->setSelectedIndex(0);
        auto navigation =
            std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController());
        return std::dynamic_pointer_cast<WiFiController>(navigation->viewControllers().front());
    }
};

TEST_F(BrowserWiFiStart, ThePortalPageLeadsToTheGrantAndTheWiFiTabTakesItOver) {
    openOverlay("/Veltrox/online/station.html");
    const std::string wanted = page("/Veltrox/online/station.html") + "?userAccount=100001";
    // The overlay slides in as the redirect to the home page is refused; the page to return to is
    // taken when the engine then reports the load cut short, a moment later.
    EXPECT_TRUE(waitFor([&] { return browser->chrome().webUrl() == wanted; })) << browser->chrome().webUrl();
    EXPECT_EQ(app.peer().hits("/Veltrox/online/station.html"), 1);
    ASSERT_TRUE(tapStart());
    EXPECT_FALSE(startButton()->isEnabled());
    auto logon = browser->webWiFiLogon();
    auto preroll = logon->preroll();
    ASSERT_TRUE(preroll && advertOnWindow());
    EXPECT_EQ(countdownShown(), "6");
    EXPECT_EQ(counter("advView"), "A0009001:1");

    // The advert's page halts the countdown; back in this browser the advert comes to the front again.
    app.advance(2.0);
    ASSERT_TRUE(platform::Inspector::tap(preroll->learnMoreButton()));
    auto page0009 = std::dynamic_pointer_cast<WebViewController>(top());
    ASSERT_TRUE(page0009 && page0009 != browser);
    EXPECT_EQ(page0009->url, page("/pages/ad/ad0009-1.html"));
    EXPECT_EQ(page0009->favorInfo()->fId, "A0009001");
    EXPECT_FALSE(stack()->isNavigationBarHidden());
    app.advance(10.0);
    EXPECT_EQ(preroll->playIndex(), 4);
    ASSERT_TRUE(app.tapId("webBack"));
    app.advance(1.0);
    ASSERT_EQ(top(), browser);
    page0009.reset();
    EXPECT_EQ(platform::Window::keyWindow()->subviews().back(), preroll->advertView());
    EXPECT_EQ(preroll->playIndex(), 3);

    app.advance(3.0);
    EXPECT_EQ(countdownShown(), "0");
    EXPECT_FALSE(logon->portalLogon());
    app.advance(1.0); // the seventh tick
    EXPECT_EQ(preroll->caption()->text(), WebWiFiLogon::kConnecting);
    EXPECT_EQ(countdownShown(), "");
    ASSERT_TRUE(logon->activity() && logon->activity()->isAnimating());
    EXPECT_EQ(logon->activity()->superview(), preroll->advertView());

    // The portal page shows in the browser itself; its hidden values ask for the grant "0" a second later.
    ASSERT_TRUE(waitFor([&] { return logon->portalLogon()->state() == PortalLogon::State::Granting; }));
    EXPECT_EQ(shownAddress(), app.peer().portalPageUrl());
    EXPECT_EQ(browser->chrome().webUrl(), wanted) << "a portal page is no page to return to";
    EXPECT_EQ(app.delegate()->nasIp, "10.254.12.1");
    app.advance(0.9);
    app.settle();
    EXPECT_TRUE(app.peer().requests("IF00161002").empty());
    app.advance(0.1);
    ASSERT_TRUE(app.waitForRequests("IF00161002"));
    EXPECT_EQ(app.peer().requests("IF00161002")[0].body["type"], "0");
    ASSERT_TRUE(waitFor([&] { return !logon->isRunning(); }));
    const double grantedAt = platform::RunLoop::main().now();

    for (const char* key : {"wifiTimeSum", "backTime", "userWiFiTime"})
        EXPECT_EQ(defaults().stringForKey(key), "1800") << key;
    EXPECT_EQ(defaults().dateForKey("wifiTime"), grantedAt);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
    EXPECT_EQ(defaults().stringForKey("canRemind"), "1");
    EXPECT_EQ(preroll->caption()->text(), WebWiFiLogon::kConnected);
    EXPECT_FALSE(logon->activity()->isAnimating());
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_FALSE(stack()->isNavigationBarHidden());
    EXPECT_LT(overlay->frame().minY(), 0) << "the overlay slides away";
    // The page the portal held back opens now.
    ASSERT_TRUE(waitFor([&] { return app.peer().hits("/Veltrox/online/station.html") == 2; }));
    ASSERT_TRUE(waitForPage(wanted));
    EXPECT_EQ(run("document.title"), "车站服务 实时到站");
    app.advance(0.4);
    EXPECT_TRUE(advertOnWindow());
    app.advance(0.1);
    EXPECT_FALSE(advertOnWindow());

    // The Wi-Fi tab counts the stored grant down the next time it shows.
    app.advance(60.0);
    auto tab = showWiFiTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->session().state().remaining, 1739);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "0");
    app.advance(1.0);
    EXPECT_EQ(tab->session().state().remaining, 1738);
}

// An advert whose "详细了解" address is no web page opens nothing: its countdown goes on and the
// log-on follows as usual, the bar still hidden behind the overlay.
TEST_F(BrowserWiFiStart, AnAdvertWhosePageIsNoWebPagePlaysOn) {
    app.delegate()->advertList->ad0009->jumpUrl = {"appList/12"};
    app.peer().setAdmitted(true);
    openOverlay("/Veltrox/home.html");
    ASSERT_TRUE(tapStart());
    app.advance(2.0);
    ASSERT_EQ(countdownShown(), "4");
    ASSERT_TRUE(app.tapId("advertLearnMore"));
    EXPECT_EQ(top(), browser);
    EXPECT_TRUE(stack()->isNavigationBarHidden());
    EXPECT_TRUE(app.delegate()->isPlay);
    EXPECT_EQ(platform::Window::keyWindow()->subviews().back(), platform::Inspector::findId("advertImage"));
    app.advance(1.0);
    EXPECT_EQ(countdownShown(), "3");
    EXPECT_EQ(counter("advClick"), "");
    app.advance(4.0);
    EXPECT_EQ(browser->webWiFiLogon()->preroll()->caption()->text(), WebWiFiLogon::kConnecting);
    ASSERT_TRUE(runUntilEnded());
    ASSERT_EQ(app.peer().requests("IF00161002").size(), 1u);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
}

TEST_F(BrowserWiFiStart, APhoneAlreadyThroughThePortalIsGrantedWithoutAPage) {
    app.delegate()->advertList->ad0009 = nullptr;
    app.peer().setAdmitted(true);
    openOverlay("/Veltrox/home.html");
    const std::string shown = shownAddress();
    ASSERT_TRUE(tapStart());
    auto preroll = browser->webWiFiLogon()->preroll();
    ASSERT_TRUE(preroll && !preroll->learnMoreButton()) << "the built-in picture, without a page";
    app.advance(7.0);
    EXPECT_EQ(preroll->caption()->text(), WebWiFiLogon::kConnecting);
    ASSERT_TRUE(runUntilEnded());
    ASSERT_EQ(app.peer().requests("IF00161002").size(), 1u);
    EXPECT_EQ(app.peer().requests("IF00161002")[0].body["type"], "2");
    EXPECT_EQ(app.peer().hits("/smp/login.html"), 0);
    EXPECT_EQ(counter("advView"), "") << "the built-in picture counts nothing";
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
    EXPECT_EQ(shownAddress().rfind(shown, 0), 0u);
}

TEST_F(BrowserWiFiStart, EveryOtherEndingPutsTheOverlayBackToIdle) {
    openOverlay("/Veltrox/home.html");

    // Off the hotspot nothing starts and the button stays usable.
    defaults().setString("SSID", "");
    ASSERT_TRUE(tapStart());
    EXPECT_FALSE(browser->webWiFiLogon()->preroll());
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_FALSE(toasted(PortalLogon::kFailureToast));
    defaults().setString("SSID", "pmxtest");

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string toast = PortalLogon::kFailureToast;
        bool advert = true; // an advert plays before the ending
    };
    const std::string offPortal =
        "<script>top.self.location.href='" + page("/Veltrox/news-10232.html") + "'</script>\r\n";
    const Case cases[] = {
        {"nothing to show", [&] { app.delegate()->advertList->ad0009 = slot(-1); },
         PortalLogon::kFailureToast, false},
        {"the probe fails three times",
         [&] { app.peer().script("/portal/probe", peer::Script::rawBody("").always()); }},
        {"a portal page without its values",
         [&] {
             app.peer().script("/smp/login.html",
                               peer::Script::rawBody("<html><body><form><input type=\"hidden\" name=\"mac\" "
                                                     "value=\"3c970e4a6b1f\"></form></body></html>"));
         }},
        {"a redirect off the portal server",
         [&] { app.peer().script("/portal/probe", peer::Script::rawBody(offPortal)); }},
        {"the hotspot left during the advert", [&] {}},
        {"the grant refused",
         [&] { app.peer().script("IF00161002", peer::Script::rejection("1", "今日免费时长已用完")); },
         "今日免费时长已用完"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.peer().clearScripts();
        app.delegate()->advertList->ad0009 = slot(0);
        c.arrange();
        const size_t grants = app.peer().requests("IF00161002").size();
        ASSERT_TRUE(tapStart());
        auto logon = browser->webWiFiLogon();
        if (c.advert) {
            EXPECT_TRUE(advertOnWindow());
            if (std::string(c.name) == "the hotspot left during the advert") defaults().setString("SSID", "");
            app.advance(7.0);
            ASSERT_TRUE(runUntilEnded());
        }
        EXPECT_FALSE(logon->isRunning());
        EXPECT_TRUE(toasted(c.toast));
        EXPECT_FALSE(advertOnWindow());
        EXPECT_TRUE(startButton()->isEnabled());
        EXPECT_EQ(overlay->frame().minY(), 0) << "the overlay stays";
        EXPECT_EQ(defaults().stringForKey("fromWebWifi"), std::nullopt);
        const bool asked = std::string(c.name) == "the grant refused";
        EXPECT_EQ(app.peer().requests("IF00161002").size(), grants + (asked ? 1 : 0));
        defaults().setString("SSID", "pmxtest");
        app.advance(3.0); // the toast goes
    }
}

} // namespace
} // namespace veltrox::test

#include "BrowserRig.h"

#include "Model/AdvertInfo.h"
#include "Model/AdvertList.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WebWiFiLogon.h"
#include "WiFi/WebWiFiView.h"
#include "WiFi/WiFiController.h"

#include "platform/foundation/PendingWork.h"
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
class BrowserWiFiStart : public testing::Test {
protected:
    BrowserWiFiStart() {
        rig.app.storeSession();
        defaults().setString("SSID", "Veltrox");
        // The launch's advert slots first, then a slot of our own.
        rig.app.waitForRequests("IF00051005");
        rig.app.runUntilAtRest();
        rig.app.delegate()->advertList = std::make_shared<AdvertList>();
        rig.app.delegate()->advertList->ad0009 = slot(0);
    }

    std::shared_ptr<AdvertInfo> slot(int32_t index) {
        auto slot = std::make_shared<AdvertInfo>();
        slot->adId = "ad0009";
        slot->type = {"0"};
        slot->adUrl = {rig.page("/images/preroll_1.jpg")};
        slot->jumpUrl = {rig.page("/pages/ad/ad0009-1.html")};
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
        rig.push(rig.page(path));
        // The overlay hides the bar as it starts to slide in from under the screen.
        ASSERT_TRUE(rig.waitFor([&] { return rig.stack()->isNavigationBarHidden(); })) << path;
        rig.app.advance(0.5);
        overlay = rig.shownId("webWiFiView");
        start = rig.shownId<platform::Button>("webWiFiStart");
        ASSERT_TRUE(overlay && start);
    }
    std::shared_ptr<platform::Button> startButton() const { return start; }
    bool tapStart() { return platform::Inspector::tap(platform::Inspector::findId("webWiFiStart")); }
    // Whether the start is over as the overlay shows it: its start button takes taps again.
    bool startEnded() const { return start->isEnabled(); }
    // Moves virtual time on whenever the log-on waits on it (the probe's pauses, the grant's second:
    // nothing else is under way) until the start is over.
    bool runUntilEnded() {
        return rig.app.runUntil([&] {
            if (startEnded()) return true;
            auto& loop = platform::RunLoop::main();
            if (rig.app.env().clock().sleepingThreads() > 0 ||
                (platform::PendingWork::count() == 0 && loop.pendingTaskCount() == 0))
                rig.app.advance(1.0);
            return false;
        });
    }
    std::shared_ptr<platform::View> overlay;
    std::shared_ptr<platform::Button> start;
    static bool advertOnWindow() { return platform::Inspector::findId("advertImage") != nullptr; }
    // The wheel that turns on the advert beside its caption while the log-on runs, nullptr while
    // none shows.
    static std::shared_ptr<platform::ActivityIndicator> captionWheel() {
        auto advert = platform::Inspector::findId("advertImage");
        for (const auto& view : platform::Inspector::visibleViews())
            if (auto wheel = std::dynamic_pointer_cast<platform::ActivityIndicator>(view);
                wheel && advert && wheel->superview() == advert)
                return wheel;
        return nullptr;
    }
    // Whether the advert's caption reads `text`.
    bool captionShows(const char* text) const { return rig.app.screenShows(text); }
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
    BrowserRig rig;
};

TEST_F(BrowserWiFiStart, ThePortalPageLeadsToTheGrantAndTheWiFiTabTakesItOver) {
    openOverlay("/Veltrox/online/station.html");
    const std::string wanted = rig.page("/Veltrox/online/station.html") + "?userAccount=100001";
    // The overlay slides in as the redirect to the home page is refused; the page to return to is
    // taken when the engine then reports the load cut short, a moment later (the grant opens it
    // again, below).
    EXPECT_TRUE(rig.waitFor([&] { return !rig.web->isLoading(); }));
    EXPECT_EQ(rig.app.peer().hits("/Veltrox/online/station.html"), 1);
    ASSERT_TRUE(tapStart());
    EXPECT_FALSE(startButton()->isEnabled());
    ASSERT_TRUE(advertOnWindow());
    EXPECT_EQ(countdownShown(), "6");
    EXPECT_EQ(rig.counter("advView"), "A0009001:1");

    // The advert's page halts the countdown; back in this browser the advert comes to the front again.
    rig.app.advance(2.0);
    ASSERT_TRUE(rig.app.tapId("advertLearnMore"));
    auto page0009 = std::dynamic_pointer_cast<WebViewController>(rig.top());
    ASSERT_TRUE(page0009 && page0009 != rig.browser);
    EXPECT_EQ(page0009->url, rig.page("/pages/ad/ad0009-1.html"));
    EXPECT_EQ(page0009->favorInfo()->fId, "A0009001");
    EXPECT_FALSE(rig.stack()->isNavigationBarHidden());
    rig.app.advance(10.0);
    ASSERT_TRUE(rig.app.tapId("webBack"));
    rig.app.advance(0.5);
    ASSERT_EQ(rig.top(), rig.browser);
    page0009.reset();
    EXPECT_EQ(platform::Window::keyWindow()->subviews().back(), platform::Inspector::findId("advertImage"));
    EXPECT_EQ(countdownShown(), "4") << "ten seconds on the advert's page counted nothing";
    rig.app.advance(0.5);
    EXPECT_EQ(countdownShown(), "3");

    rig.app.advance(3.0);
    EXPECT_EQ(countdownShown(), "0");
    EXPECT_EQ(rig.app.peer().hits("/portal/probe"), 0) << "no log-on before the advert's end";
    rig.app.advance(1.0); // the seventh tick
    EXPECT_TRUE(captionShows(WebWiFiLogon::kConnecting));
    EXPECT_EQ(countdownShown(), "");
    ASSERT_TRUE(captionWheel() && captionWheel()->isAnimating()) << "on the advert";

    // The portal page shows in the browser itself; its hidden values ask for the grant "0" a second
    // after it has loaded.
    ASSERT_TRUE(rig.waitForPage(rig.app.peer().portalPageUrl()));
    EXPECT_EQ(rig.shownAddress(), rig.app.peer().portalPageUrl());
    EXPECT_EQ(rig.app.delegate()->nasIp, "10.254.12.1");
    rig.app.advance(0.9);
    rig.app.runUntilAtRest();
    EXPECT_TRUE(rig.app.peer().requests("IF00161002").empty());
    rig.app.advance(0.1);
    ASSERT_TRUE(rig.app.waitForRequests("IF00161002"));
    EXPECT_EQ(rig.app.peer().requests("IF00161002")[0].body["type"], "0");
    ASSERT_TRUE(rig.waitFor([&] { return startEnded(); }));
    const double grantedAt = platform::RunLoop::main().now();

    for (const char* key : {"wifiTimeSum", "backTime", "userWiFiTime"})
        EXPECT_EQ(defaults().stringForKey(key), "1800") << key;
    EXPECT_EQ(defaults().dateForKey("wifiTime"), grantedAt);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
    EXPECT_EQ(defaults().stringForKey("canRemind"), "1");
    EXPECT_TRUE(captionShows(WebWiFiLogon::kConnected));
    EXPECT_FALSE(captionWheel()) << "the wheel stops and hides";
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_FALSE(rig.stack()->isNavigationBarHidden());
    EXPECT_LT(overlay->frame().minY(), 0) << "the overlay slides away";
    // The page the portal held back opens now.
    ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().hits("/Veltrox/online/station.html") == 2; }));
    ASSERT_TRUE(rig.waitForPage(wanted)) << "a portal page is no page to return to";
    EXPECT_EQ(rig.run("document.title"), "车站服务 实时到站");
    rig.app.advance(0.4);
    EXPECT_TRUE(advertOnWindow());
    rig.app.advance(0.1);
    EXPECT_FALSE(advertOnWindow());

    // The Wi-Fi tab counts the stored grant down the next time it shows.
    rig.app.advance(60.0);
    auto tab = showWiFiTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->session->state().remaining, 1739);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "0");
    rig.app.advance(1.0);
    EXPECT_EQ(tab->session->state().remaining, 1738);
}

// An advert whose "详细了解" address is no web page opens nothing: its countdown goes on and the
// log-on follows as usual, the bar still hidden behind the overlay.
TEST_F(BrowserWiFiStart, AnAdvertWhosePageIsNoWebPagePlaysOn) {
    rig.app.delegate()->advertList->ad0009->jumpUrl = {"appList/12"};
    rig.app.peer().setAdmitted(true);
    openOverlay("/Veltrox/home.html");
    ASSERT_TRUE(tapStart());
    rig.app.advance(2.0);
    ASSERT_EQ(countdownShown(), "4");
    ASSERT_TRUE(rig.app.tapId("advertLearnMore"));
    EXPECT_EQ(rig.top(), rig.browser);
    EXPECT_TRUE(rig.stack()->isNavigationBarHidden());
    EXPECT_TRUE(rig.app.delegate()->isPlay);
    EXPECT_EQ(platform::Window::keyWindow()->subviews().back(), platform::Inspector::findId("advertImage"));
    rig.app.advance(1.0);
    EXPECT_EQ(countdownShown(), "3");
    EXPECT_EQ(rig.counter("advClick"), "");
    rig.app.advance(4.0);
    EXPECT_TRUE(captionShows(WebWiFiLogon::kConnecting));
    ASSERT_TRUE(runUntilEnded());
    ASSERT_EQ(rig.app.peer().requests("IF00161002").size(), 1u);
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
}

TEST_F(BrowserWiFiStart, APhoneAlreadyThroughThePortalIsGrantedWithoutAPage) {
    rig.app.delegate()->advertList->ad0009 = nullptr;
    rig.app.peer().setAdmitted(true);
    openOverlay("/Veltrox/home.html");
    const std::string shown = rig.shownAddress();
    ASSERT_TRUE(tapStart());
    ASSERT_TRUE(advertOnWindow());
    EXPECT_FALSE(platform::Inspector::findId("advertLearnMore")) << "the built-in picture, without a page";
    rig.app.advance(7.0);
    EXPECT_TRUE(captionShows(WebWiFiLogon::kConnecting));
    ASSERT_TRUE(runUntilEnded());
    ASSERT_EQ(rig.app.peer().requests("IF00161002").size(), 1u);
    EXPECT_EQ(rig.app.peer().requests("IF00161002")[0].body["type"], "2");
    EXPECT_EQ(rig.app.peer().hits("/smp/login.html"), 0);
    EXPECT_EQ(rig.counter("advView"), "") << "the built-in picture counts nothing";
    EXPECT_EQ(defaults().stringForKey("fromWebWifi"), "1");
    EXPECT_EQ(rig.shownAddress().rfind(shown, 0), 0u);
}

TEST_F(BrowserWiFiStart, EveryOtherEndingPutsTheOverlayBackToIdle) {
    openOverlay("/Veltrox/home.html");

    // Off the hotspot nothing starts and the button stays usable.
    defaults().setString("SSID", "");
    ASSERT_TRUE(tapStart());
    EXPECT_FALSE(advertOnWindow());
    EXPECT_TRUE(startButton()->isEnabled());
    EXPECT_FALSE(rig.toasted(PortalLogon::kFailureToast));
    defaults().setString("SSID", "pmxtest");

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string toast = PortalLogon::kFailureToast;
        bool advert = true; // an advert plays before the ending
    };
    const std::string offPortal =
        "<script>top.self.location.href='" + rig.page("/Veltrox/news-10232.html") + "'</script>\r\n";
    const Case cases[] = {
        {"nothing to show", [&] { rig.app.delegate()->advertList->ad0009 = slot(-1); },
         PortalLogon::kFailureToast, false},
        {"the probe fails three times",
         [&] { rig.app.peer().script("/portal/probe", peer::Script::rawBody("").always()); }},
        {"a portal page without its values",
         [&] {
             rig.app.peer().script(
                 "/smp/login.html",
                 peer::Script::rawBody("<html><body><form><input type=\"hidden\" name=\"mac\" "
                                       "value=\"3c970e4a6b1f\"></form></body></html>"));
         }},
        {"a redirect off the portal server",
         [&] { rig.app.peer().script("/portal/probe", peer::Script::rawBody(offPortal)); }},
        {"the hotspot left during the advert", [&] {}},
        {"the grant refused",
         [&] { rig.app.peer().script("IF00161002", peer::Script::rejection("1", "今日免费时长已用完")); },
         "今日免费时长已用完"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.app.peer().clearScripts();
        rig.app.delegate()->advertList->ad0009 = slot(0);
        c.arrange();
        const size_t grants = rig.app.peer().requests("IF00161002").size();
        ASSERT_TRUE(tapStart());
        if (c.advert) {
            EXPECT_TRUE(advertOnWindow());
            if (std::string(c.name) == "the hotspot left during the advert") defaults().setString("SSID", "");
            rig.app.advance(7.0);
            ASSERT_TRUE(runUntilEnded());
        }
        EXPECT_TRUE(rig.toasted(c.toast));
        EXPECT_FALSE(advertOnWindow());
        EXPECT_TRUE(startButton()->isEnabled());
        EXPECT_EQ(overlay->frame().minY(), 0) << "the overlay stays";
        EXPECT_EQ(defaults().stringForKey("fromWebWifi"), std::nullopt);
        const bool asked = std::string(c.name) == "the grant refused";
        EXPECT_EQ(rig.app.peer().requests("IF00161002").size(), grants + (asked ? 1 : 0));
        defaults().setString("SSID", "pmxtest");
        rig.app.advance(3.0); // the toast goes
    }
}

} // namespace
} // namespace veltrox::test

/*
 * Checks what the WiFi tab does when the app leaves the foreground or the phone leaves the
 * hotspot. Coming back, the tab works out the seconds left from the stored grant and the clock,
 * and credits the time away to the day's total. A lost hotspot starts a debounce of a few ticks,
 * and the disconnect notice appears only when that has run out. The tests act through posted
 * notifications, hotspot changes and clock steps, then read the tab's state, the stored defaults
 * and the screen.
 */
#include "tests/app/WiFi/WiFiTabFixture.h"

#include "WiFi/ContinueAdView.h"
#include "WiFi/DisconnectView.h"
#include "WiFi/RemindView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <thread>

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// Posted on the main thread, the tab has handled the notification when this returns, so the tests
// check results on the next line. From another thread the handling waits for the main loop.
void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

// app is a reference into wifi and must stay declared after it, as members are initialised in that
// order.
class WiFiAway : public testing::Test {
protected:
    WiFiTab wifi;
    AppHarness& app = wifi.app;
    void SetUp() override {
        wifi.setHotspot(true);
        ASSERT_TRUE(wifi.showTab());
    }
    // A grant of `granted` seconds stored `elapsed` seconds ago, "backTime" as given.
    void storeGrant(int granted, double elapsed, std::optional<int> backTime) {
        defaults().setString("wifiTimeSum", std::to_string(granted));
        // The start is dated back from the app's clock. A negative elapsed puts it in the future,
        // as if the clock had been set back since the grant.
        defaults().setDate("wifiTime", app.env().now() - elapsed);
        // Without a value the key is removed, because an earlier case or a background notification
        // may have left one.
        if (backTime)
            defaults().setString("backTime", std::to_string(*backTime));
        else
            defaults().removeObject("backTime");
        (void)defaults().synchronize();
    }
    static std::shared_ptr<ContinueAdView> popup() { return platform::Inspector::find<ContinueAdView>(); }
    static std::shared_ptr<DisconnectView> disconnectNotice() {
        return platform::Inspector::find<DisconnectView>();
    }
    static std::shared_ptr<RemindView> reconnectNotice() { return platform::Inspector::find<RemindView>(); }
    bool noHotspotPanel() const { return app.screenShows("未连接轨道免费WiFi"); }
};

TEST_F(WiFiAway, TheForegroundResumesTheGrantAndCreditsTheTimeAway) {
    struct Case {
        double elapsed;
        std::optional<int> backTime;
        int32_t t;
        int64_t credit;
    };
    // The time left is granted minus elapsed, cut to whole seconds and kept between 0 and the
    // grant: 1800 - 1200.5 gives 599. The credit is backTime minus that, never below 0: 1000 - 599
    // = 401, while 1000 - 1800 gives 0.
    const Case cases[] = {
        {1200.5, 1000, 599, 401}, // away from t = 1000 to 10:20:00.5 of a grant made at 10:00:00
        {-600, 1000, 1800, 0},    // the clock was set back: no time passed, none taken from the day
        {100, 0, 1700, 0},        // after a failed log-off "backTime" is 0
        {100, std::nullopt, 1700, 0},
        {2000, 200, 0, 200}, // ran out while away: every second that was left
    };
    for (const auto& c : cases) {
        storeGrant(1800, c.elapsed, c.backTime);
        // The day's total runs on from case to case, so each credit is checked as a difference.
        const auto day = todaySeconds();
        post("foregroundNotification");
        EXPECT_EQ(wifi.state().remaining, c.t) << c.elapsed;
        EXPECT_EQ(todaySeconds() - day, c.credit) << c.elapsed;
        EXPECT_EQ(stored("fromWebWifi"), "0");
        if (c.t > 0) {
            EXPECT_TRUE(wifi.state().ringTurning);
            // Minutes are rounded up: 599 seconds show as 10, 1700 as 29.
            EXPECT_EQ(textOf("wifiTime"), std::to_string((c.t + 59) / 60));
            app.advance(1.0);
            EXPECT_EQ(wifi.state().remaining, c.t - 1);
        } else {
            EXPECT_FALSE(wifi.state().ringTurning);
            EXPECT_EQ(wifi.state().phase, WiFiTabSession::Phase::Idle); // no countdown runs
            auto key = shown<platform::Label>("wifiKey");
            ASSERT_TRUE(key);
            EXPECT_EQ(key->text(), "一键开启免费上网");
            EXPECT_EQ(key->textColor(), platform::Color::rgb(153, 153, 153));
            EXPECT_FALSE(wifi.shows("轨道免费WiFi已断开连接。"));
        }
        // Stops the countdown before the next case. It also writes "backTime", which the next
        // storeGrant replaces.
        post("backgroundNotification");
    }
    // The example's looks: 5 minutes until the extension, 10 left, no pop-up.
    storeGrant(1800, 1200.5, 1000);
    post("foregroundNotification");
    EXPECT_EQ(textOf("wifiTip"), "WiFi已成功连接，5分钟后可续时");
    EXPECT_EQ(textOf("wifiTime"), "10");
    EXPECT_FALSE(popup());
    app.runUntilAtRest();
    // The app is run to rest first, so a request still on its way would have been seen.
    EXPECT_TRUE(app.peer().requests("IF00161002").empty());
}

// Zero, text that is no number and an empty value all count as no grant, so the foreground starts
// no countdown from them.
TEST_F(WiFiAway, NoStoredGrantChangesNothing) {
    for (const char* sum : {"0", "x", ""}) {
        defaults().setString("wifiTimeSum", sum);
        post("foregroundNotification");
        EXPECT_EQ(wifi.state().remaining, 0);
        EXPECT_EQ(wifi.state().phase, WiFiTabSession::Phase::Idle); // no countdown runs
    }
}

// 1800 - 1550 leaves 250 seconds, which the offer rounds up to 5 minutes. Showing the offer uses
// up "canRemind"; off the hotspot the flag stays "1", so the offer can still come later.
TEST_F(WiFiAway, TheForegroundWithLittleLeftOffersTheExtensionOnTheHotspotOnly) {
    for (bool onHotspot : {true, false}) {
        wifi.setHotspot(onHotspot);
        storeGrant(1800, 1550, 1000);
        defaults().setString("canRemind", "1");
        post("foregroundNotification");
        EXPECT_EQ(wifi.state().remaining, 250);
        if (onHotspot) {
            auto offer = popup();
            ASSERT_TRUE(offer);
            ASSERT_TRUE(offer->tipsLabel->attributedText());
            EXPECT_NE(offer->tipsLabel->attributedText()->text.find("还剩5分钟"), std::string::npos);
            EXPECT_EQ(stored("canRemind"), "0");
        } else {
            EXPECT_FALSE(popup());
            EXPECT_EQ(stored("canRemind"), "1");
            EXPECT_TRUE(noHotspotPanel());
        }
        post("backgroundNotification");
    }
}

TEST_F(WiFiAway, TheBackgroundNotesTheSecondsLeftAndStopsCounting) {
    wifi.grant("1800");
    app.advance(10.0);
    post("backgroundNotification");
    // The seconds left, 1800 - 10, are what the next foreground measures the time away against.
    EXPECT_EQ(stored("backTime"), "1790");
    EXPECT_FALSE(wifi.state().ringTurning);
    EXPECT_FALSE(shown("wifiRing"));
    app.advance(5.0); // no countdown runs
    EXPECT_EQ(wifi.state().remaining, 1790);
    EXPECT_EQ(stored("wifiTimeSum"), "1800"); // the stored grant stays
}

TEST_F(WiFiAway, ALossOfTenSecondsShowsTheDisconnectNoticeAtTheSixthTick) {
    wifi.grant("1800");
    // With true as second argument the change is also announced to the tab; the thread test leaves
    // it out and posts the notification itself.
    wifi.setHotspot(false, true);
    EXPECT_EQ(wifi.state().debounceTicks, 5);
    app.advance(5.0);
    EXPECT_EQ(wifi.state().debounceTicks, 0);
    EXPECT_FALSE(noHotspotPanel());
    EXPECT_FALSE(disconnectNotice());
    // Five ticks bring the debounce from 5 to 0 and show nothing; the sixth finds it at 0 and puts
    // up the notice.
    app.advance(1.0);
    auto notice = disconnectNotice();
    EXPECT_TRUE(notice);
    EXPECT_TRUE(noHotspotPanel());
    EXPECT_FALSE(shown("wifiExtension"));
    EXPECT_EQ(wifi.state().remaining, 1794); // the countdown goes on off the hotspot

    app.advance(4.0);
    // Compares the view itself, as a second notice put up in place of the first would look the
    // same on the screen.
    EXPECT_EQ(disconnectNotice().get(), notice.get()); // the debounce has stopped: no notice is put up again
    wifi.setHotspot(true, true);
    EXPECT_FALSE(disconnectNotice());
    ASSERT_TRUE(reconnectNotice());
    EXPECT_TRUE(wifi.shows("网络已连接。"));
    EXPECT_FALSE(noHotspotPanel());
    EXPECT_TRUE(shown("wifiExtension"));
    auto strip = shown("wifiStatusStrip");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->backgroundColor(), platform::Color::rgb(57, 180, 74));
}

TEST_F(WiFiAway, AShortLossShowsNothingAndMutesTheNextReturn) {
    wifi.grant("1800");
    wifi.setHotspot(false, true);
    app.advance(3.0);
    wifi.setHotspot(true, true);
    // Three of the five ticks have run. A return now ends the debounce early, and since no
    // disconnect notice was shown, no reconnect notice answers it.
    EXPECT_EQ(wifi.state().debounceTicks, 2);
    EXPECT_FALSE(reconnectNotice());
    EXPECT_FALSE(disconnectNotice());
    EXPECT_FALSE(noHotspotPanel());
    // Ten seconds are more than the three ticks the notice would still have needed.
    app.advance(10.0);
    // The debounce stopped with the return: its ticks left show nothing later.
    EXPECT_FALSE(disconnectNotice());
    EXPECT_FALSE(noHotspotPanel());
    wifi.setHotspot(true, true); // a later return without a full debounce
    EXPECT_FALSE(reconnectNotice());
}

TEST_F(WiFiAway, ASecondLossRestartsTheDebounceAndLaterOnesDoNothing) {
    wifi.grant("1800");
    wifi.setHotspot(false, true);
    app.advance(3.0);
    wifi.setHotspot(false, true);
    // The second loss sets the 2 ticks left back to 5, so the notice comes six ticks after that
    // loss, not after the first.
    EXPECT_EQ(wifi.state().debounceTicks, 5);
    app.advance(5.0);
    EXPECT_FALSE(disconnectNotice());
    app.advance(1.0);
    ASSERT_TRUE(disconnectNotice());
    ASSERT_TRUE(app.tapId("disconnectClose"));
    // The hotspot has not returned since the notice, so another loss must leave the spent debounce
    // at 0.
    wifi.setHotspot(false, true);
    EXPECT_EQ(wifi.state().debounceTicks, 0);
    app.advance(10.0);
    EXPECT_FALSE(disconnectNotice()); // no debounce runs: the closed notice stays closed
}

TEST_F(WiFiAway, AChangePostedOffTheMainThreadIsHandledOnIt) {
    wifi.grant("1800");
    wifi.setHotspot(false);
    // Joining makes sure the post has happened, so the 0 below shows that the handling is deferred
    // and not that the post is late.
    std::thread([] { post("wifiNotification"); }).join();
    EXPECT_EQ(wifi.state().debounceTicks, 0); // not yet: it waits for the main loop
    ASSERT_TRUE(app.runUntil([&] { return wifi.state().debounceTicks == 5; }));
}

} // namespace
} // namespace veltrox::test

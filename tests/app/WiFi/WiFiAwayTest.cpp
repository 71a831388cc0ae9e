#include "tests/app/WiFi/WiFiTabFixture.h"

#include "WiFi/ContinueAdView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <thread>

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

class WiFiAway : public WiFiTabTest {
protected:
    void SetUp() override {
        setHotspot(true);
        ASSERT_TRUE(showTab());
    }
    // A grant of `granted` seconds stored `elapsed` seconds ago, "backTime" as given.
    void storeGrant(int granted, double elapsed, std::optional<int> backTime) {
        defaults().setString("wifiTimeSum", std::to_string(granted));
        defaults().setDate("wifiTime", app.env().now() - elapsed);
        if (backTime)
            defaults().setString("backTime", std::to_string(*backTime));
        else
            defaults().removeObject("backTime");
        (void)defaults().synchronize();
    }
};

TEST_F(WiFiAway, TheForegroundResumesTheGrantAndCreditsTheTimeAway) {
    struct Case {
        double elapsed;
        std::optional<int> backTime;
        int32_t t;
        int64_t credit;
    };
    const Case cases[] = {
        {1200.5, 1000, 599, 401}, // away from t = 1000 to 10:20:00.5 of a grant made at 10:00:00
        {-600, 1000, 1800, 0},    // the clock was set back: no time passed, none taken from the day
        {100, 0, 1700, 0},        // after a failed log-off "backTime" is 0
        {100, std::nullopt, 1700, 0},
        {2000, 200, 0, 200}, // ran out while away: every second that was left
    };
    for (const auto& c : cases) {
        storeGrant(1800, c.elapsed, c.backTime);
        const auto day = todaySeconds();
        post("foregroundNotification");
        EXPECT_EQ(tab->wifiTimeSum, c.t) << c.elapsed;
        EXPECT_EQ(todaySeconds() - day, c.credit) << c.elapsed;
        EXPECT_EQ(stored("fromWebWifi"), "0");
        if (c.t > 0) {
            EXPECT_TRUE(tab->animationFlg);
            EXPECT_EQ(tab->wifiTime->text(), std::to_string((c.t + 59) / 60));
            app.advance(1.0);
            EXPECT_EQ(tab->wifiTimeSum, c.t - 1);
        } else {
            EXPECT_FALSE(tab->animationFlg);
            EXPECT_FALSE(tab->myTimer);
            EXPECT_EQ(tab->keyLable->text(), "一键开启免费上网");
            EXPECT_EQ(tab->keyLable->textColor(), platform::Color::rgb(153, 153, 153));
            EXPECT_FALSE(shows("轨道免费WiFi已断开连接。"));
        }
        post("backgroundNotification");
    }
    // The example's looks: 5 minutes until the extension, 10 left, no pop-up.
    storeGrant(1800, 1200.5, 1000);
    post("foregroundNotification");
    EXPECT_EQ(tab->tipsLabel->text(), "WiFi已成功连接，5分钟后可续时");
    EXPECT_EQ(tab->wifiTime->text(), "10");
    EXPECT_FALSE(tab->cAdView);
    app.settle();
    EXPECT_TRUE(app.peer().requests("IF00161002").empty());
}

TEST_F(WiFiAway, NoStoredGrantChangesNothing) {
    for (const char* sum : {"0", "x", ""}) {
        defaults().setString("wifiTimeSum", sum);
        post("foregroundNotification");
        EXPECT_EQ(tab->wifiTimeSum, 0);
        EXPECT_FALSE(tab->myTimer);
    }
}

TEST_F(WiFiAway, TheForegroundWithLittleLeftOffersTheExtensionOnTheHotspotOnly) {
    for (bool onHotspot : {true, false}) {
        setHotspot(onHotspot);
        storeGrant(1800, 1550, 1000);
        defaults().setString("canRemind", "1");
        post("foregroundNotification");
        EXPECT_EQ(tab->wifiTimeSum, 250);
        if (onHotspot) {
            ASSERT_TRUE(onWindow(tab->cAdView));
            auto popup = std::dynamic_pointer_cast<ContinueAdView>(tab->cAdView->subviews().front());
            ASSERT_TRUE(popup);
            ASSERT_TRUE(popup->tipsLabel->attributedText());
            EXPECT_NE(popup->tipsLabel->attributedText()->text.find("还剩5分钟"), std::string::npos);
            EXPECT_EQ(stored("canRemind"), "0");
        } else {
            EXPECT_FALSE(tab->cAdView);
            EXPECT_EQ(stored("canRemind"), "1");
            EXPECT_FALSE(tab->noWiFiView->isHidden());
        }
        post("backgroundNotification");
    }
}

TEST_F(WiFiAway, TheBackgroundNotesTheSecondsLeftAndStopsCounting) {
    grant("1800");
    app.advance(10.0);
    post("backgroundNotification");
    EXPECT_EQ(stored("backTime"), "1790");
    EXPECT_FALSE(tab->animationFlg);
    EXPECT_TRUE(tab->animationImg->isHidden());
    EXPECT_FALSE(tab->myTimer);
    app.advance(5.0);
    EXPECT_EQ(tab->wifiTimeSum, 1790);
    EXPECT_EQ(stored("wifiTimeSum"), "1800"); // the stored grant stays
}

TEST_F(WiFiAway, ALossOfTenSecondsShowsTheDisconnectNoticeAtTheSixthTick) {
    grant("1800");
    setHotspot(false, true);
    EXPECT_EQ(tab->tipsTime, 5);
    app.advance(5.0);
    EXPECT_EQ(tab->tipsTime, 0);
    EXPECT_TRUE(tab->noWiFiView->isHidden());
    EXPECT_FALSE(tab->disconnectView);
    app.advance(1.0);
    EXPECT_TRUE(onWindow(tab->disconnectView));
    EXPECT_FALSE(tab->noWiFiView->isHidden());
    EXPECT_TRUE(tab->clockMainView->isHidden());
    EXPECT_EQ(tab->wifiTimeSum, 1794); // the countdown goes on off the hotspot
    EXPECT_FALSE(tab->tipsTimer);

    app.advance(4.0);
    setHotspot(true, true);
    EXPECT_FALSE(tab->disconnectView);
    ASSERT_TRUE(onWindow(tab->remindView));
    EXPECT_TRUE(shows("网络已连接。"));
    EXPECT_TRUE(tab->noWiFiView->isHidden());
    EXPECT_FALSE(tab->clockMainView->isHidden());
    EXPECT_EQ(tab->statusView->backgroundColor(), platform::Color::rgb(57, 180, 74));
}

TEST_F(WiFiAway, AShortLossShowsNothingAndMutesTheNextReturn) {
    grant("1800");
    setHotspot(false, true);
    app.advance(3.0);
    setHotspot(true, true);
    EXPECT_EQ(tab->tipsTime, 2);
    EXPECT_FALSE(tab->tipsTimer);
    EXPECT_FALSE(tab->remindView);
    EXPECT_FALSE(tab->disconnectView);
    EXPECT_TRUE(tab->noWiFiView->isHidden());
    app.advance(10.0);
    setHotspot(true, true); // a later return without a full debounce
    EXPECT_FALSE(tab->remindView);
}

TEST_F(WiFiAway, ASecondLossRestartsTheDebounceAndLaterOnesDoNothing) {
    grant("1800");
    setHotspot(false, true);
    app.advance(3.0);
    setHotspot(false, true);
    EXPECT_EQ(tab->tipsTime, 5);
    app.advance(5.0);
    EXPECT_FALSE(tab->disconnectView);
    app.advance(1.0);
    ASSERT_TRUE(tab->disconnectView);
    tab->closeDisconnectView();
    setHotspot(false, true);
    EXPECT_EQ(tab->tipsTime, 0);
    EXPECT_FALSE(tab->tipsTimer);
    app.advance(10.0);
    EXPECT_FALSE(tab->disconnectView);
}

TEST_F(WiFiAway, AChangePostedOffTheMainThreadIsHandledOnIt) {
    grant("1800");
    setHotspot(false);
    std::thread([] { post("wifiNotification"); }).join();
    EXPECT_EQ(tab->tipsTime, 0); // not yet: it waits for the main loop
    ASSERT_TRUE(app.runUntil([&] { return tab->tipsTime == 5; }));
}

} // namespace
} // namespace veltrox::test

#include "tests/app/WiFi/WiFiTabFixture.h"

#include "Service/WiFiService.h"
#include "WiFi/GrantRequest.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WiFiAdverts.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

class WiFiSession : public WiFiTabTest {
protected:
    void SetUp() override {
        setHotspot(true);
        ASSERT_TRUE(showTab());
    }
    bool tapButton() { return platform::Inspector::tap(tab->wifiBtn); }
    bool idleLook() const {
        return !tab->keyLable->isHidden() && tab->keyLable->text() == "一键开启免费上网" &&
               tab->wifiTime->text() == "0" && tab->continueBtn->isHidden() && tab->tipsLabel->isHidden() &&
               tab->animationImg->isHidden() && !tab->animationFlg && tab->wifiBtn->isEnabled() &&
               !tab->myTimer;
    }
};

TEST_F(WiFiSession, AGrantOf1800ShowsItsMinutesAndCountsDownOnceASecond) {
    const int64_t today = todaySeconds();
    grant("1800");
    EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "2"); // no NAS address known
    EXPECT_EQ(tab->tipsLabel->text(), "WiFi已成功连接，25分钟后可续时");
    EXPECT_EQ(tab->wifiTime->text(), "30");
    EXPECT_TRUE(tab->animationFlg);
    EXPECT_FALSE(tab->animationImg->isHidden());
    EXPECT_TRUE(tab->keyLable->isHidden());
    EXPECT_FALSE(tab->continueBtn->isHidden());
    EXPECT_FALSE(tab->continueBtn->isEnabled());
    EXPECT_EQ(platform::Application::shared().statusBarStyle(), platform::StatusBarStyle::LightContent);
    EXPECT_EQ(stored("wifiTimeSum"), "1800");
    EXPECT_EQ(stored("userWiFiTime"), "1800");
    EXPECT_EQ(stored("canRemind"), "1");
    EXPECT_EQ(defaults().dateForKey("wifiTime"), app.env().now());

    app.advance(1.0);
    EXPECT_EQ(tab->wifiTimeSum, 1799);
    EXPECT_EQ(tab->tipsLabel->text(), "WiFi已成功连接，25分钟后可续时");
    EXPECT_EQ(tab->wifiTime->text(), "30");
    app.advance(58.0);
    EXPECT_EQ(tab->wifiTime->text(), "30");
    app.advance(1.0);
    EXPECT_EQ(tab->wifiTimeSum, 1740);
    EXPECT_EQ(tab->wifiTime->text(), "29");
    EXPECT_EQ(stored("backTime"), "1740");
    EXPECT_EQ(todaySeconds(), today + 60);
    EXPECT_EQ(tab->wifiTimeCount->text(), std::to_string(todaySeconds() / 60));
}

TEST_F(WiFiSession, TheGrantedTimeIsReadAsTheServerSendsIt) {
    struct Case {
        nlohmann::json time;
        int32_t t;
        const char* tip;
        const char* minutes;
    };
    const Case cases[] = {
        {"240", 240, "WiFi已成功连接，0分钟后可续时", "4"}, // never a negative minute count
        {361, 361, "WiFi已成功连接，2分钟后可续时", "7"},
        {"60", 60, "WiFi已成功连接，0分钟后可续时", "1"},
    };
    for (const auto& c : cases) {
        grant(c.time);
        EXPECT_EQ(tab->wifiTimeSum, c.t) << c.time;
        EXPECT_EQ(tab->tipsLabel->text(), c.tip) << c.time;
        EXPECT_EQ(tab->wifiTime->text(), c.minutes) << c.time;
    }
    // "userWiFiTime" keeps the value as it came: a number stays a number.
    EXPECT_EQ(defaults().objectForKey("userWiFiTime"), platform::PlistValue("60"));
    grant(361);
    EXPECT_EQ(defaults().objectForKey("userWiFiTime"), platform::PlistValue(int64_t(361)));
}

TEST_F(WiFiSession, AGrantOfNothingShowsTheOnlineLookAndEndsAtTheFirstTick) {
    grant("none");
    EXPECT_EQ(tab->wifiTimeSum, 0);
    EXPECT_EQ(stored("wifiTimeSum"), "0");
    EXPECT_TRUE(tab->animationFlg);
    app.advance(1.0);
    EXPECT_TRUE(idleLook());
    EXPECT_TRUE(shows("轨道免费WiFi已断开连接。"));
}

TEST_F(WiFiSession, TheGrantTypeFollowsTheNASAddress) {
    struct Case {
        const char* nasIp;
        const char* type;
        const char* sent;
    };
    const Case cases[] = {
        {"", "0", "2"}, {"10.254.12.1", "0", "0"}, {"", "1", "1"}, {"10.254.12.1", "2", "2"}};
    for (const auto& c : cases) {
        app.delegate()->nasIp = c.nasIp;
        app.delegate()->userIp = "10.38.105.27";
        grant("1800", c.type);
        const auto body = app.peer().requests("IF00161002").back().body;
        EXPECT_EQ(body["type"], c.sent) << c.nasIp << " " << c.type;
        EXPECT_EQ(body["nasIp"], c.nasIp);
        EXPECT_EQ(body["userIp"], "10.38.105.27");
        EXPECT_EQ(body["ssid"], "Veltrox");
    }
}

TEST_F(WiFiSession, TheTickThatLeaves300BuildsThePopUpAndShowsItOnlyWhileItMayRemind) {
    for (const char* canRemind : {"1", "0"}) {
        grant("302");
        defaults().setString("canRemind", canRemind);
        app.advance(1.0);
        EXPECT_EQ(tab->tipsLabel->text(), "WiFi已成功连接，1分钟后可续时");
        EXPECT_FALSE(tab->continueBtn->isEnabled());
        EXPECT_FALSE(tab->cAdView);
        app.advance(1.0);
        ASSERT_TRUE(tab->cAdView) << canRemind;
        EXPECT_EQ(onWindow(tab->cAdView), std::string(canRemind) == "1");
        EXPECT_EQ(stored("canRemind"), "0");
        // The extendable look.
        EXPECT_EQ(tab->tipsLabel->text(), "您可以马上续时");
        EXPECT_TRUE(tab->continueBtn->isEnabled());
        EXPECT_EQ(tab->clockView->imageName(), "clock_on");
        EXPECT_EQ(tab->continueLabel->textColor(), platform::Color::white());
        EXPECT_TRUE(tab->clockView->animationForKey("imageView"));
        tab->closeAdView();
    }
}

TEST_F(WiFiSession, AGrantOfExactly300NeverShowsThePopUpFromTheTick) {
    grant("300");
    app.advance(1.0);
    EXPECT_EQ(tab->wifiTimeSum, 299);
    EXPECT_EQ(tab->tipsLabel->text(), "您可以马上续时");
    EXPECT_TRUE(tab->continueBtn->isEnabled());
    app.advance(3.0);
    EXPECT_FALSE(tab->cAdView);
}

TEST_F(WiFiSession, TheEndOfTheGrantToastsOnlyOnTheHotspotAndWritesNothing) {
    for (bool onHotspot : {true, false}) {
        setHotspot(true);
        grant("2");
        setHotspot(onHotspot);
        app.advance(1.0);
        EXPECT_EQ(stored("backTime"), "1");
        const auto day = todaySeconds();
        app.advance(1.0);
        EXPECT_TRUE(idleLook()) << onHotspot;
        EXPECT_EQ(shows("轨道免费WiFi已断开连接。"), onHotspot);
        EXPECT_EQ(stored("backTime"), "1");
        EXPECT_EQ(stored("wifiTimeSum"), "2");
        EXPECT_EQ(todaySeconds(), day);
        app.advance(3.0); // the toast fades
    }
    app.settle();
    EXPECT_TRUE(app.peer().requests("IF00161003").empty());
}

TEST_F(WiFiSession, TheSwitchOffLogsOffAfterOneSecondAndShowsIdleAfterTwo) {
    app.delegate()->nasIp = "10.254.12.1";
    app.delegate()->userIp = "10.38.105.27";
    grant("1800");
    app.advance(5.0);
    ASSERT_TRUE(tapButton());
    EXPECT_EQ(tab->keyLable->text(), "正在关闭免费网络");
    EXPECT_FALSE(tab->keyLable->isHidden());
    EXPECT_FALSE(tab->wifiBtn->isEnabled());
    EXPECT_EQ(tab->wifiTimeSum, 0);
    EXPECT_EQ(tab->wifiTime->text(), "0");
    EXPECT_TRUE(tab->continueBtn->isHidden());
    EXPECT_TRUE(tab->perCloseAnFlg);

    app.advance(0.99);
    app.settle();
    EXPECT_TRUE(app.peer().requests("IF00161003").empty());
    app.advance(0.01);
    ASSERT_TRUE(waitForReplies("IF00161003", 1));
    EXPECT_EQ(app.peer().requests("IF00161003").back().body["ip"], "10.38.105.27");
    EXPECT_EQ(app.delegate()->nasIp, "");
    EXPECT_EQ(app.delegate()->userIp, "");
    ASSERT_TRUE(app.runUntil([] { return stored("wifiTimeSum") == "0"; }));
    EXPECT_EQ(defaults().dateForKey("wifiTime"), app.env().now());
    EXPECT_FALSE(shows("轨道免费WiFi已断开连接。"));

    app.advance(1.0);
    EXPECT_TRUE(shows("轨道免费WiFi已断开连接。"));
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(tab->perCloseAnFlg);
    EXPECT_EQ(tab->keyLable->textColor(), platform::Color::rgb(153, 153, 153));
    EXPECT_EQ(tab->wifiBtn->image(platform::ControlState::Normal), platform::Image::named("wifi_btn_normal"));
}

TEST_F(WiFiSession, AFailedLogOffKeepsTheStoredGrant) {
    grant("1800");
    app.peer().script("IF00161003", peer::Script::rejection("1", "失败"));
    ASSERT_TRUE(tapButton());
    app.advance(1.0);
    ASSERT_TRUE(waitForReplies("IF00161003", 1));
    app.advance(1.0);
    EXPECT_EQ(stored("wifiTimeSum"), "1800");
}

TEST_F(WiFiSession, AFailedExtensionReenablesTheButtonAndResumesFromTheSameSecond) {
    grant("302");
    app.advance(2.0);
    tab->closeAdView();
    app.peer().script("IF00161002", peer::Script::rejection("1", "额度不足", std::string("E12")));
    ASSERT_TRUE(platform::Inspector::tap(tab->continueBtn));
    EXPECT_FALSE(tab->myTimer); // the countdown halts while the extension advert plays
    app.advance(4.0);
    EXPECT_TRUE(app.peer().requests("IF00161002").empty() ||
                app.peer().requests("IF00161002").back().body["type"] != "1");
    app.advance(1.0); // the advert's countdown goes from 2 to 1: the extension is asked for
    ASSERT_TRUE(app.runUntil([&] { return shows("额度不足(E12)"); }));
    EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "1");
    EXPECT_TRUE(tab->continueBtn->isEnabled());
    EXPECT_EQ(tab->wifiTimeSum, 300);
    app.advance(1.0);
    EXPECT_EQ(tab->wifiTimeSum, 299);

    // A granted extension starts a new count and quiets the clock.
    grant("1800", "1");
    EXPECT_EQ(tab->wifiTimeSum, 1800);
    EXPECT_EQ(tab->clockView->imageName(), "clock_off");
    EXPECT_FALSE(tab->clockView->animationForKey("imageView"));
    EXPECT_EQ(tab->continueLabel->textColor(), platform::Color::rgb(119, 203, 135));
    EXPECT_FALSE(tab->continueBtn->isEnabled());
}

TEST_F(WiFiSession, AFailedFirstGrantReturnsToIdleWithTheServersText) {
    app.peer().script("IF00161002", peer::Script::reply({{"header", {{"ret", "1"}, {"errMsg", nullptr}}},
                                                         {"body", nlohmann::json::object()}}));
    app.peer().setAdmitted(true);
    ASSERT_TRUE(tapButton());
    EXPECT_FALSE(tab->wifiBtn->isEnabled());
    app.advance(7.0); // the log-on advert
    EXPECT_TRUE(tab->wifiBtn->isSelected());
    EXPECT_EQ(tab->keyLable->text(), "轨道免费网络连接中");
    EXPECT_TRUE(tab->pervasionAnFlg);
    // The portal's probe finds the phone through: the grant one second later.
    ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
    app.advance(1.0);
    ASSERT_TRUE(app.runUntil([&] { return shows("服务器繁忙，请稍候再试"); }));
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(tab->wifiBtn->isSelected());
    EXPECT_FALSE(tab->pervasionAnFlg);
}

// A grant that ran out while the app was away makes every return from the background show the idle
// look, also in the middle of a log-on: the button is armed, but the log-on under way stays the
// only one.
TEST_F(WiFiSession, ALogOnUnderWayRefusesASecondStartAcrossTheBackground) {
    // The phone itself on the hotspot: the return from the background reads its SSID again.
    platform::SimulatedDevice::setSSID("Veltrox");
    app.settle();
    setHotspot(true);
    defaults().setString("wifiTimeSum", "1800");
    defaults().setDate("wifiTime", app.env().now() - 7200);
    defaults().setString("backTime", "0");
    auto& application = platform::Application::shared();
    auto countdown = [] {
        auto label =
            std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId("advertCountdown"));
        return label ? label->text() : std::string("<none>");
    };
    const auto rest = tab->pervasionView->frame();
    app.peer().setAdmitted(true);
    ASSERT_TRUE(tapButton());
    app.advance(2.0);
    EXPECT_EQ(countdown(), "4");

    // During the advert: it goes on where it was.
    application.enterBackground();
    application.enterForeground();
    EXPECT_TRUE(app.screenShows("一键开启免费上网"));
    app.advance(1.0);
    EXPECT_EQ(countdown(), "3");
    app.advance(4.0); // it ends: connecting
    EXPECT_TRUE(app.screenShows("轨道免费网络连接中"));
    EXPECT_TRUE(tab->pervasionAnFlg);

    // While connecting: the idle look stops the ripple with it.
    application.enterBackground();
    application.enterForeground();
    EXPECT_TRUE(app.screenShows("一键开启免费上网"));
    EXPECT_FALSE(tab->pervasionAnFlg);
    app.advance(0.7);
    EXPECT_EQ(tab->pervasionView->frame(), rest);
    ASSERT_TRUE(tapButton());
    EXPECT_EQ(countdown(), "<none>");

    // The probe found the phone through: the one grant a second later, counted down.
    ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
    app.advance(1.0);
    ASSERT_TRUE(app.runUntil([&] { return tab->animationFlg; }));
    app.advance(10.0);
    app.settle();
    EXPECT_EQ(app.peer().requests("IF00161002").size(), 1u);
    EXPECT_TRUE(app.screenShows("WiFi已成功连接，25分钟后可续时"));
    EXPECT_LT(tab->wifiTimeSum, 1800);
}

// Any screen's cancel drops every pending API request with its callbacks: a grant request that
// was among them never answers, and its deadline ends it as a failure.
TEST_F(WiFiSession, AGrantRequestWithoutAnAnswerEndsByItsDeadline) {
    for (bool extension : {false, true}) {
        SCOPED_TRACE(extension ? "extension" : "first grant");
        app.peer().clearScripts(); // a cancelled request may never have reached the peer
        if (extension) {
            grant("302");
            app.advance(2.0);
            tab->closeAdView();
            ASSERT_TRUE(platform::Inspector::tap(tab->continueBtn));
            app.advance(4.0); // the extension advert, a tick before it asks
        } else {
            app.peer().setAdmitted(true);
            ASSERT_TRUE(tapButton());
            app.advance(7.0); // the log-on advert; then the probe finds the phone through
            ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
        }
        const auto t = tab->wifiTimeSum;
        app.peer().hold("IF00161002"); // the grant stays at the server until the case has ended
        app.advance(1.0);              // the grant is asked
        if (!extension) {
            auto portal = tab->adverts()->portalLogon();
            ASSERT_TRUE(app.runUntil([&] { return portal->state() == PortalLogon::State::Done; }));
        }
        ASSERT_TRUE(tab->isStartUnderWay());
        WiFiService::cancelRequst();
        app.advance(GrantRequest::kDeadline - 1.0);
        app.settle();
        EXPECT_FALSE(shows("服务器繁忙，请稍后再试!"));
        EXPECT_EQ(tab->wifiTimeSum, t);
        app.advance(1.0);
        EXPECT_TRUE(shows("服务器繁忙，请稍后再试!"));
        if (extension) {
            EXPECT_TRUE(tab->continueBtn->isEnabled()); // the grant counts on from where it halted
            app.advance(1.0);
            EXPECT_EQ(tab->wifiTimeSum, t - 1);
        } else {
            EXPECT_TRUE(idleLook());
            EXPECT_FALSE(tab->wifiBtn->isSelected());
        }
        app.peer().release("IF00161002");
        app.settle();
        app.advance(6.0); // the toast has gone: it would take the next tap on the extend button
    }
}

TEST_F(WiFiSession, OffTheHotspotNothingIsAskedAndNothingStaysStuck) {
    // The button does nothing, also while a grant is counted.
    setHotspot(false);
    ASSERT_TRUE(tapButton());
    EXPECT_TRUE(idleLook());
    setHotspot(true);
    grant("1800");
    setHotspot(false);
    ASSERT_TRUE(tapButton());
    EXPECT_TRUE(tab->animationFlg);
    EXPECT_TRUE(tab->wifiBtn->isEnabled());

    // An extension asked off the hotspot resumes the countdown with the button enabled.
    const auto asked = app.peer().requests("IF00161002").size();
    tab->continueWiFi();
    app.advance(5.0); // the extension advert asks near its end
    EXPECT_TRUE(tab->continueBtn->isEnabled());
    const auto t = tab->wifiTimeSum;
    app.advance(1.0);
    EXPECT_EQ(tab->wifiTimeSum, t - 1);

    // Connecting that finds the hotspot gone falls back to idle: the peer's portal redirects to
    // its log-on page, read in the hidden web view, and the grant asked a second later finds no
    // hotspot.
    setHotspot(true);
    ASSERT_TRUE(tapButton()); // off
    app.advance(2.0);
    setHotspot(false);
    tab->beginConnecting();
    auto logon = tab->adverts()->portalLogon();
    ASSERT_TRUE(app.runUntil([&] { return logon->state() == PortalLogon::State::Granting; }));
    app.advance(1.0);
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(tab->wifiBtn->isSelected());
    EXPECT_FALSE(tab->pervasionAnFlg);
    app.settle();
    EXPECT_EQ(app.peer().requests("IF00161002").size(), asked);
}

TEST_F(WiFiSession, ALoggedOutUserIsCountedDownButNotCountedForTheDay) {
    grant("1800");
    defaults().setString("userAccount", "");
    const auto day = todaySeconds();
    app.advance(3.0);
    EXPECT_EQ(tab->wifiTimeSum, 1797);
    EXPECT_EQ(stored("backTime"), "1797");
    EXPECT_EQ(todaySeconds(), day);
}

TEST_F(WiFiSession, ADiscardedTabGetsNoTickDelayedCallOrNotification) {
    for (bool switchedOff : {false, true}) {
        grant("1800");
        app.advance(2.0);
        if (switchedOff) {
            ASSERT_TRUE(tapButton());
        }
        const auto backTime = stored("backTime");
        std::weak_ptr<WiFiController> weak = tab;
        tab.reset();
        // A log-off replaces the tab bar with the log-on scene.
        auto window = app.delegate()->window();
        window->setRootViewController(
            platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon"));
        app.advance(0.5);
        EXPECT_TRUE(weak.expired()) << switchedOff;
        platform::NotificationCenter::defaultCenter().post("wifiNotification");
        platform::NotificationCenter::defaultCenter().post("backgroundNotification");
        app.advance(5.0);
        app.settle();
        EXPECT_EQ(stored("backTime"), backTime);
        EXPECT_TRUE(app.peer().requests("IF00161003").empty());
        ASSERT_TRUE(showTab());
    }
}

} // namespace
} // namespace veltrox::test

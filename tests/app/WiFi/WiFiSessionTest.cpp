#include "tests/app/WiFi/WiFiTabFixture.h"
#include "tests/apphelp/RowPress.h"

#include "Service/WiFiService.h"
#include "WiFi/ContinueAdView.h"
#include "WiFi/GrantRequest.h"
#include "WiFi/PortalLogon.h"
#include "app/HotspotProbe.h"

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
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <filesystem>

namespace veltrox::test {
namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

class WiFiSession : public testing::Test {
protected:
    WiFiTab wifi;
    AppHarness& app = wifi.app;
    void SetUp() override {
        wifi.setHotspot(true);
        ASSERT_TRUE(wifi.showTab());
    }
    bool tapButton() { return app.tapId("wifiBtn"); }
    // The idle look, and a session at rest: no countdown, the ring still.
    bool idleLook() const {
        return textOf("wifiKey") == "一键开启免费上网" && textOf("wifiTime") == "0" &&
               !shown("continueBtn") && !shown("wifiTip") && !shown("wifiRing") &&
               standing("wifiBtn") == "enabled" && wifi.state().phase == WiFiTabSession::Phase::Idle &&
               !wifi.state().ringTurning;
    }
    // A log-on under way: the first grant shows the connecting key on the selected button; an
    // extension keeps its button disabled until the grant has answered.
    bool connectingLook(bool extension) const {
        if (extension)
            return standing("continueBtn") == "disabled" &&
                   wifi.state().phase == WiFiTabSession::Phase::Extending;
        return textOf("wifiKey") == "轨道免费网络连接中" && buttonSelected() &&
               wifi.state().phase == WiFiTabSession::Phase::Connecting;
    }
    bool buttonSelected() const {
        auto button = shown<platform::Button>("wifiBtn");
        return button && button->isSelected();
    }
};

TEST_F(WiFiSession, AGrantOf1800ShowsItsMinutesAndCountsDownOnceASecond) {
    const int64_t today = todaySeconds();
    wifi.grant("1800");
    EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "2"); // no NAS address known
    EXPECT_EQ(textOf("wifiTip"), "WiFi已成功连接，25分钟后可续时");
    EXPECT_EQ(textOf("wifiTime"), "30");
    EXPECT_TRUE(wifi.state().ringTurning);
    EXPECT_TRUE(shown("wifiRing"));
    EXPECT_FALSE(shown("wifiKey"));
    EXPECT_TRUE(shown("continueBtn"));
    EXPECT_EQ(standing("continueBtn"), "disabled");
    EXPECT_EQ(platform::Application::shared().statusBarStyle(), platform::StatusBarStyle::LightContent);
    EXPECT_EQ(stored("wifiTimeSum"), "1800");
    EXPECT_EQ(stored("userWiFiTime"), "1800");
    EXPECT_EQ(stored("canRemind"), "1");
    EXPECT_EQ(defaults().dateForKey("wifiTime"), app.env().now());

    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, 1799);
    EXPECT_EQ(textOf("wifiTip"), "WiFi已成功连接，25分钟后可续时");
    EXPECT_EQ(textOf("wifiTime"), "30");
    app.advance(58.0);
    EXPECT_EQ(textOf("wifiTime"), "30");
    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, 1740);
    EXPECT_EQ(textOf("wifiTime"), "29");
    EXPECT_EQ(stored("backTime"), "1740");
    EXPECT_EQ(todaySeconds(), today + 60);
    EXPECT_EQ(textOf("wifiTimeCount"), std::to_string(todaySeconds() / 60));
}

// The tab left open while the phone sleeps: the wake shows the time really left and counts the
// sleep online, or ends the session when the grant ran out meanwhile.
TEST_F(WiFiSession, AfterASleepTheCountdownShowsTheTimeReallyLeft) {
    const int64_t today = todaySeconds();
    wifi.grant("1800");
    app.env().leap(1000);
    EXPECT_EQ(wifi.state().remaining, 800);
    EXPECT_EQ(textOf("wifiTime"), "14");
    EXPECT_EQ(textOf("wifiTip"), "WiFi已成功连接，9分钟后可续时");
    EXPECT_EQ(stored("backTime"), "800");
    EXPECT_EQ(todaySeconds(), today + 1000);
    app.env().leap(3600);
    EXPECT_TRUE(idleLook());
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
        wifi.grant(c.time);
        EXPECT_EQ(wifi.state().remaining, c.t) << c.time;
        EXPECT_EQ(textOf("wifiTip"), c.tip) << c.time;
        EXPECT_EQ(textOf("wifiTime"), c.minutes) << c.time;
    }
    // "userWiFiTime" keeps the value as it came: a number stays a number.
    EXPECT_EQ(defaults().objectForKey("userWiFiTime"), platform::PlistValue("60"));
    wifi.grant(361);
    EXPECT_EQ(defaults().objectForKey("userWiFiTime"), platform::PlistValue(int64_t(361)));
}

// "userWiFiTime" is the reply's value of each grant as it came, a text or a number: never the value
// of an earlier grant. Anything else is no time: the key is left out, so the extension pop-up offers
// its standing 30 minutes. A list of 300,000 items is not kept, and the preferences the countdown
// writes every second stay small; a text too long for any number keeps the seconds it reads as.
TEST_F(WiFiSession, TheLastGrantsTimeIsKeptAsTheTextOrNumberItCameAs) {
    using Plist = platform::PlistValue;
    struct Case {
        nlohmann::json time;
        std::optional<Plist> kept;
    };
    const Case cases[] = {
        {"1800", Plist("1800")},
        {1799, Plist(int64_t(1799))},
        {1800.5, Plist(1800.5)},
        {std::string(100, '9'), Plist("2147483647")},
        {true, std::nullopt},
        {nlohmann::json::array({1800, nullptr}), std::nullopt},
        {nlohmann::json{{"s", 1800}}, std::nullopt},
        {nullptr, std::nullopt},
        {nlohmann::json(std::vector<int>(300000, 1800)), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.dump().substr(0, 40));
        wifi.grant("60"); // an earlier grant's value to replace
        wifi.grant(c.time);
        EXPECT_EQ(defaults().objectForKey("userWiFiTime"), c.kept);
        app.advance(1.0); // a second of the countdown writes the preferences
        EXPECT_LT(std::filesystem::file_size(defaults().path()), 16u * 1024);
    }
}

// Seconds beyond the 32-bit range, or below 0, are bounded once where the reply is read: the tab
// stores what it counts down, so a return from the background resumes the same count; a grant
// below nothing is none, and its first tick ends it.
TEST_F(WiFiSession, AGrantOutsideThe32BitRangeIsStoredAsItIsCounted) {
    // The phone itself on the hotspot: the return from the background reads its SSID again.
    platform::SimulatedDevice::setSSID("Veltrox");
    app.runUntilAtRest();
    wifi.setHotspot(true);
    auto& application = platform::Application::shared();
    struct Case {
        nlohmann::json time;
        const char* stored;
    };
    const Case cases[] = {
        {(int64_t(1) << 32) + 5, "2147483647"}, {int64_t(-2147483648LL), "0"},
        {uint64_t(1) << 63, "2147483647"},      {1e308, "2147483647"},
        {"99999999999999999999", "2147483647"}, {-1800, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.dump());
        wifi.grant(c.time);
        EXPECT_EQ(stored("wifiTimeSum"), c.stored);
        if (std::string(c.stored) == "0") {
            EXPECT_EQ(textOf("wifiTime"), "0");
            app.advance(1.0);
            EXPECT_TRUE(idleLook());
            continue;
        }
        // 2147483647 seconds show 35791395 minutes; eight seconds away leave 35791394 of them.
        EXPECT_EQ(textOf("wifiTime"), "35791395");
        application.enterBackground();
        app.advance(8.0);
        application.enterForeground();
        app.runUntilAtRest();
        EXPECT_EQ(textOf("wifiTime"), "35791394");
        app.advance(1.0);
        EXPECT_EQ(wifi.state().remaining, 2147483647 - 9);
    }
}

// A log-off ends what its session still has on its way: a grant the server answers after it stores
// nothing, and the next account to log on finds the tab at rest.
TEST_F(WiFiSession, AGrantAnsweredAfterTheLogOffIsNotTheNextAccounts) {
    app.peer().script("IF00161002", peer::Script::body({{"time", "1800"}}));
    app.peer().hold("IF00161002");
    wifi.askGrant("0");
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; }));

    // The log-off as the passenger makes it, from the settings of the discover tab.
    wifi.tabBar()->userSelectedIndex(2);
    app.advance(3.5); // the first visit's shake tip goes after three seconds
    auto rows = platform::Inspector::find<platform::TableView>();
    ASSERT_TRUE(rows);
    ASSERT_TRUE(pressRow(*rows, {1, 0})); // "设置"
    app.advance(0.5);
    ASSERT_TRUE(app.tap("退出登录")) << app.screen();
    ASSERT_TRUE(app.tap("登出"));
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "logon"; }));
    wifi.tab.reset(); // the tab went with the tab bar

    const size_t answered = app.peer().requests("IF00161002").size();
    app.peer().release("IF00161002");
    ASSERT_TRUE(app.runUntil([&] { return app.peer().requests("IF00161002").size() > answered; }));
    app.runUntilAtRest();

    app.storeSession("13912345678"); // another account logs on
    ASSERT_TRUE(wifi.showTab());
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(wifi.shows("WiFi已成功连接，25分钟后可续时"));
    EXPECT_EQ(stored("wifiTimeSum"), "0");
}

TEST_F(WiFiSession, AGrantOfNothingShowsTheOnlineLookAndEndsAtTheFirstTick) {
    wifi.grant("none");
    EXPECT_EQ(wifi.state().remaining, 0);
    EXPECT_EQ(stored("wifiTimeSum"), "0");
    EXPECT_TRUE(wifi.state().ringTurning);
    app.advance(1.0);
    EXPECT_TRUE(idleLook());
    EXPECT_TRUE(wifi.shows("轨道免费WiFi已断开连接。"));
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
        wifi.grant("1800", c.type);
        const auto body = app.peer().requests("IF00161002").back().body;
        EXPECT_EQ(body["type"], c.sent) << c.nasIp << " " << c.type;
        EXPECT_EQ(body["nasIp"], c.nasIp);
        EXPECT_EQ(body["userIp"], "10.38.105.27");
        EXPECT_EQ(body["ssid"], "Veltrox");
    }
}

TEST_F(WiFiSession, TheTickThatLeaves300BuildsThePopUpAndShowsItOnlyWhileItMayRemind) {
    for (const char* canRemind : {"1", "0"}) {
        wifi.grant("302");
        defaults().setString("canRemind", canRemind);
        app.advance(1.0);
        EXPECT_EQ(textOf("wifiTip"), "WiFi已成功连接，1分钟后可续时");
        EXPECT_EQ(standing("continueBtn"), "disabled");
        EXPECT_FALSE(platform::Inspector::find<ContinueAdView>());
        app.advance(1.0);
        const bool remind = std::string(canRemind) == "1";
        EXPECT_EQ(bool(platform::Inspector::find<ContinueAdView>()), remind) << canRemind;
        EXPECT_EQ(stored("canRemind"), "0");
        // The extendable look.
        EXPECT_EQ(textOf("wifiTip"), "您可以马上续时");
        EXPECT_EQ(standing("continueBtn"), "enabled");
        auto clock = shown<platform::ImageView>("wifiClock");
        auto caption = shown<platform::Label>("continueLabel");
        ASSERT_TRUE(clock && caption);
        EXPECT_EQ(clock->imageName(), "clock_on");
        EXPECT_EQ(caption->textColor(), platform::Color::white());
        EXPECT_TRUE(clock->animationForKey("imageView"));
        if (remind) {
            ASSERT_TRUE(app.tapId("continueAdClose"));
        }
    }
}

TEST_F(WiFiSession, AGrantOfExactly300NeverShowsThePopUpFromTheTick) {
    wifi.grant("300");
    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, 299);
    EXPECT_EQ(textOf("wifiTip"), "您可以马上续时");
    EXPECT_EQ(standing("continueBtn"), "enabled");
    app.advance(3.0);
    EXPECT_FALSE(platform::Inspector::find<ContinueAdView>());
}

TEST_F(WiFiSession, TheEndOfTheGrantToastsOnlyOnTheHotspotAndWritesNothing) {
    for (bool onHotspot : {true, false}) {
        wifi.setHotspot(true);
        wifi.grant("2");
        wifi.setHotspot(onHotspot);
        app.advance(1.0);
        EXPECT_EQ(stored("backTime"), "1");
        const auto day = todaySeconds();
        app.advance(1.0);
        EXPECT_TRUE(idleLook()) << onHotspot;
        EXPECT_EQ(wifi.shows("轨道免费WiFi已断开连接。"), onHotspot);
        EXPECT_EQ(stored("backTime"), "1");
        EXPECT_EQ(stored("wifiTimeSum"), "2");
        EXPECT_EQ(todaySeconds(), day);
        app.advance(3.0); // the toast fades
    }
    app.runUntilAtRest();
    EXPECT_TRUE(app.peer().requests("IF00161003").empty());
}

TEST_F(WiFiSession, TheSwitchOffLogsOffAfterOneSecondAndShowsIdleAfterTwo) {
    app.delegate()->nasIp = "10.254.12.1";
    app.delegate()->userIp = "10.38.105.27";
    wifi.grant("1800");
    app.advance(5.0);
    ASSERT_TRUE(tapButton());
    EXPECT_EQ(textOf("wifiKey"), "正在关闭免费网络");
    EXPECT_TRUE(shown("wifiKey"));
    EXPECT_EQ(standing("wifiBtn"), "disabled");
    EXPECT_EQ(wifi.state().remaining, 0);
    EXPECT_EQ(textOf("wifiTime"), "0");
    EXPECT_FALSE(shown("continueBtn"));
    EXPECT_TRUE(wifi.state().closingRipple);

    app.advance(0.99);
    app.runUntilAtRest();
    EXPECT_TRUE(app.peer().requests("IF00161003").empty());
    app.advance(0.01);
    ASSERT_TRUE(wifi.waitForReplies("IF00161003", 1));
    EXPECT_EQ(app.peer().requests("IF00161003").back().body["ip"], "10.38.105.27");
    EXPECT_EQ(app.delegate()->nasIp, "");
    EXPECT_EQ(app.delegate()->userIp, "");
    ASSERT_TRUE(app.runUntil([] { return stored("wifiTimeSum") == "0"; }));
    EXPECT_EQ(defaults().dateForKey("wifiTime"), app.env().now());
    EXPECT_FALSE(wifi.shows("轨道免费WiFi已断开连接。"));

    app.advance(1.0);
    EXPECT_TRUE(wifi.shows("轨道免费WiFi已断开连接。"));
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(wifi.state().closingRipple);
    auto key = shown<platform::Label>("wifiKey");
    auto button = shown<platform::Button>("wifiBtn");
    ASSERT_TRUE(key && button);
    EXPECT_EQ(key->textColor(), platform::Color::rgb(153, 153, 153));
    EXPECT_EQ(button->image(platform::ControlState::Normal), platform::Image::named("wifi_btn_normal"));
}

TEST_F(WiFiSession, AFailedLogOffKeepsTheStoredGrant) {
    wifi.grant("1800");
    app.peer().script("IF00161003", peer::Script::rejection("1", "失败"));
    ASSERT_TRUE(tapButton());
    app.advance(1.0);
    ASSERT_TRUE(wifi.waitForReplies("IF00161003", 1));
    app.advance(1.0);
    EXPECT_EQ(stored("wifiTimeSum"), "1800");
}

TEST_F(WiFiSession, AFailedExtensionReenablesTheButtonAndResumesFromTheSameSecond) {
    wifi.grant("302");
    app.advance(2.0);
    ASSERT_TRUE(app.tapId("continueAdClose"));
    app.peer().script("IF00161002", peer::Script::rejection("1", "额度不足", std::string("E12")));
    ASSERT_TRUE(app.tapId("continueBtn"));
    const auto halted = wifi.state().remaining;
    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, halted); // the countdown halts while the extension advert plays
    app.advance(3.0);
    EXPECT_TRUE(app.peer().requests("IF00161002").empty() ||
                app.peer().requests("IF00161002").back().body["type"] != "1");
    app.advance(1.0); // the advert's countdown goes from 2 to 1: the extension is asked for
    ASSERT_TRUE(app.runUntil([&] { return wifi.shows("额度不足(E12)"); }));
    EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "1");
    EXPECT_EQ(standing("continueBtn"), "enabled");
    EXPECT_EQ(wifi.state().remaining, 300);
    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, 299);

    // A granted extension starts a new count and quiets the clock.
    wifi.grant("1800", "1");
    EXPECT_EQ(wifi.state().remaining, 1800);
    auto clock = shown<platform::ImageView>("wifiClock");
    auto caption = shown<platform::Label>("continueLabel");
    ASSERT_TRUE(clock && caption);
    EXPECT_EQ(clock->imageName(), "clock_off");
    EXPECT_FALSE(clock->animationForKey("imageView"));
    EXPECT_EQ(caption->textColor(), platform::Color::rgb(119, 203, 135));
    EXPECT_EQ(standing("continueBtn"), "disabled");
}

TEST_F(WiFiSession, AFailedFirstGrantReturnsToIdleWithTheServersText) {
    app.peer().script("IF00161002", peer::Script::reply({{"header", {{"ret", "1"}, {"errMsg", nullptr}}},
                                                         {"body", nlohmann::json::object()}}));
    app.peer().setAdmitted(true);
    ASSERT_TRUE(tapButton());
    EXPECT_EQ(standing("wifiBtn"), "disabled");
    app.advance(7.0); // the log-on advert
    EXPECT_TRUE(buttonSelected());
    EXPECT_EQ(textOf("wifiKey"), "轨道免费网络连接中");
    EXPECT_TRUE(wifi.state().connectingRipple);
    // The portal's probe finds the phone through: the grant one second later.
    ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
    app.advance(1.0);
    ASSERT_TRUE(app.runUntil([&] { return wifi.shows("服务器繁忙，请稍候再试"); }));
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(buttonSelected());
    EXPECT_FALSE(wifi.state().connectingRipple);
}

// A grant that ran out while the app was away makes every return from the background show the idle
// look, also in the middle of a log-on: the button is armed, but the log-on under way stays the
// only one.
TEST_F(WiFiSession, ALogOnUnderWayRefusesASecondStartAcrossTheBackground) {
    // The phone itself on the hotspot: the return from the background reads its SSID again.
    platform::SimulatedDevice::setSSID("Veltrox");
    app.runUntilAtRest();
    wifi.setHotspot(true);
    defaults().setString("wifiTimeSum", "1800");
    defaults().setDate("wifiTime", app.env().now() - 7200);
    defaults().setString("backTime", "0");
    auto& application = platform::Application::shared();
    auto countdown = [] {
        auto label =
            std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId("advertCountdown"));
        return label ? label->text() : std::string("<none>");
    };
    const auto rest = shown("wifiRipple")->frame();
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
    EXPECT_TRUE(wifi.state().connectingRipple);

    // While connecting: the idle look stops the ripple with it.
    application.enterBackground();
    application.enterForeground();
    EXPECT_TRUE(app.screenShows("一键开启免费上网"));
    EXPECT_FALSE(wifi.state().connectingRipple);
    app.advance(0.7);
    EXPECT_EQ(shown("wifiRipple")->frame(), rest);
    ASSERT_TRUE(tapButton());
    EXPECT_EQ(countdown(), "<none>");

    // The probe found the phone through: the one grant a second later, counted down. The gateway
    // probe (back from the background on the hotspot) sleeps on the clock too, so time moves on
    // whenever either waits on it, not once for whichever fell asleep first.
    ASSERT_TRUE(app.runUntil([&] {
        if (app.env().clock().sleepingThreads() > 0) app.advance(1.0);
        return wifi.state().ringTurning;
    }));
    app.advance(10.0);
    app.runUntilAtRest();
    EXPECT_EQ(app.peer().requests("IF00161002").size(), 1u);
    EXPECT_TRUE(app.screenShows("WiFi已成功连接，25分钟后可续时"));
    EXPECT_LT(wifi.state().remaining, 1800);
}

// The connecting ripple grows about the button's centre at every moment of its cycle, also after
// a trip to the background while connecting.
TEST_F(WiFiSession, TheConnectingRippleStaysCentredOnTheButton) {
    auto& application = platform::Application::shared();
    app.peer().setAdmitted(true);
    app.peer().hold("IF00161002");
    // The ripple's ink on screen: the box of the pixels it changes, at scale 1.
    const auto rippleBox = [&] {
        auto ripple = shown("wifiRipple");
        auto window = app.delegate()->window();
        // A first drawing asks for the pixels the tab's pictures gave back meanwhile (drawn as their
        // stand-ins till they land): both drawings compared show the same pictures.
        platform::ViewRenderer::render(*window, 1.0);
        app.runUntilAtRest();
        auto with =
            platform::ViewRenderer::renderWithout(*window, [](const platform::View&) { return false; });
        auto without = platform::ViewRenderer::renderWithout(
            *window, [&](const platform::View& view) { return &view == ripple.get(); });
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = 0; y < with->pixelHeight(); ++y)
            for (int x = 0; x < with->pixelWidth(); ++x) {
                const auto a = with->pixelAt(x, y), b = without->pixelAt(x, y);
                if (std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) >
                    0.01) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        return platform::Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    };
    auto button = shown("wifiBtn");
    ASSERT_TRUE(button);
    const auto centre = button->convertRect_toView(button->bounds(), nullptr);
    ASSERT_TRUE(tapButton());
    app.advance(7.0); // the log-on advert ends: connecting
    ASSERT_TRUE(wifi.state().connectingRipple);
    for (bool away : {false, true}) {
        SCOPED_TRACE(away ? "after the background" : "connecting");
        if (away) {
            application.enterBackground();
            app.advance(2.0);
            application.enterForeground();
        }
        for (int step = 0; step < 7; ++step) {
            app.advance(0.1);
            const auto box = rippleBox();
            ASSERT_GT(box.width(), 0) << step;
            // Covered at the top by the banner; otherwise round about the button's centre.
            EXPECT_NEAR(box.midX(), centre.midX(), 1.5) << step;
            EXPECT_NEAR(box.maxY() - box.width() / 2, centre.midY(), 1.5) << step;
        }
    }
}

// Any screen's cancel drops every pending API request with its callbacks: a grant request that
// was among them never answers, and its deadline ends it as a failure.
TEST_F(WiFiSession, AGrantRequestWithoutAnAnswerEndsByItsDeadline) {
    for (bool extension : {false, true}) {
        SCOPED_TRACE(extension ? "extension" : "first grant");
        app.peer().clearScripts(); // a cancelled request may never have reached the peer
        if (extension) {
            // The pop-up goes up only on the operator hotspot: the gateway probe (its own thread,
            // on real time) has to have found the phone inside first. Its pass ends a second later
            // with the news that the hotspot is back, which would put the reconnect notice over the
            // pop-up: the pass is let end first.
            ASSERT_TRUE(app.runUntil([&] {
                if (app.env().clock().sleepingThreads() > 0) app.advance(1.0);
                return HotspotProbe::runningProbes() == 0;
            }));
            app.runUntilAtRest();
            ASSERT_TRUE(WiFiController::isOnOperatorHotspot());
            wifi.grant("302");
            app.advance(2.0);
            ASSERT_TRUE(app.tapId("continueAdClose"));
            ASSERT_TRUE(app.tapId("continueBtn"));
            app.advance(4.0); // the extension advert, a tick before it asks
        } else {
            app.peer().setAdmitted(true);
            ASSERT_TRUE(tapButton());
            app.advance(7.0); // the log-on advert; then the probe finds the phone through
            ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
        }
        const auto t = wifi.state().remaining;
        const size_t heldBefore = app.peer().heldAnswers();
        app.peer().hold("IF00161002"); // the grant stays at the server until the case has ended
        app.advance(1.0);              // the grant is asked
        // Cancelled once it has reached the server: a request still on its way would take the
        // answer scripted for the next case.
        ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() > heldBefore; }));
        ASSERT_TRUE(connectingLook(extension));
        WiFiService::cancelRequst();
        app.advance(GrantRequest::kDeadline - 1.0);
        app.runUntilAtRest();
        EXPECT_FALSE(wifi.shows("服务器繁忙，请稍后再试!"));
        EXPECT_EQ(wifi.state().remaining, t);
        app.advance(1.0);
        EXPECT_TRUE(wifi.shows("服务器繁忙，请稍后再试!"));
        if (extension) {
            EXPECT_EQ(standing("continueBtn"), "enabled"); // the grant counts on from where it halted
            app.advance(1.0);
            EXPECT_EQ(wifi.state().remaining, t - 1);
        } else {
            EXPECT_TRUE(idleLook());
            EXPECT_FALSE(buttonSelected());
        }
        // The held grant is answered (to nobody) before the next case scripts its own: answered
        // later, it would take that script.
        const size_t held = app.peer().heldAnswers();
        const size_t answered = app.peer().requests("IF00161002").size();
        app.peer().release("IF00161002");
        ASSERT_TRUE(
            app.runUntil([&] { return app.peer().requests("IF00161002").size() >= answered + held; }));
        app.runUntilAtRest();
        app.advance(6.0); // the toast has gone: it would take the next tap on the extend button
    }
}

// A grant that runs out of time while the app is away says nothing there; back in the foreground
// the passenger reads the same message as on a time-out in sight, and the tab is idle.
TEST_F(WiFiSession, AGrantThatTimesOutInTheBackgroundIsToldOnTheReturn) {
    auto& application = platform::Application::shared();
    app.peer().setAdmitted(true);
    ASSERT_TRUE(tapButton());
    app.advance(7.0); // the log-on advert; then the probe finds the phone through
    ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
    app.peer().hold("IF00161002"); // the grant stays at the server
    app.advance(1.0);              // the grant is asked
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; }));
    ASSERT_TRUE(connectingLook(false));

    application.enterBackground();
    app.advance(GrantRequest::kDeadline);
    app.runUntilAtRest();
    EXPECT_FALSE(wifi.shows("服务器繁忙，请稍后再试!"));
    application.enterForeground();
    app.runUntilAtRest();
    auto toast = platform::Inspector::findText("服务器繁忙，请稍后再试!");
    ASSERT_TRUE(toast) << app.screen();
    EXPECT_GE(platform::Inspector::drawnPixels(*toast), 12) << platform::Inspector::describe(*toast);
    EXPECT_TRUE(idleLook());
    app.advance(6.0);
    EXPECT_FALSE(wifi.shows("服务器繁忙，请稍后再试!"));

    const size_t answered = app.peer().requests("IF00161002").size();
    app.peer().release("IF00161002"); // answered to nobody: the request has ended
    ASSERT_TRUE(app.runUntil([&] { return app.peer().requests("IF00161002").size() > answered; }));
    app.runUntilAtRest();
    EXPECT_TRUE(idleLook());
}

TEST_F(WiFiSession, OffTheHotspotNothingIsAskedAndNothingStaysStuck) {
    // The button does nothing, also while a grant is counted.
    wifi.setHotspot(false);
    ASSERT_TRUE(tapButton());
    EXPECT_TRUE(idleLook());
    wifi.setHotspot(true);
    wifi.grant("1800");
    wifi.setHotspot(false);
    ASSERT_TRUE(tapButton());
    EXPECT_TRUE(wifi.state().ringTurning);
    EXPECT_EQ(standing("wifiBtn"), "enabled");
    // Before the last five minutes the extend button is disabled: a tap on it starts nothing.
    EXPECT_EQ(standing("continueBtn"), "disabled");
    const auto grantsAsked = app.peer().requests("IF00161002").size();
    (void)app.tapId("continueBtn");
    app.runUntilAtRest();
    EXPECT_EQ(wifi.state().phase, WiFiTabSession::Phase::Online);
    EXPECT_FALSE(shown("advertCountdown")); // no extension advert plays
    EXPECT_EQ(app.peer().requests("IF00161002").size(), grantsAsked);

    // An extension asked off the hotspot (in the last five minutes, the pop-up closed) resumes the
    // countdown with the button enabled.
    wifi.setHotspot(true);
    wifi.grant("301");
    app.advance(1.0); // 300 left: the pop-up is up
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("continueAdClose")));
    wifi.setHotspot(false);
    ASSERT_EQ(standing("continueBtn"), "enabled");
    const auto grants = app.peer().requests("IF00161002").size();
    ASSERT_TRUE(app.tapId("continueBtn"));
    EXPECT_EQ(wifi.state().phase, WiFiTabSession::Phase::Extending);
    app.advance(5.0); // the extension advert asks near its end
    EXPECT_EQ(standing("continueBtn"), "enabled");
    const auto t = wifi.state().remaining;
    app.advance(1.0);
    EXPECT_EQ(wifi.state().remaining, t - 1);
    EXPECT_EQ(app.peer().requests("IF00161002").size(), grants);

    // Connecting that finds the hotspot gone falls back to idle: the peer's portal redirects to
    // its log-on page, read in the hidden web view, and the grant asked a second later finds no
    // hotspot.
    wifi.setHotspot(true);
    ASSERT_TRUE(tapButton()); // off
    app.advance(6.0);         // switched off; the toast has gone
    ASSERT_TRUE(idleLook());
    app.delegate()->nasIp = "";
    ASSERT_TRUE(tapButton()); // on: the log-on advert
    wifi.setHotspot(false);
    app.advance(7.0); // the advert ends: connecting
    // The log-on page is read (the NAS address it gives is kept): the grant is asked a second later.
    // The page may be the process's first (the web module's bind, the web process's start).
    ASSERT_TRUE(app.runUntil([&] { return !app.delegate()->nasIp.empty(); },
                             platform::test::TestEnvironment::kWebWait));
    app.advance(1.0);
    EXPECT_TRUE(idleLook());
    EXPECT_FALSE(buttonSelected());
    EXPECT_FALSE(wifi.state().connectingRipple);
    app.runUntilAtRest();
    EXPECT_EQ(app.peer().requests("IF00161002").size(), grants);
}

TEST_F(WiFiSession, ALoggedOutUserIsCountedDownButNotCountedForTheDay) {
    wifi.grant("1800");
    defaults().setString("userAccount", "");
    const auto day = todaySeconds();
    app.advance(3.0);
    EXPECT_EQ(wifi.state().remaining, 1797);
    EXPECT_EQ(stored("backTime"), "1797");
    EXPECT_EQ(todaySeconds(), day);
}

TEST_F(WiFiSession, ADiscardedTabGetsNoTickDelayedCallOrNotification) {
    for (bool switchedOff : {false, true}) {
        wifi.grant("1800");
        app.advance(2.0);
        if (switchedOff) {
            ASSERT_TRUE(tapButton());
        }
        const auto backTime = stored("backTime");
        std::weak_ptr<WiFiController> weak = wifi.tab;
        wifi.tab.reset();
        // A log-off replaces the tab bar with the log-on scene.
        auto window = app.delegate()->window();
        window->setRootViewController(
            platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon"));
        app.advance(0.5);
        EXPECT_TRUE(weak.expired()) << switchedOff;
        platform::NotificationCenter::defaultCenter().post("wifiNotification");
        platform::NotificationCenter::defaultCenter().post("backgroundNotification");
        app.advance(5.0);
        app.runUntilAtRest();
        EXPECT_EQ(stored("backTime"), backTime);
        EXPECT_TRUE(app.peer().requests("IF00161003").empty());
        ASSERT_TRUE(wifi.showTab());
    }
}

// The hidden view loads nothing but the portal's redirect: a portal page that finishes after the
// log-on was reset (held at the portal past its deadline) is still read, and its values log the
// phone on with the grant "0".
TEST_F(WiFiSession, APortalPageThatFinishesAfterTheResetStillAsksForTheGrant) {
    constexpr double kWeb = platform::test::TestEnvironment::kWebWait;
    const std::string page = "/smp/login.html";
    app.delegate()->nasIp = "";
    app.peer().hold(page);
    ASSERT_TRUE(tapButton());
    app.advance(7.0); // the advert ends: connecting
    ASSERT_TRUE(app.runUntil([&] { return app.peer().hits(page) == 1; }, kWeb));
    app.advance(PortalLogon::kPageDeadline);
    EXPECT_TRUE(wifi.shows(PortalLogon::kFailureToast));
    EXPECT_TRUE(idleLook());
    app.advance(3.0); // the toast goes
    const auto grants = app.peer().requests("IF00161002").size();

    app.peer().release(page);
    ASSERT_TRUE(app.runUntil([&] { return !app.delegate()->nasIp.empty(); }, kWeb));
    EXPECT_EQ(app.delegate()->nasIp, "10.254.12.1");
    app.advance(1.0);
    ASSERT_TRUE(wifi.waitForReplies("IF00161002", grants + 1));
    EXPECT_EQ(app.peer().requests("IF00161002").back().body["type"], "0");
    EXPECT_EQ(wifi.state().phase, WiFiTabSession::Phase::Online);
    EXPECT_TRUE(shown("wifiRing"));
    EXPECT_FALSE(wifi.shows(PortalLogon::kFailureToast));
}

} // namespace
} // namespace veltrox::test

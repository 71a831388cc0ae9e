/*
 * Runs the app from its launch against a scripted peer and checks where the launch scene leads: to
 * the log-on scene without a session, to the tab bar with one. Sessions, settings and scripted
 * answers are put in place before launch(), since the first requests go out from there. The
 * virtual clock then brings the scene's fourth tick at 4 seconds, unless a tap on the advert moves
 * things on sooner. Outcomes are read from the root scene, the peer's record of requests, the
 * statistics database and today's usage record. Checks that something did not happen come after
 * the app is at rest or a known event has passed.
 */
#include "tests/apphelp/AppHarness.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ZoneGuard.h"

#include "WiFi/WebViewController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

// Asked of the window at each call, because the app replaces its root controller as it goes from
// the launch scene to the log-on scene or the tab bar.
std::shared_ptr<platform::ViewController> root() {
    return platform::Window::keyWindow()->rootViewController();
}

// Null until the tab bar is the root, so callers wait for "main" before they use the result.
std::shared_ptr<platform::NavigationController> selectedStack() {
    auto bar = std::dynamic_pointer_cast<platform::TabBarController>(root());
    return bar ? std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController())
               : nullptr;
}

// Gives the first row of that name as its second and third columns, such as "L2014001:1" for an
// advert counted once. "-" means the database did not open and "0" that there is no such row, so a
// test can poll this until the count appears.
std::string counter(const std::string& name) {
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return "-";
    auto all = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    for (const auto& row : all)
        if (row[0] == name) return row[1] + ":" + row[2];
    return "0";
}

// The launch advert shows with a page to open: its tap area is on the screen.
bool advertTakesTaps() {
    return platform::Inspector::findId("launchJump") != nullptr;
}

// The launch advert's picture and page on the peer's web server.
std::string launchPage(AppHarness& app) {
    return app.peer().webBaseUrl() + "/pages/ad/launch.html";
}

TEST(LaunchScene, WithoutASessionTheFourthTickShowsTheLogOnScene) {
    // With the key empty in both rounds, a remembered phone number alone does not make a session.
    for (const char* phoneNo : {"", "13800138000"}) {
        AppHarness app;
        platform::UserDefaults::standard().setString("phoneNo", phoneNo);
        platform::UserDefaults::standard().setString("rsaPubKey", "");
        app.launch();
        ASSERT_TRUE(app.waitForRequests("IF00051004"));
        // Three ticks leave the launch scene up; the fourth, one second later, ends it.
        app.advance(3.0);
        EXPECT_EQ(app.rootSceneId(), "launch");
        app.advance(1.0);
        EXPECT_EQ(app.rootSceneId(), "logon");
        EXPECT_TRUE(app.runUntilAtRest());
        // Without a session the automatic log-on is not even tried.
        EXPECT_TRUE(app.peer().requests("IF00021004").empty());
    }
}

TEST(LaunchScene, TheAdvertIsCountedWhenShown) {
    AppHarness app;
    app.launch();
    ASSERT_TRUE(app.runUntil(advertTakesTaps));
    EXPECT_EQ(counter("advView"), "L2014001:1");
}

TEST(LaunchScene, AnAdvertWithoutPageCannotBeTapped) {
    AppHarness app;
    // The dates span the test's clock, so the advert is valid and shown; only its page is missing,
    // with one address empty and the other null.
    app.peer().script("IF00051004", peer::Script::body({{"adList",
                                                         {{{"advId", "L9"},
                                                           {"url", ""},
                                                           {"jumpUrl", nullptr},
                                                           {"startDate", "2020-01-01 00"},
                                                           {"endDate", "2099-12-31 23"}}}}}));
    app.launch();
    // The count proves the advert is already on the screen. Without this wait, the missing tap
    // area below could merely mean that the advert had not arrived.
    ASSERT_TRUE(app.runUntil([] { return counter("advView") == "L9:1"; }));
    EXPECT_EQ(app.rootSceneId(), "launch");
    EXPECT_FALSE(advertTakesTaps());
}

TEST(LaunchScene, AResumedSessionEndsOnTheNewsTabAfterTheFourRequests) {
    AppHarness app;
    app.storeSession();
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.waitForRequests("IF00021004"));
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
    for (const char* tid : {"IF00021007", "IF00161001", "IF00181001", "IF00081002"})
        EXPECT_EQ(app.peer().requests(tid).size(), 1u) << tid;
    // The automatic log-on sends its password field empty; the "-" default would show up if the
    // field were left out.
    EXPECT_EQ(app.peer().requests("IF00021004").front().body.value("password", "-"), "");
    auto bar = std::dynamic_pointer_cast<platform::TabBarController>(root());
    EXPECT_EQ(bar->selectedIndex(), 1u);
    EXPECT_TRUE(app.screenShows("上网"));
    EXPECT_TRUE(app.screenShows("资讯"));
    EXPECT_TRUE(app.screenShows("发现"));
    // The tab bar may show before the profile's answer has been taken in, so this is waited for
    // separately.
    ASSERT_TRUE(app.runUntil([&] { return app.delegate()->userInfo != nullptr; }));
    // The fixture's newest usage entry is today's: 73 minutes.
    ASSERT_TRUE(app.runUntil([] { return WiFiUtil::getWiFiTime().has_value(); }));
    // The record holds seconds as text: 73 * 60 = 4380.
    EXPECT_EQ(*WiFiUtil::getWiFiTime()->at("time").string(), "4380");
}

// A stored session resumed at launch, up to the month's usage answered.
void resumeUntilTheUsageIsAnswered(AppHarness& app) {
    // A failed ASSERT in here returns from this helper only, and the calling test goes on to its
    // own checks.
    app.storeSession();
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
    ASSERT_TRUE(app.waitForRequests("IF00161001"));
    // A request's arrival at the peer does not mean its answer has been handled. Callers that
    // expect no record need that to be over, or they would pass too early.
    EXPECT_TRUE(app.runUntilAtRest());
}

TEST(LaunchScene, AnOlderNewestUsageEntryLeavesTodayAlone) {
    AppHarness app(1797238800.0 + 6 * 86400); // 2026-12-20
    // The peer's usage ends on its today; here the newest entry is six days old.
    app.peer().script(
        "IF00161001",
        peer::Script::body(
            {{"time", "73"},
             {"flow", "34.5"},
             {"count", "1"},
             {"UsageStatistics", {{{"date", "2026-12-14"}, {"totalTime", "73"}, {"totalFlow", "34.5"}}}}}));
    resumeUntilTheUsageIsAnswered(app);
    // No record is made at all, not one with zero seconds, and the 73 minutes at the top level of
    // the answer are not taken for today either.
    EXPECT_FALSE(WiFiUtil::getWiFiTime().has_value());
}

// The newest usage entry sets today's seconds when its day, in any form a server writes it and read
// in the phone's zone, is today; an entry whose day cannot be read is taken as today's.
TEST(LaunchScene, TheNewestUsageEntrysDayIsReadInTheServersForms) {
    // Set before any app starts, so that both the phone's today and the entry's day are worked out
    // in this zone.
    platform::test::ZoneGuard zone("Asia/Shanghai");
    struct Case {
        double start;     // the phone's clock
        const char* date; // the newest entry's day
        bool taken;
    };
    const double dec14 = 1797238800.0;     // 2026-12-14 17:00 in Shanghai
    const double dec15 = dec14 + 8 * 3600; // 2026-12-15 01:00 in Shanghai, still the 14th in UTC
    // The dec15 rows tell the phone's zone from UTC, where it is still the 14th: an entry for the
    // 15th must be taken and one for the 14th refused. A time of day after the date does not
    // matter, even 23:59 when the clock says 17:00.
    const Case cases[] = {
        {dec14, "2026-12-14", true},           {dec14, "20261214", true},
        {dec14, "2026-12-14 08:30:00", true},  {dec14, "2026-12-14 23:59", true},
        {dec14, "20261214083000", true},       {dec14, "20261214 08:30:00", true},
        {dec14, "2026-12-13", false},          {dec14, "20261213", false},
        {dec14, "2026-12-13 23:59:59", false}, {dec15, "2026-12-15", true},
        {dec15, "20261215 00:30:00", true},    {dec15, "2026-12-14", false},
        {dec14, "十二月十四日", true},         {dec14, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // A new app for each case: the refused days expect no record, so none may remain from the
        // case before.
        AppHarness app(c.start);
        // The first entry is the newest. Its 12 minutes make the 720 seconds expected below, while
        // the second entry would have given 2400.
        app.peer().script(
            "IF00161001",
            peer::Script::body({{"UsageStatistics",
                                 {{{"date", c.date}, {"totalTime", "12"}, {"totalFlow", "1"}},
                                  {{"date", "2026-12-01"}, {"totalTime", "40"}, {"totalFlow", "1"}}}}}));
        resumeUntilTheUsageIsAnswered(app);
        auto record = WiFiUtil::getWiFiTime();
        if (c.taken) {
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(*record->at("time").string(), "720");
        } else {
            EXPECT_FALSE(record.has_value());
        }
    }
}

// Today's minutes in the month's usage are bounded where they are read: a count beyond the 32-bit
// range of seconds, or below 0, neither overflows nor stores or shows a negative time on the tab.
TEST(LaunchScene, TodaysUsageOutsideThe32BitRangeIsBoundedOnTheWiFiTab) {
    platform::test::ZoneGuard zone("Asia/Shanghai");
    struct Case {
        nlohmann::json minutes;
        const char* seconds; // today's record
        const char* shown;   // the tab's minutes online today
    };
    // Seconds are capped at 2147483647, and the tab shows them as whole minutes: 2147483647 / 60
    // gives 35791394. A negative count becomes 0, and 73 minutes pass through as 4380. The counts
    // come as text or as a JSON number, and some exceed even 64 bits.
    const Case cases[] = {
        {"2147483647", "2147483647", "35791394"},           {"-2147483648", "0", "0"},
        {"9223372036854775808", "2147483647", "35791394"},  {1e308, "2147483647", "35791394"},
        {"99999999999999999999", "2147483647", "35791394"}, {"73", "4380", "73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes.dump());
        AppHarness app;
        app.peer().script(
            "IF00161001",
            peer::Script::body({{"UsageStatistics",
                                 {{{"date", "2026-12-14"}, {"totalTime", c.minutes}, {"totalFlow", "1"}}}}}));
        resumeUntilTheUsageIsAnswered(app);
        auto record = WiFiUtil::getWiFiTime();
        // A negative count still makes a record, holding "0", unlike an entry for another day,
        // which makes none.
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(*record->at("time").string(), c.seconds);
        // The app opens on the news tab, so the Wi-Fi tab has to be selected before its label is
        // read.
        ASSERT_TRUE(app.tap("上网"));
        app.advance(0.5);
        EXPECT_EQ(textOf(*platform::Window::keyWindow(), "wifiTimeCount"), c.shown);
    }
}

// A manual log-on runs the shorter sequence: no statistics upload, the favourites refilled, and the
// news tab even when the app was launched from a push that would open the discover tab.
TEST(LaunchScene, AManualLogOnSendsNoStatisticsAndOpensOnTheNews) {
    AppHarness app;
    platform::UserDefaults::standard().setString("first", "1");
    nlohmann::json push{{"aps", {{"alert", "新消息"}}}};
    app.launch({{platform::LaunchOptionsRemoteNotificationKey, push}});
    // Shows that the app did take in the push; otherwise ending on the news tab would prove
    // nothing.
    ASSERT_EQ(app.delegate()->pushFlg, "1");
    app.advance(4.0);
    ASSERT_EQ(app.rootSceneId(), "logon");
    platform::Inspector::type(platform::Inspector::findId("请输入手机号码"), AppHarness::kPhoneNo);
    platform::Inspector::type(platform::Inspector::findId("请输入密码"), "abc123456");
    ASSERT_TRUE(app.tap("登录"));
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
    for (const char* tid : {"IF00021007", "IF00161001", "IF00081002", "IF00021016"})
        EXPECT_TRUE(app.waitForRequests(tid)) << tid;
    EXPECT_TRUE(app.runUntilAtRest());
    // Checked only once the app is at rest, when an upload that was merely late would have
    // arrived.
    EXPECT_TRUE(app.peer().requests("IF00181001").empty());
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TabBarController>(root())->selectedIndex(), 1u);
}

TEST(LaunchScene, AFailedShowFlagStillShowsTheTabBar) {
    AppHarness app;
    app.storeSession();
    // Repeated for every request, so that asking again cannot succeed and hide the failure.
    app.peer().script("IF00081002", peer::Script::usual().withStatus(500).always());
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
}

TEST(LaunchScene, AFailedAutomaticLogOnAsksOnlyForTheProfileAndShowsTheTabBar) {
    AppHarness app;
    app.storeSession();
    // Read after storeSession() and before the launch, to compare at the end: a refused log-on
    // must leave the session's key as it was.
    auto key = platform::UserDefaults::standard().stringForKey("rsaPubKey");
    app.peer().script("IF00021004", peer::Script::rejection("1", "登录失败").always());
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
    ASSERT_TRUE(app.waitForRequests("IF00021007"));
    EXPECT_TRUE(app.runUntilAtRest());
    // These belong to the sequence after a successful log-on; a refused one leaves only the
    // profile request.
    for (const char* tid : {"IF00161001", "IF00181001", "IF00081002"})
        EXPECT_TRUE(app.peer().requests(tid).empty()) << tid;
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("rsaPubKey"), key);
}

TEST(LaunchScene, ATapOpensTheAdvertsPageOnTheLogOnScene) {
    AppHarness app;
    app.launch();
    ASSERT_TRUE(app.runUntil(advertTakesTaps));
    // One tick in, so the tap comes well before the fourth and is itself what ends the launch
    // scene.
    app.advance(1.0);
    ASSERT_TRUE(app.tapId("launchJump"));
    EXPECT_EQ(app.rootSceneId(), "logon");
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(root());
    // The page lies on top of the log-on scene's own stack, which is why the root is still "logon"
    // while the advert's page shows.
    auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, launchPage(app));
    EXPECT_EQ(counter("advClick"), "L2014001:1");
    app.advance(5.0); // the stopped timer ticks no more
    EXPECT_EQ(app.rootSceneId(), "logon");
}

TEST(LaunchScene, ATapAndTheFourthTickStartTheLogOnOnce) {
    for (bool tapFirst : {true, false}) {
        AppHarness app;
        app.storeSession();
        // Holding the answer keeps the log-on under way in both rounds, so the second trigger, be
        // it tick or tap, always meets an unfinished one.
        app.peer().hold("IF00021004");
        app.launch();
        ASSERT_TRUE(app.runUntil(advertTakesTaps));
        if (tapFirst) {
            ASSERT_TRUE(app.tapId("launchJump"));
            app.advance(4.0); // past the fourth tick
        } else {
            app.advance(4.0);
            ASSERT_TRUE(app.tapId("launchJump")); // the advert tapped while the log-on is under way
        }
        // The held answer shows that the log-on request has reached the peer; only then is there
        // something to release.
        ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; })) << tapFirst;
        app.peer().release("IF00021004");
        ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
        EXPECT_TRUE(app.runUntilAtRest());
        EXPECT_EQ(app.peer().requests("IF00021004").size(), 1u) << tapFirst;
        // One statistics upload means the steps after the log-on also ran once, not once for the
        // tap and once for the tick.
        EXPECT_EQ(app.peer().requests("IF00181001").size(), 1u) << tapFirst;
        // In either order the advert's page ends up on the selected tab's stack, so a tap made
        // during the log-on is remembered until the tab bar is there.
        auto page = std::dynamic_pointer_cast<WebViewController>(selectedStack()->topViewController());
        ASSERT_TRUE(page) << tapFirst;
        EXPECT_EQ(page->url, launchPage(app));
    }
}

} // namespace
} // namespace veltrox::test

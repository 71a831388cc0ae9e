/*
 * Plays the pre-roll adverts and taps the banners of WiFiAdverts in a launched app, with a
 * recording host in place of the real tab. The host writes down each callback as a string, so a
 * test checks both which calls came and in what order. Time is the app's own clock, moved on by
 * the tests, so a countdown can be looked at between two ticks. Slots go into the delegate's
 * advert list before a pre-roll starts, and views and clicks are read back from the statistics
 * database.
 */
#include "tests/apphelp/AppHarness.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Util/SQLiteUtil.h"
#include "Model/AdvertInfo.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/WebViewController.h"
#include "WiFi/WiFiAdverts.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

// The host and the adverts need each other, so adverts is set after the Tab exists:
// WiFiAdverts::create takes the Tab. Until then advertsBeginConnecting must not be called, as it
// goes through adverts.
class Tab : public WiFiAdvertsHost {
public:
    std::vector<std::string> events;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<WiFiAdverts> adverts;

    // Records first and connects second, so "connecting" stands before whatever grant or failure
    // the log-on reports.
    void advertsBeginConnecting() override {
        events.push_back("connecting");
        adverts->connectPortal();
    }
    void advertsRequestGrant(const std::string& type) override { events.push_back("grant " + type); }
    void advertsPortalDidFail(const std::string& toast) override { events.push_back("failed: " + toast); }
    std::shared_ptr<platform::NavigationController> advertsNavigation() override { return navigation; }
};

// Builds a slot of two creatives in parallel arrays: position n of adUrl, jumpUrl and advId
// belongs to the same creative, and index picks the one to show. The second has a picture but an
// empty jumpUrl, which the banner test uses for a tap that leads nowhere. An index of -1 picks
// none.
std::shared_ptr<AdvertInfo> slot(const std::string& adId, int32_t index) {
    auto info = std::make_shared<AdvertInfo>();
    info->adId = adId;
    info->planArray = {"0", "1"};
    info->index = index;
    info->type = {"0", "0"};
    info->adUrl = {"http://127.0.0.1:9/" + adId + "-0.png", "http://127.0.0.1:9/" + adId + "-1.png"};
    info->jumpUrl = {"http://127.0.0.1:9/" + adId + "-0.html", ""};
    info->advId = {adId + "-0", adId + "-1"};
    info->title = {"广告", "广告"};
    return info;
}

// A database that does not open gives "-", so a test expecting a count cannot mistake that for the
// "0" of a counter without a row.
std::string counter(const std::string& name, const std::string& typeId) {
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return "-";
    auto rows = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    for (const auto& row : rows)
        if (row[0] == name && row[1] == typeId) return row[2];
    return "0";
}

class WiFiAdvertsTest : public testing::Test {
protected:
    // The app is launched first because the key window is used right after it. The navigation
    // controller must be the window's root for the adverts to be found on the screen, and the
    // advert list starts empty so that each test fills just the slots it needs.
    WiFiAdvertsTest() {
        app.launch();
        tab->navigation = platform::NavigationController::create(platform::ViewController::create());
        platform::Window::keyWindow()->setRootViewController(tab->navigation);
        tab->adverts = WiFiAdverts::create(tab);
        app.delegate()->advertList = std::make_shared<AdvertList>();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            app.advance(1.0);
    }

    AppHarness app;
    std::shared_ptr<Tab> tab = std::make_shared<Tab>();
};

// The countdown starts at 6. Four ticks bring it to 2 with no event yet, the fifth to 1 with the
// grant, the sixth to 0 with the advert still up, and the seventh takes the advert away.
TEST_F(WiFiAdvertsTest, TheExtensionGrantIsAskedAtTwoToOneAndTheAdvertGoesTwoTicksLater) {
    app.delegate()->advertList->ad0005 = slot("ad0005", 0);
    tab->adverts->startExtensionPreRoll();
    ASSERT_TRUE(tab->adverts->preroll());
    // Looked up anew on each call, since a pointer kept from the start would stay set after the
    // view has left the screen.
    auto advert = [] { return platform::Inspector::findId("advertImage"); };
    ASSERT_TRUE(advert());
    EXPECT_TRUE(platform::Inspector::findId("advertLearnMore"));
    ticks(4);
    EXPECT_TRUE(tab->events.empty());
    ticks(1);
    EXPECT_EQ(tab->events, std::vector<std::string>{"grant 1"});
    EXPECT_TRUE(advert());
    ticks(1);
    EXPECT_TRUE(advert());
    ticks(1);
    EXPECT_FALSE(advert());
    EXPECT_EQ(tab->adverts->preroll(), nullptr);
    EXPECT_EQ(tab->events, std::vector<std::string>{"grant 1"});
    // The view is counted once, under the id of the creative at index 0 and not under the slot's
    // adId.
    EXPECT_EQ(counter("advView", "ad0005-0"), "1");
}

// The phone slept or the app fell behind during the extension advert: its countdown takes off the
// seconds that passed, a late tick's half second too, asks for the grant once on its way from 2 to
// 1 and ends the advert the second after 0, as an undisturbed one does.
TEST_F(WiFiAdvertsTest, ALateTickTakesOffTheSecondsThatPassedAndAsksForTheGrantOnItsWay) {
    app.delegate()->advertList->ad0005 = slot("ad0005", 0);
    tab->adverts->startExtensionPreRoll();
    auto countdown = [] {
        auto advert = platform::Inspector::findId("advertImage");
        return advert ? textOf(*advert, "advertCountdown") : std::string("gone");
    };
    EXPECT_EQ(countdown(), "6");
    // Two whole seconds come off, 6 to 4, and the half is carried: the next half second completes
    // a third and gives 3.
    app.env().leap(2.5);
    EXPECT_EQ(countdown(), "4");
    app.advance(0.5);
    EXPECT_EQ(countdown(), "3");
    EXPECT_TRUE(tab->events.empty());
    // One late tick goes from 3 straight to 1. The grant must still go out although the countdown
    // never stood at 2.
    app.env().leap(2);
    EXPECT_EQ(countdown(), "1");
    EXPECT_EQ(tab->events, std::vector<std::string>{"grant 1"});
    app.env().leap(1);
    EXPECT_EQ(countdown(), "0");
    // However late the tick after 0 is, it ends the advert and asks for no second grant.
    app.env().leap(30);
    EXPECT_EQ(countdown(), "gone");
    EXPECT_EQ(tab->adverts->preroll(), nullptr);
    EXPECT_EQ(tab->events, std::vector<std::string>{"grant 1"});
}

TEST_F(WiFiAdvertsTest, TheLogOnPreRollEndsInThePortalLogOn) {
    // A slot with nothing to show plays the fallback, as no slot does.
    for (auto ad0009 : {std::shared_ptr<AdvertInfo>(), slot("ad0009", -1)}) {
        // Both rounds share one Tab, so the first round's events must go before the second is
        // checked.
        tab->events.clear();
        app.delegate()->advertList->ad0009 = ad0009;
        app.peer().setAdmitted(true);
        tab->adverts->startLogOnPreRoll();
        ASSERT_TRUE(tab->adverts->preroll());
        EXPECT_EQ(textOf(*platform::Window::keyWindow(), "advertCountdown"),
                  std::to_string(AdvertPreroll::kImageSeconds));
        ticks(6);
        EXPECT_TRUE(tab->events.empty());
        ticks(1);
        EXPECT_EQ(tab->events, std::vector<std::string>{"connecting"});
        // Waits until the log-on's thread sleeps on the test clock. Advancing earlier could let
        // the second pass before the sleep begins, and the thread would then wait for time that
        // nobody adds.
        ASSERT_TRUE(app.runUntil([&] { return app.env().clock().sleepingThreads() > 0; }));
        app.advance(1.0);
        ASSERT_TRUE(app.runUntil([&] { return tab->events.size() == 2; }));
        // An admitted peer leads to grant 2; the alert test below, which does not set that, ends
        // in grant 0.
        EXPECT_EQ(tab->events.back(), "grant 2");
    }
}

// A portal page that greets the passenger with alert() as it loads: the log-on reads it in a page
// nobody sees, so the greeting is answered at once (and logged) and the log-on goes on to its grant.
TEST_F(WiFiAdvertsTest, APortalPageThatCallsAlertStillLogsOn) {
    // The page's hidden fields carry the values of a default peer configuration, so the log-on
    // reads the same mac and addresses from it as that configuration holds.
    peer::PeerConfig values;
    app.peer().script("/smp/login.html",
                      peer::Script::rawBody("<html><body><script>alert('欢迎使用轨道交通免费WiFi');</script>"
                                            "<form><input type=\"hidden\" name=\"mac\" value=\"" +
                                            values.mac + "\"><input type=\"hidden\" name=\"nasIp\" value=\"" +
                                            values.nasIp +
                                            "\"><input type=\"hidden\" name=\"userIp\" value=\"" +
                                            values.userIp + "\"></form></body></html>"));
    platform::test::LogCapture log;
    tab->adverts->startLogOnPreRoll();
    ticks(7);
    ASSERT_EQ(tab->events, std::vector<std::string>{"connecting"});
    // A stored "mac" is the sign that the hidden fields have been read, which can happen only if
    // the alert did not block the page.
    ASSERT_TRUE(app.runUntil(
        [&] { return !platform::UserDefaults::standard().stringForKey("mac").value_or("").empty(); },
        platform::test::TestEnvironment::kWebWait))
        << "the portal page never finished";
    app.advance(1.0);
    EXPECT_EQ(tab->events, (std::vector<std::string>{"connecting", "grant 0"}));
    EXPECT_TRUE(log.contains("alert(\"欢迎使用轨道交通免费WiFi\")"));
    EXPECT_EQ(platform::Inspector::screenText().find("alert:"), std::string::npos);
}

TEST_F(WiFiAdvertsTest, BannerTapsStepBothBannersBackAndOpenThePage) {
    auto top = slot("ad0002", 0), bottom = slot("ad0003", 1);
    app.delegate()->advertList->ad0002 = top;
    app.delegate()->advertList->ad0003 = bottom;
    // takeImage returns the picture at index and then steps index round the two creatives: top
    // goes from 0 to 1, bottom from 1 to 0. The index therefore points past the picture on show.
    EXPECT_EQ(tab->adverts->takeImage(top, tab->adverts->fields0002), "http://127.0.0.1:9/ad0002-0.png");
    EXPECT_EQ(tab->adverts->takeImage(bottom, tab->adverts->fields0003), "http://127.0.0.1:9/ad0003-1.png");
    EXPECT_EQ(top->index, 1);
    EXPECT_EQ(bottom->index, 0);

    // The bottom creative has no page: its tap does nothing.
    tab->adverts->openBanner(WiFiAdverts::Banner::Bottom);
    EXPECT_EQ(tab->navigation->viewControllers().size(), 1u);
    EXPECT_EQ(top->index, 1);

    // A tap steps both slots back, top from 1 to 0 and bottom from 0 to 1, so the page opened is
    // that of the creative the passenger saw.
    tab->adverts->openBanner(WiFiAdverts::Banner::Top);
    EXPECT_EQ(top->index, 0);
    EXPECT_EQ(bottom->index, 1);
    ASSERT_EQ(tab->navigation->viewControllers().size(), 2u);
    auto page = std::dynamic_pointer_cast<WebViewController>(tab->navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, "http://127.0.0.1:9/ad0002-0.html");
    // Id, link and picture must all come from the same creative, or a saved favourite would mix
    // two adverts.
    ASSERT_TRUE(page->hasFavorInfo());
    EXPECT_EQ(page->favorInfo()->fId, "ad0002-0");
    EXPECT_EQ(page->favorInfo()->shareUrl, "http://127.0.0.1:9/ad0002-0.html");
    EXPECT_EQ(page->favorInfo()->sharePic, "http://127.0.0.1:9/ad0002-0.png");
    EXPECT_EQ(counter("advClick", "ad0002-0"), "1");
    EXPECT_EQ(counter("advView", "ad0002-0"), "1");
}

} // namespace
} // namespace veltrox::test

#include "BrowserRig.h"

#include "app/AppDelegate.h"
#include "app/HotspotProbe.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace veltrox::test {
namespace {

bool screenShows(const std::string& text) {
    return platform::Inspector::screenText().find(text) != std::string::npos;
}

class BrowserDialogs : public testing::Test {
protected:
    // Waits until the page's next dialog shows, or `ended`. One asked right after an answer waits a
    // second of the app's clock before it shows: the clock is moved on once it waits.
    bool dialogShows(const std::function<bool()>& ended) {
        if (!rig.waitFor([&] { return screenShows("alert:") || rig.web->isHeldByDialog() || ended(); }))
            return false;
        if (!screenShows("alert:") && rig.web->isHeldByDialog()) rig.app.advance(1.0);
        return screenShows("alert:");
    }

    BrowserRig rig;
};

// A notice asks the passenger as it loads: its question shows over the browser with the page's
// buttons while the spinner stays, and the page goes on with the answer once one is tapped.
TEST_F(BrowserDialogs, APagesQuestionShowsOverTheBrowserAndTheAnswerLetsThePageFinish) {
    rig.app.storeSession();
    struct Case {
        const char* path;
        const char* shown;
        const char* typed; // into the prompt's field before the tap
        const char* tap;
        const char* pageSays; // the page's answer line ("" for none)
    };
    for (const Case& c : {
             Case{"/pages/notice/alert.html",
                  "alert: — 今晚22:00起2号线东延段暂停运营，请换乘接驳公交。 [确定]", "", "确定", ""},
             Case{"/pages/notice/confirm.html", "alert: — 是否订阅2号线运营调整提醒？ [取消] [确定]", "",
                  "取消", "您未订阅运营调整提醒。"},
             Case{"/pages/notice/confirm.html", "alert: — 是否订阅2号线运营调整提醒？ [取消] [确定]", "",
                  "确定", "已为您订阅2号线运营调整提醒。"},
             Case{"/pages/notice/prompt.html",
                  "alert: — 请输入您常用的车站 {field \"西直门\" [editing]} [取消] [确定]", "站", "确定",
                  "已记录常用车站：西直门站"},
             Case{"/pages/notice/prompt.html",
                  "alert: — 请输入您常用的车站 {field \"西直门\" [editing]} [取消] [确定]", "", "取消",
                  "您未填写常用车站。"},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + c.tap);
        const std::string url = rig.page(c.path);
        rig.push(url);
        ASSERT_TRUE(rig.waitFor([] { return screenShows("alert:"); })) << platform::Inspector::screenText();
        EXPECT_TRUE(screenShows(c.shown)) << platform::Inspector::screenText();
        EXPECT_TRUE(rig.spinner());
        // The page waits on the passenger, not on work under way: the loop comes to rest meanwhile.
        EXPECT_TRUE(rig.app.runUntilAtRest());
        EXPECT_TRUE(screenShows(c.shown));
        // The browser's bar lies under the question: a tap there reaches nothing, nor does a swipe
        // back from the edge.
        EXPECT_FALSE(platform::Inspector::tap(rig.shownId("webBack")));
        EXPECT_FALSE(platform::Inspector::swipeBack());
        EXPECT_EQ(rig.top(), rig.browser);
        if (*c.typed) {
            EXPECT_GT(platform::Inspector::type(platform::Inspector::find<platform::TextField>(), c.typed),
                      0);
        }
        ASSERT_TRUE(platform::Inspector::tapText(c.tap));
        EXPECT_FALSE(screenShows("alert:"));
        EXPECT_TRUE(rig.waitForPage(url));
        if (*c.pageSays) {
            EXPECT_EQ(rig.run("document.getElementById('answer').textContent"), c.pageSays);
        }
        ASSERT_TRUE(platform::Inspector::tap(rig.shownId("webBack")));
        rig.app.advance(1.0);
        EXPECT_NE(rig.top(), rig.browser);
    }
}

// A browser that the app takes away while its page's question shows (a forced log-off changing the
// window's scene, say) takes the question with it: no button is left that answers nobody.
TEST_F(BrowserDialogs, AQuestionGoesWithTheBrowserThatLeaves) {
    rig.app.storeSession();
    rig.push(rig.page("/pages/notice/alert.html"));
    ASSERT_TRUE(rig.waitFor([] { return screenShows("alert:"); }));
    rig.stack()->popViewControllerAnimated(false);
    rig.app.advance(1.0);
    rig.web.reset();
    rig.browser.reset();
    EXPECT_FALSE(screenShows("alert:")) << platform::Inspector::screenText();
    EXPECT_FALSE(platform::Inspector::tapText("确定"));
}

// Each page runs in a web process of its own: a notice pushed while another page's question shows
// loads meanwhile, the question still waiting for the passenger.
TEST_F(BrowserDialogs, APageOpenedWhileAnotherPagesQuestionShowsLoads) {
    rig.app.storeSession();
    rig.push(rig.page("/pages/notice/alert.html"));
    ASSERT_TRUE(rig.waitFor([] { return screenShows("alert:"); }));
    const std::string behind = rig.page("/pages/guide.html");
    rig.push(behind);
    EXPECT_TRUE(rig.waitForPage(behind));
    EXPECT_TRUE(screenShows("alert: — 今晚22:00起2号线东延段暂停运营，请换乘接驳公交。 [确定]"));
    ASSERT_TRUE(platform::Inspector::tapText("确定"));
}

// A page left while its script never yields (a loop, or alert after alert) takes its web process
// with it: the next page loads, and the Wi-Fi tab's hidden log-on reaches the grant.
TEST_F(BrowserDialogs, APageLeftWhileItsScriptNeverYieldsHoldsNeitherTheNextPageNorTheLogOn) {
    rig.app.storeSession();
    const auto leave = [this] {
        rig.stack()->popViewControllerAnimated(false);
        rig.app.advance(1.0);
        rig.web.reset();
        rig.browser.reset();
    };
    rig.push(rig.page("/pages/notice/spin.html"));
    ASSERT_TRUE(rig.waitFor([&] { return rig.app.peer().hits("/pages/notice/spin.html") == 2; }));
    leave();
    rig.push(rig.page("/pages/notice/loop.html"));
    ASSERT_TRUE(rig.waitFor([] { return screenShows("alert: — 紧急通知：请立即查看！"); }));
    leave();
    EXPECT_FALSE(screenShows("alert:"));
    ASSERT_TRUE(rig.open(rig.page("/pages/guide.html")));
    leave();

    auto& defaults = platform::UserDefaults::standard();
    defaults.setString("first_start2", "1"); // no first-run overlay over the Wi-Fi tab
    defaults.setString("SSID", "Veltrox");
    rig.app.delegate()->hotspotProbe().setInnerIP(true);
    rig.app.delegate()->nasIp = "";
    auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(
        platform::Window::keyWindow()->rootViewController());
    ASSERT_TRUE(tabs);
    tabs->userSelectedIndex(0);
    rig.app.advance(0.5);
    ASSERT_TRUE(rig.app.tapId("wifiBtn"));
    rig.app.advance(7.0); // the advert ends: the probe, then the portal page in the hidden view
    // Virtual time moves on whenever the log-on waits on it (the probe's pauses, the grant's second).
    ASSERT_TRUE(rig.waitFor([&] {
        if (!rig.app.peer().requests("IF00161002").empty()) return true;
        if (rig.app.env().clock().sleepingThreads() > 0 ||
            (platform::PendingWork::count() == 0 && platform::RunLoop::main().pendingTaskCount() == 0))
            rig.app.advance(1.0);
        return false;
    }));
    EXPECT_EQ(rig.app.peer().requests("IF00161002")[0].body["type"], "0");
    EXPECT_EQ(rig.app.delegate()->nasIp, "10.254.12.1");
    rig.app.runUntilAtRest();
}

// A page that asks again each time its question is answered holds the passenger for three answers
// only: the rest are answered at once, and the browser's back works again.
TEST_F(BrowserDialogs, APageThatAsksAgainAndAgainLetsThePassengerLeave) {
    rig.app.storeSession();
    const std::string url = rig.page("/pages/notice/again.html");
    rig.push(url);
    int shown = 0;
    while (dialogShows([&] { return !rig.web->isLoading(); })) {
        ASSERT_LT(shown, 10) << "the page still holds the passenger";
        ASSERT_TRUE(platform::Inspector::tapText("确定"));
        ++shown;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(rig.waitForPage(url));
    EXPECT_EQ(rig.run("document.getElementById('answer').textContent"), "提醒已结束。");
    ASSERT_TRUE(platform::Inspector::tap(rig.shownId("webBack")));
    rig.app.advance(1.0);
    EXPECT_NE(rig.top(), rig.browser);
}

// A notice that loads itself again after each answer, in its place or after itself, asks right
// after each answer: the passenger's ways out work right after an answer, read at once or for ten
// seconds, while the next load and its alert are on their way (back, 关闭, the swipe), and after the
// third answer too. On a notice that loaded itself after itself, back goes to the page before,
// which the passenger opened: its alert shows again.
TEST_F(BrowserDialogs, TheWaysOutWorkRightAfterAnAnswerOnANoticeThatLoadsItselfAgain) {
    rig.app.storeSession();
    struct Case {
        const char* way;
        std::function<bool()> leave;
        const char* path;
        double reading;
        int answers;
        const char* staysOn; // the alert shown after it, when the browser stays ("" when it leaves)
    };
    const auto tapId = [](const char* id) {
        return [id] { return platform::Inspector::tap(BrowserRig::shownId(id)); };
    };
    const auto swipe = [] { return platform::Inspector::swipeBack(); };
    for (const Case& c : {
             Case{"返回", tapId("webBack"), "/pages/notice/renew.html#replace", 0.0, 1, ""},
             Case{"返回", tapId("webBack"), "/pages/notice/renew.html#replace", 10.0, 3, ""},
             Case{"返回", tapId("webBack"), "/pages/notice/renew.html#href", 10.0, 1,
                  "alert: — 请关注运营调整信息！第1次提醒 [确定]"},
             Case{"关闭", tapId("webClose"), "/pages/notice/renew.html#href", 0.0, 2, ""},
             Case{"关闭", tapId("webClose"), "/pages/notice/renew.html#replace", 10.0, 3, ""},
             Case{"swipe", swipe, "/pages/notice/renew.html#replace", 10.0, 1, ""},
             Case{"swipe", swipe, "/pages/notice/renew.html#href", 0.0, 3, ""},
         }) {
        SCOPED_TRACE(std::string(c.way) + " " + c.path + " " + std::to_string(c.reading) + " after " +
                     std::to_string(c.answers));
        rig.push(rig.page(c.path));
        int shown = 0;
        for (; shown < c.answers && dialogShows([] { return false; }); ++shown) {
            rig.app.advance(c.reading);
            ASSERT_TRUE(platform::Inspector::tapText("确定"));
        }
        ASSERT_EQ(shown, c.answers) << platform::Inspector::screenText();
        // The page's next load and its alert come before the passenger's next tap; past the third
        // answer the alert is answered at once and the loads go on.
        const int loaded = rig.app.peer().hits("/pages/notice/renew.html");
        ASSERT_TRUE(rig.waitFor([&] {
            return c.answers < 3 ? rig.web->isHeldByDialog()
                                 : rig.app.peer().hits("/pages/notice/renew.html") > loaded + 1;
        }));
        EXPECT_FALSE(screenShows("alert:"));
        ASSERT_TRUE(c.leave()) << platform::Inspector::screenText();
        rig.app.advance(1.0);
        if (*c.staysOn) {
            ASSERT_TRUE(dialogShows([] { return false; }));
            EXPECT_TRUE(screenShows(c.staysOn)) << platform::Inspector::screenText();
            EXPECT_EQ(rig.top(), rig.browser);
            ASSERT_TRUE(platform::Inspector::tapText("确定"));
            ASSERT_TRUE(rig.waitFor([&] { return rig.web->isHeldByDialog(); }));
            ASSERT_TRUE(platform::Inspector::tap(rig.shownId("webClose")));
            rig.app.advance(1.0);
        }
        EXPECT_NE(rig.top(), rig.browser);
        EXPECT_FALSE(screenShows("alert:")) << platform::Inspector::screenText();
        rig.web.reset();
        rig.browser.reset();
        rig.app.advance(1.0);
    }
}

} // namespace
} // namespace veltrox::test

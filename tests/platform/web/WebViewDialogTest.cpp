// A page's alert(), confirm() and prompt(): shown over the web view's window while its script
// waits, answered by the buttons, and answered at once for a view nobody can see.
#include "tests/support/LogCapture.h"
#include "tests/support/PageServer.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using platform::test::LogCapture;
using platform::test::PageServer;
using platform::test::TestEnvironment;

namespace {

class FinishCounter : public WebViewDelegate {
public:
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    int finished = 0;
};

// Each page asks once, as its body is read, and keeps what the dialog gave in window.answer.
const char* const kAlertPage =
    "<html><body><script>window.answer = String(alert('列车即将进站，请站稳扶好'));"
    "</script></body></html>";
const char* const kConfirmPage =
    "<html><body><script>window.answer = String(confirm('确定要断开 WiFi 吗？'));"
    "</script></body></html>";
// Sixty lines: far taller than the screen.
std::string sixtyLines() {
    std::string text = "第1行";
    for (int line = 2; line <= 60; ++line)
        text += "\\n第" + std::to_string(line) + "行";
    return text;
}
const std::string kLongPage =
    "<html><body><script>alert('" + sixtyLines() + "'); window.answer = 'read';</script></body></html>";
// Asks again each time it is answered, fifty times over.
const char* const kAgainPage = "<html><body><script>window.asked = 0;"
                               "for (; window.asked < 50; window.asked++) alert('请关注运营调整信息！');"
                               "</script></body></html>";
const char* const kPromptPage =
    "<html><body><script>window.answer = String(prompt('请输入车站名称', '西直门'));"
    "</script></body></html>";

class WebViewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto toolkit = WebEngine::ensureToolkit();
        ASSERT_TRUE(toolkit.ok()) << toolkit.error().description;
        server.page("/alert", kAlertPage);
        server.page("/confirm", kConfirmPage);
        server.page("/prompt", kPromptPage);
        server.page("/plain", "<html><body>plain</body></html>");
        server.page("/long", kLongPage);
        server.page("/again", kAgainPage);
        server.start();
        window = Window::create();
        window->makeKeyAndVisible();
        view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
    }
    void TearDown() override {
        if (view) view->removeFromSuperview();
    }
    void load(const std::string& path) { view->loadRequest(WebRequest::withURL(server.url(path))); }
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done, TestEnvironment::kWebWait); }
    bool screenShows(const std::string& text) {
        return Inspector::screenText().find(text) != std::string::npos;
    }
    std::string answer() { return view->stringByEvaluatingJavaScriptFromString("window.answer"); }

    TestEnvironment env;
    PageServer server;
    std::shared_ptr<Window> window;
    std::shared_ptr<FinishCounter> delegate = std::make_shared<FinishCounter>();
    std::shared_ptr<WebView> view;
};

} // namespace

// The page's text shows in an alert with the page's buttons; its load stays unfinished (its script
// waits) until a button is tapped, and the page gets what was chosen or typed.
TEST_F(WebViewDialogTest, ADialogOfAShownPageWaitsForTheButtonAndGivesItsAnswer) {
    struct Case {
        const char* path;
        const char* shown;
        const char* typed; // into the prompt's field, before the tap
        const char* tap;
        const char* answer;
    };
    for (const Case& c : {
             Case{"/alert", "alert: — 列车即将进站，请站稳扶好 [确定]", "", "确定", "undefined"},
             Case{"/confirm", "alert: — 确定要断开 WiFi 吗？ [取消] [确定]", "", "确定", "true"},
             Case{"/confirm", "alert: — 确定要断开 WiFi 吗？ [取消] [确定]", "", "取消", "false"},
             Case{"/prompt", "alert: — 请输入车站名称 {field \"西直门\" [editing]} [取消] [确定]", "站",
                  "确定", "西直门站"},
             Case{"/prompt", "alert: — 请输入车站名称 {field \"西直门\" [editing]} [取消] [确定]", "站",
                  "取消", "null"},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + c.tap);
        view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
        window->addSubview(view);
        int finished = delegate->finished;
        load(c.path);
        ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); })) << Inspector::screenText();
        EXPECT_TRUE(screenShows(c.shown)) << Inspector::screenText();
        EXPECT_TRUE(view->isLoading());
        EXPECT_EQ(delegate->finished, finished);
        if (*c.typed) {
            EXPECT_GT(Inspector::type(Inspector::find<TextField>(), c.typed), 0);
        }
        ASSERT_TRUE(Inspector::tapText(c.tap));
        EXPECT_FALSE(screenShows("alert:"));
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
        EXPECT_EQ(answer(), c.answer);
        view->removeFromSuperview();
    }
}

// A page nobody can see (the hidden log-on page, a channel scrolled out of sight) gets the answer
// of a dismissed dialog at once, so its load goes on; the log says what it asked.
TEST_F(WebViewDialogTest, APageNotOnScreenIsAnsweredAtOnceAndTheDialogLogged) {
    auto pages = ScrollView::create(Rect(0, 0, 320, 480));
    window->addSubview(pages);
    struct Road {
        const char* name;
        std::function<void()> place;
    };
    struct Case {
        const char* path;
        const char* answer;
        const char* logged;
    };
    for (const Road& road : {
             Road{"in no window", [] {}},
             Road{"hidden", [&] { view->setHidden(true), window->addSubview(view); }},
             Road{"scrolled out of sight",
                  [&] { view->setFrame(Rect(320, 0, 320, 480)), pages->addSubview(view); }},
         })
        for (const Case& c : {
                 Case{"/alert", "undefined", "alert(\"列车即将进站，请站稳扶好\")"},
                 Case{"/confirm", "false", "confirm(\"确定要断开 WiFi 吗？\")"},
                 Case{"/prompt", "null", "prompt(\"请输入车站名称\")"},
             }) {
            SCOPED_TRACE(std::string(road.name) + " " + c.path);
            LogCapture log;
            view = WebView::create(Rect(0, 0, 320, 480));
            view->setDelegate(delegate);
            road.place();
            int finished = delegate->finished;
            load(c.path);
            ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
            EXPECT_EQ(answer(), c.answer);
            EXPECT_FALSE(screenShows("alert:"));
            EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
            EXPECT_TRUE(log.contains(server.url(c.path)));
            view->removeFromSuperview();
        }
}

// A view that goes while its page's alert shows takes the alert with it, and the page's script is
// let go: the web process every view shares is free for the next page.
TEST_F(WebViewDialogTest, AViewThatGoesWhileItsDialogShowsDismissesIt) {
    window->addSubview(view);
    load("/alert");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    view->removeFromSuperview();
    view.reset();
    EXPECT_FALSE(screenShows("alert:")) << Inspector::screenText();
    EXPECT_FALSE(Inspector::tapText("确定"));

    view = WebView::create(Rect(0, 0, 320, 480));
    view->setDelegate(delegate);
    window->addSubview(view);
    int finished = delegate->finished;
    load("/plain");
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
}

// A page load counts as work under way until it ends. A page stopped at its dialog waits on the
// passenger and takes its own load out of the count, and only that: a request in flight meanwhile
// keeps the count above 0, whether the dialog comes while the page loads or once it has loaded.
TEST_F(WebViewDialogTest, APageLoadCountsUntilItEndsAndItsDialogTakesOutOnlyThatLoad) {
    window->addSubview(view);
    auto request = PendingWork::begin(); // a request in flight throughout
    int finished = delegate->finished;
    load("/plain");
    EXPECT_TRUE(view->isLoading());
    EXPECT_EQ(PendingWork::count(), 2u);
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(PendingWork::count(), 1u);
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    for (const Case& c : {
             Case{"while its page loads", [&] { load("/alert"); }},
             Case{"on a loaded page",
                  [&] {
                      ASSERT_TRUE(
                          view->evaluateJavaScript("setTimeout(function () { alert('请站稳扶好'); }, 0)")
                              .ok());
                  }},
         }) {
        SCOPED_TRACE(c.name);
        c.ask();
        ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
        EXPECT_EQ(PendingWork::count(), 1u);
        ASSERT_TRUE(Inspector::tapText("确定"));
        ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
        EXPECT_EQ(PendingWork::count(), 1u);
    }
}

// Every view's page runs in one web process, which stands still while a page's dialog shows: a
// page that starts loading meanwhile waits on the passenger too (it counts as no work under way),
// and loads once the dialog is answered.
TEST_F(WebViewDialogTest, APageLoadingBehindAnotherPagesDialogWaitsOnThePassengerToo) {
    window->addSubview(view);
    auto request = PendingWork::begin();
    load("/alert");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    auto behind = WebView::create(Rect(0, 0, 320, 480));
    auto behindDelegate = std::make_shared<FinishCounter>();
    behind->setDelegate(behindDelegate);
    behind->loadRequest(WebRequest::withURL(server.url("/plain")));
    EXPECT_TRUE(behind->isLoading());
    EXPECT_EQ(PendingWork::count(), 1u);
    ASSERT_TRUE(Inspector::tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return behindDelegate->finished == 1 && !view->isLoading(); }));
    EXPECT_EQ(PendingWork::count(), 1u);
}

// While a page waits at its dialog no script runs, of it or of any other page: one asked for then
// fails at once, without running the loop for its time-out, and scripts run again once the dialog
// is answered.
TEST_F(WebViewDialogTest, AScriptAskedWhileThePageWaitsAtItsDialogFailsAtOnce) {
    window->addSubview(view);
    int finished = delegate->finished;
    load("/alert");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    bool loopRan = false;
    RunLoop::main().post([&] { loopRan = true; });
    auto value = view->evaluateJavaScript("document.body.textContent");
    ASSERT_FALSE(value.ok());
    EXPECT_NE(value.error().description.find("dialog"), std::string::npos) << value.error().description;
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("1 + 1"), "");
    // Another page runs in the same web process, which stands still as well.
    auto other = WebView::create(Rect(0, 0, 320, 480));
    EXPECT_FALSE(other->evaluateJavaScript("1 + 1").ok());
    EXPECT_FALSE(loopRan);
    ASSERT_TRUE(Inspector::tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("1 + 1"), "2");
}

// The log of a dialog nobody saw keeps the page's text short and its address without the query and
// fragment, which may carry the passenger's account.
TEST_F(WebViewDialogTest, TheLogOfAnUnseenDialogIsCappedAndLeavesOutTheQuery) {
    LogCapture log;
    int finished = delegate->finished;
    view->loadRequest(WebRequest::withURL(server.url("/long") + "?userAccount=100001&from=push#top"));
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    ASSERT_TRUE(log.contains("alert(\"第1行")) << (log.lines().empty() ? "" : log.lines().back());
    for (const auto& line : log.lines()) {
        if (line.find("alert(") == std::string::npos) continue;
        EXPECT_LT(line.size(), 400u) << line;
        EXPECT_EQ(line.find("第60行"), std::string::npos) << line;
        EXPECT_EQ(line.find("userAccount"), std::string::npos) << line;
        EXPECT_EQ(line.find("#top"), std::string::npos) << line;
        EXPECT_NE(line.find(server.url("/long")), std::string::npos) << line;
    }
}

// A message taller than the screen scrolls inside the alert, whose button stays in view: 确定 is
// tapped as on any alert and the page goes on.
TEST_F(WebViewDialogTest, AnAlertTallerThanTheScreenKeepsItsButtonInView) {
    window->addSubview(view);
    int finished = delegate->finished;
    load("/long");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    EXPECT_TRUE(screenShows("第60行"));
    ASSERT_TRUE(Inspector::tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(answer(), "read");
}

// A page that asks again each time it is answered is let go after a spell: once three of its
// dialogs have shown within five seconds of the loop's clock, the next ones are answered at once as
// dismissed (and logged), so the passenger is free to leave. After the spell a dialog shows again.
TEST_F(WebViewDialogTest, APageThatAsksAgainAndAgainIsAnsweredAtOnceAfterASpell) {
    LogCapture log;
    window->addSubview(view);
    int finished = delegate->finished;
    load("/again");
    int shown = 0;
    while (waitFor([&] { return screenShows("alert:") || delegate->finished > finished; }) &&
           screenShows("alert:")) {
        ASSERT_LT(shown, 10) << "the page still holds the passenger";
        ASSERT_TRUE(Inspector::tapText("确定"));
        ++shown;
    }
    EXPECT_EQ(shown, 3);
    ASSERT_GT(delegate->finished, finished);
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("String(window.asked)"), "50");
    EXPECT_TRUE(log.contains("alert(\"请关注运营调整信息！\")"))
        << (log.lines().empty() ? "" : log.lines().back());

    env.advance(5.0);
    ASSERT_TRUE(view->evaluateJavaScript("setTimeout(function () { alert('请站稳扶好'); }, 0)").ok());
    ASSERT_TRUE(waitFor([&] { return screenShows("alert: — 请站稳扶好"); }));
    ASSERT_TRUE(Inspector::tapText("确定"));
}

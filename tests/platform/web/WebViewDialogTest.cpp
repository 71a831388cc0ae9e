// A page's alert(), confirm() and prompt(): shown over the web view's window while its script
// waits, answered by the buttons, and answered at once for a view nobody can see.
#include "tests/platform/web/WebTestPages.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PageServer.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace platform;
using platform::test::FinishCounter;
using platform::test::kSpinPage;
using platform::test::LogCapture;
using platform::test::PageServer;
using platform::test::TestEnvironment;
using platform::test::webProcesses;

namespace {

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
// Asks again each time it is answered, for good; /counted asks for /asked after each answer.
const char* const kLoopPage = "<html><body><script>for (;;) alert('请立即查看！');</script></body></html>";
const char* const kCountedLoopPage = "<html><body><script>for (;;) { alert('请立即查看！');"
                                     "var request = new XMLHttpRequest();"
                                     "request.open('GET', '/asked', false); request.send(); }"
                                     "</script></body></html>";
// Says what a terminal or a log reader would take for commands and line breaks.
const char* const kControlsPage =
    "<html><body><script>alert('a\\x1b[31mb\\u2028c\\u0085d\\r\\ne\\u2029f\\x9bg');</script></body></html>";
// A question of 100,000 characters.
const char* const kWidePage =
    "<html><body><script>window.answer = String(confirm('站'.repeat(100000)));</script></body></html>";
const char* const kPromptPage =
    "<html><body><script>window.answer = String(prompt('请输入车站名称', '西直门'));"
    "</script></body></html>";
// Pages that ask, and once answered load a page that asks again, each in its own way: itself with
// a count (location.replace, location.href), itself (reload), through a chain of server redirects
// back to itself, by posting a form to itself. One asks by confirm, one by prompt; one sets its
// address once it has loaded (before, the engine loads the next page in its place): each of its
// loads goes after itself in the history. One alerts in a loop from its onload handler; one holds a
// frame that asks and loads itself again.
std::string askingThenLoading(const std::string& next, const std::string& ask = "alert") {
    return "<html><body><p>运营提醒</p><form id='f' method='post' action='/form'></form><script>"
           "var n = Number(location.search.slice(3)) || 0;" +
           ask + "('请关注运营调整信息！' + n);" + next + "</script></body></html>";
}
const std::string kReplacePage = askingThenLoading("location.replace('/replace?n=' + (n + 1));");
const std::string kHrefPage = askingThenLoading("location.href = '/href?n=' + (n + 1);");
const std::string kReloadPage = askingThenLoading("location.reload();");
const std::string kChainPage = askingThenLoading("location.replace('/hop');");
const std::string kFormPage = askingThenLoading("document.getElementById('f').submit();");
const std::string kConfirmingPage =
    askingThenLoading("location.replace('/confirming?n=' + (n + 1));", "confirm");
const std::string kPromptingPage = askingThenLoading("location.reload();", "prompt");
const std::string kLoadedHrefPage =
    askingThenLoading("addEventListener('load', function () {"
                      "  setTimeout(function () { location.href = '/loadedHref?n=' + (n + 1); }, 0); });");
const char* const kOnloadPage =
    "<html><body onload=\"for (;;) alert('请立即查看！');\"><p>运营提醒</p></body></html>";
const char* const kFramingPage = "<html><body><p>运营提醒</p><iframe src='/framed'></iframe></body></html>";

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
        server.page("/spin", kSpinPage);
        server.page("/started", "");
        server.page("/loop", kLoopPage);
        server.page("/counted", kCountedLoopPage);
        server.page("/asked", "");
        server.page("/controls", kControlsPage);
        server.page("/wide", kWidePage);
        server.page("/replace", kReplacePage);
        server.page("/href", kHrefPage);
        server.page("/reload", kReloadPage);
        server.page("/chain", kChainPage);
        server.redirect("/hop", "/hop2");
        server.redirect("/hop2", "/chain");
        server.page("/form", kFormPage);
        server.post("/form", kFormPage);
        server.page("/onload", kOnloadPage);
        server.page("/framing", kFramingPage);
        server.page("/confirming", kConfirmingPage);
        server.page("/prompting", kPromptingPage);
        server.page("/loadedHref", kLoadedHrefPage);
        server.page("/framed", askingThenLoading("location.replace('/framed?n=' + (n + 1));"));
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
    // A new view in the window loads a plain page and reads it: nothing a view before it left holds it.
    void expectANewViewLoadsAPage() {
        view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
        window->addSubview(view);
        int finished = delegate->finished;
        load("/plain");
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
    }
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done, TestEnvironment::kWebWait); }
    bool screenShows(const std::string& text) {
        return Inspector::screenText().find(text) != std::string::npos;
    }
    std::string answer() { return view->stringByEvaluatingJavaScriptFromString("window.answer"); }
    // Waits until the page's next dialog shows, or `ended`. One asked right after an answer waits a
    // second of the loop's clock before it shows: the clock is moved on once it waits.
    bool dialogShows(const std::function<bool()>& ended) {
        if (!waitFor([&] { return screenShows("alert:") || view->isHeldByDialog() || ended(); }))
            return false;
        if (!screenShows("alert:") && view->isHeldByDialog()) env.advance(1.0);
        return screenShows("alert:");
    }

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

// A view that goes while its page's alert shows takes the alert with it, and the next page loads.
TEST_F(WebViewDialogTest, AViewThatGoesWhileItsDialogShowsDismissesIt) {
    window->addSubview(view);
    load("/alert");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    view->removeFromSuperview();
    view.reset();
    EXPECT_FALSE(screenShows("alert:")) << Inspector::screenText();
    EXPECT_FALSE(Inspector::tapText("确定"));
    ASSERT_NO_FATAL_FAILURE(expectANewViewLoadsAPage());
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
                      env.advance(2.0); // the passenger reads the page a while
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

// Each page runs in a web process of its own: while one page waits at its dialog, another page
// loads (counted as work under way until it ends) and answers its scripts. The waiting page answers
// none, failing at once without running the loop for its time-out, until the dialog is answered.
TEST_F(WebViewDialogTest, APageWaitingAtItsDialogHoldsOnlyItself) {
    window->addSubview(view);
    int finished = delegate->finished;
    load("/alert");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    bool loopRan = false;
    RunLoop::main().post([&] { loopRan = true; });
    auto value = view->evaluateJavaScript("document.body.textContent");
    ASSERT_FALSE(value.ok());
    EXPECT_EQ(value.error().code, 6);
    EXPECT_NE(value.error().description.find("dialog"), std::string::npos) << value.error().description;
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("1 + 1"), "");
    EXPECT_FALSE(loopRan);

    auto other = WebView::create(Rect(0, 0, 320, 480));
    auto otherDelegate = std::make_shared<FinishCounter>();
    other->setDelegate(otherDelegate);
    other->loadRequest(WebRequest::withURL(server.url("/plain")));
    EXPECT_TRUE(other->isLoading());
    EXPECT_EQ(PendingWork::count(), 1u);
    ASSERT_TRUE(waitFor([&] { return otherDelegate->finished == 1; }));
    EXPECT_EQ(PendingWork::count(), 0u);
    EXPECT_EQ(other->stringByEvaluatingJavaScriptFromString("1 + 1"), "2");
    EXPECT_TRUE(screenShows("alert:"));

    ASSERT_TRUE(Inspector::tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("1 + 1"), "2");
}

// A page left while its script never yields (a loop, or alert after alert) takes its work with it:
// its web process ends with its view, and the next page loads.
TEST_F(WebViewDialogTest, ALeftPageWhoseScriptNeverYieldsTakesItsProcessWithIt) {
    struct Case {
        const char* path;
        std::function<bool()> busy;
    };
    for (const Case& c : {
             Case{"/spin", [&] { return server.hits("/started") > 0; }},
             Case{"/loop", [&] { return screenShows("alert: — 请立即查看！"); }},
         }) {
        SCOPED_TRACE(c.path);
        view = WebView::create(Rect(0, 0, 320, 480));
        window->addSubview(view);
        load(c.path);
        ASSERT_TRUE(waitFor(c.busy));
        // The page's process among them (it took the one kept ready, so none is kept idle now); the
        // views of the tests before may still be ending theirs.
        const std::set<pid_t> running = webProcesses();
        EXPECT_FALSE(running.empty());
        view->removeFromSuperview();
        view.reset();
        EXPECT_TRUE(waitFor([&] {
            const std::set<pid_t> now = webProcesses();
            return std::ranges::none_of(running, [&](pid_t pid) { return now.contains(pid); });
        }));
        ASSERT_NO_FATAL_FAILURE(expectANewViewLoadsAPage());
        view->removeFromSuperview();
        view.reset();
    }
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

// The log line of a dialog nobody saw is one line whatever the page says: its control characters
// and line separators are blanks. A data: page is logged by the start of its address only.
TEST_F(WebViewDialogTest, TheLogLineOfAnUnseenDialogIsOneLine) {
    struct Case {
        std::string url;
        const char* logged;
    };
    const std::string data = "data:text/html,%3Cscript%3Ealert('data%20page')%3C/script%3E%3Cp%3E" +
                             std::string(200, 'x') + "%3C/p%3E";
    for (const Case& c : {
             Case{server.url("/controls"),
                  "alert(\"a [31mb c d  e f g\") of a page not on screen, answered at once "
                  "as dismissed: "},
             Case{data, "alert(\"data page\") of a page not on screen, answered at once as dismissed: "
                        "data:text/html,%3Cscript%3Eal…"},
         }) {
        SCOPED_TRACE(c.url.substr(0, 40));
        LogCapture log;
        int finished = delegate->finished;
        view->loadRequest(WebRequest::withURL(c.url));
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        for (const char* kept : {"\x1b", "\n", "\r", "\xE2\x80\xA8", "\xC2\x85", "\xC2\x9B", "xxx"})
            EXPECT_EQ(line.find(kept), std::string::npos) << line;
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

// A page that asks again right after each answer is let go after three answers, however long the
// passenger reads each: its next dialogs are answered at once as dismissed (the first of them
// logged) until the passenger opens another page, whose first dialog shows.
TEST_F(WebViewDialogTest, APageAskingAgainRightAfterEachAnswerIsLetGoAfterThreeAtAnyPace) {
    window->addSubview(view);
    for (const double reading : {1.0, 10.0, 60.0}) {
        SCOPED_TRACE(reading);
        LogCapture log;
        int finished = delegate->finished;
        load("/again");
        int shown = 0;
        while (dialogShows([&] { return delegate->finished > finished; })) {
            ASSERT_LT(shown, 10) << "the page still holds the passenger";
            env.advance(reading);
            ASSERT_TRUE(Inspector::tapText("确定"));
            ++shown;
        }
        EXPECT_EQ(shown, 3);
        ASSERT_GT(delegate->finished, finished);
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("String(window.asked)"), "50");
        EXPECT_EQ(std::ranges::count_if(log.lines(),
                                        [](const std::string& line) {
                                            return line.find("alert(\"请关注运营调整信息！\")") !=
                                                   std::string::npos;
                                        }),
                  1);

        load("/alert");
        ASSERT_TRUE(waitFor([&] { return screenShows("alert: — 列车即将进站，请站稳扶好"); }));
        ASSERT_TRUE(Inspector::tapText("确定"));
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished + 1; }));
    }
}

// A page that asks on for good, once turned away, costs next to nothing: a hundred of its dialogs
// are answered at once, then one a second of the loop's clock, its script standing still (and its
// load out of the work under way) in between. Only the first turned away is logged.
TEST_F(WebViewDialogTest, APageTurnedAwayThatAsksOnIsAnsweredOnceASecond) {
    LogCapture log;
    window->addSubview(view);
    load("/counted");
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(dialogShows([] { return false; })) << shown;
        ASSERT_TRUE(Inspector::tapText("确定"));
    }
    ASSERT_TRUE(waitFor([&] { return server.hits("/asked") == 3 + 100 && PendingWork::count() == 0; }))
        << server.hits("/asked");
    env.advance(0.9);
    EXPECT_EQ(PendingWork::count(), 0u);
    env.advance(0.1);
    EXPECT_EQ(PendingWork::count(), 1u) << "answered: the page loads on";
    ASSERT_TRUE(waitFor([&] { return server.hits("/asked") == 3 + 101 && PendingWork::count() == 0; }));
    EXPECT_FALSE(screenShows("alert:"));
    EXPECT_EQ(
        std::ranges::count_if(
            log.lines(), [](const std::string& line) { return line.find("alert(") != std::string::npos; }),
        1);
}

// A page's question of any length shows at once within the alert's bound, and the page gets its
// answer as ever.
TEST_F(WebViewDialogTest, AQuestionOfAnyLengthShowsWithinItsBoundAndIsAnsweredAsEver) {
    window->addSubview(view);
    int finished = delegate->finished;
    load("/wide");
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    EXPECT_TRUE(screenShows("站站站…")) << Inspector::screenText().substr(0, 200);
    ASSERT_TRUE(Inspector::tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(answer(), "true");
}

// A page that answers each answer by loading a page that asks again, its own address or another,
// is the same page: it is let go after three answers right after one, whether the passenger answers
// at once or reads each for ten seconds, and a page the passenger opens next starts afresh.
TEST_F(WebViewDialogTest, APageLoadingItselfAfterEachAnswerIsLetGoAfterThree) {
    struct Case {
        const char* path;
        double reading;
    };
    window->addSubview(view);
    for (const Case& c : {
             Case{"/replace", 0.0},
             Case{"/replace", 10.0},
             Case{"/href", 0.0},
             Case{"/href", 10.0},
             Case{"/reload", 0.0},
             Case{"/chain", 10.0},
             Case{"/form", 0.0},
             Case{"/onload", 0.0},
             Case{"/framing", 10.0},
             Case{"/confirming", 0.0},
             Case{"/prompting", 10.0},
             Case{"/loadedHref", 0.0},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.reading));
        LogCapture log;
        load(c.path);
        const auto letGo = [&] { return log.contains("asked again right after each answer"); };
        int shown = 0;
        while (dialogShows(letGo)) {
            ASSERT_LT(shown, 12) << "the page still holds the passenger";
            env.advance(c.reading);
            ASSERT_TRUE(Inspector::tapText("确定"));
            ++shown;
        }
        EXPECT_EQ(shown, 3);
        ASSERT_TRUE(waitFor(letGo));
        EXPECT_FALSE(screenShows("alert:"));

        int finished = delegate->finished;
        load("/alert");
        ASSERT_TRUE(dialogShows([] { return false; })) << Inspector::screenText();
        EXPECT_TRUE(screenShows("alert: — 列车即将进站，请站稳扶好"));
        ASSERT_TRUE(Inspector::tapText("确定"));
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    }
}

// The way back is open right after an answer, even while the page's next load has brought its
// next dialog: that dialog waits a second before it shows, and going back meanwhile answers it as
// dismissed and leaves the page, whose further dialogs are turned away until the page before shows.
TEST_F(WebViewDialogTest, GoingBackRightAfterAnAnswerLeavesAPageWhoseNextDialogIsOnItsWay) {
    window->addSubview(view);
    for (const double reading : {0.0, 10.0}) {
        SCOPED_TRACE(reading);
        LogCapture log;
        int finished = delegate->finished;
        load("/plain");
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
        load("/replace");
        ASSERT_TRUE(dialogShows([] { return false; }));
        env.advance(reading);
        ASSERT_TRUE(Inspector::tapText("确定"));
        ASSERT_TRUE(waitFor([&] { return view->isHeldByDialog(); }));
        EXPECT_FALSE(screenShows("alert:"));
        view->goBack();
        ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
        env.advance(1.0);
        EXPECT_FALSE(screenShows("alert:")) << Inspector::screenText();
        EXPECT_EQ(view->request().url, server.url("/plain"));
        EXPECT_TRUE(log.contains("alert(\"请关注运营调整信息！1\") of a page being left"));
    }
}

// A page that waits at its dialog cannot draw; the screen shows it behind the dialog as it was
// drawn before, as much ink as before, and after the answer as ever.
TEST_F(WebViewDialogTest, APageStaysDrawnBehindItsDialog) {
    server.page("/text",
                "<html><body style='margin:0'><p style='font-size:40px;line-height:44px'>"
                "列车即将进站请站稳扶好列车即将进站请站稳扶好列车即将进站请站稳扶好</p></body></html>");
    window->addSubview(view);
    int finished = delegate->finished;
    load("/text");
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    // The ink of the page's text, in the band above where the alert's box lies.
    const auto ink = [&] {
        auto shot = ViewRenderer::render(*window);
        int dark = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < shot->pixelWidth(); ++x)
                if (Color c = shot->pixelAt(x, y); c.red + c.green + c.blue < 0.6) ++dark;
        return dark;
    };
    int before = 0;
    ASSERT_TRUE(waitFor([&] { return (before = ink()) > 500; })) << "the page is drawn";
    ASSERT_TRUE(view->evaluateJavaScript("setTimeout(function () { alert('请站稳扶好'); }, 0)").ok());
    ASSERT_TRUE(waitFor([&] { return screenShows("alert:"); }));
    const int under = ink();
    EXPECT_GT(under, before * 8 / 10);
    EXPECT_LT(under, before * 12 / 10);
    ASSERT_TRUE(Inspector::tapText("确定"));
    EXPECT_TRUE(waitFor([&] { return ink() > before * 8 / 10; }));
}

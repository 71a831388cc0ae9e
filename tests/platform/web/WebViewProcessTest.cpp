// Where pages run: each page in a web process made ready before it, given back while nobody sees
// the page, and never shared with a page whose script does not yield.
#include "tests/platform/web/WebTestPages.h"
#include "tests/support/PageServer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebEngineError.h"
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
using platform::test::PageServer;
using platform::test::TestEnvironment;
using platform::test::webProcesses;
using platform::test::webProcessesStartedSince;

namespace {

class WebViewProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto toolkit = WebEngine::ensureToolkit();
        ASSERT_TRUE(toolkit.ok()) << toolkit.error().description;
        server.page("/first", "<html><body>first</body></html>");
        server.page("/second", "<html><body>second</body></html>");
        server.page("/plain", "<html><body>plain</body></html>");
        server.page("/spin", kSpinPage);
        server.page("/started", "");
        server.page("/spin-unload",
                    "<html><body>unload<script>"
                    "addEventListener('unload', () => { for (;;) {} });</script></body></html>");
        server.page("/spin-pagehide",
                    "<html><body>unload<script>addEventListener('pagehide', () => { for (;;) {} });"
                    "</script></body></html>");
        server.page(
            "/reloads",
            "<html><body>again<script>setTimeout(() => location.reload(), 10);</script></body></html>");
        server.start();
        window = Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        for (auto& view : views)
            view->removeFromSuperview();
    }
    // A web view on screen.
    std::shared_ptr<WebView> shownView() {
        auto view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
        window->addSubview(view);
        views.push_back(view);
        return view;
    }
    // Loads `path` in `view` and waits for its load to finish.
    void open(WebView& view, const std::string& path) {
        const int finished = delegate->finished;
        view.loadRequest(WebRequest::withURL(server.url(path)));
        ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; })) << path;
    }
    // Waits until a web process is kept ready for the next page, proven idle.
    void waitForAProcessReady() {
        bool ready = false;
        WebEngine::startToolkitInBackground([&](const Result<void>&) { ready = true; });
        ASSERT_TRUE(waitFor([&] { return ready && WebEngine::isProcessKeptForTesting(); }));
    }
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done, TestEnvironment::kWebWait); }

    TestEnvironment env;
    PageServer server;
    std::shared_ptr<Window> window;
    std::shared_ptr<FinishCounter> delegate = std::make_shared<FinishCounter>();
    std::vector<std::shared_ptr<WebView>> views;
};

} // namespace

// A page opens in the web process made ready before it: the first in the one the bind started, the
// next ones in the one the page before left, so that no open waits for a process to start.
TEST_F(WebViewProcessTest, APageOpensInAProcessMadeReadyBeforeIt) {
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
        const std::set<pid_t> before = webProcesses();
        std::set<pid_t> startedByTheOpen = {0};
        delegate->onFinish = [&] { startedByTheOpen = webProcessesStartedSince(before); };
        auto view = shownView();
        ASSERT_NO_FATAL_FAILURE(open(*view, "/plain"));
        delegate->onFinish = nullptr;
        EXPECT_TRUE(startedByTheOpen.empty()) << *startedByTheOpen.begin();
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
        view->removeFromSuperview();
        views.clear();
    }
}

// A view out of sight for a short while keeps its page; past kGiveBackAfter it gives its process
// back (of two such views, one process is kept ready for the next page and the other ended), and
// shown again it loads the page it showed, with its history.
TEST_F(WebViewProcessTest, AViewOutOfSightGivesBackItsProcessAndLoadsAgainWhenShown) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto view = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*view, "/first"));
    ASSERT_NO_FATAL_FAILURE(open(*view, "/second"));
    auto other = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*other, "/plain"));
    ASSERT_GE(webProcesses().size(), 2u);

    view->removeFromSuperview();
    env.advance(WebView::kGiveBackAfter - 1.0);
    window->addSubview(view);
    env.advance(WebView::kGiveBackAfter);
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "second");
    EXPECT_EQ(server.hits("/second"), 1);

    view->removeFromSuperview();
    other->removeFromSuperview();
    env.advance(WebView::kGiveBackAfter + 1.0);
    EXPECT_FALSE(view->isLoading());
    auto script = view->evaluateJavaScript("1 + 1");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error().code, WebEngineError::kGivenBack);
    EXPECT_TRUE(waitFor([] { return webProcesses().size() == 1; })) << webProcesses().size();

    const int finished = delegate->finished;
    window->addSubview(view);
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished; }));
    EXPECT_EQ(server.hits("/second"), 2);
    EXPECT_EQ(view->request().url, server.url("/second"));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "second");
    ASSERT_TRUE(view->canGoBack());
    view->goBack();
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished + 1; }));
    EXPECT_EQ(view->request().url, server.url("/first"));
}

// A page shown when no process is ready takes the process of a page the passenger has left, even
// within kGiveBackAfter (a swipe to the next channel), rather than starting one; the page left loads
// again when it is shown.
TEST_F(WebViewProcessTest, APageShownTakesTheProcessOfAPageLeft) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto first = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*first, "/first"));
    env.advance(1.0); // seen
    first->setHidden(true);
    auto second = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*second, "/second"));
    EXPECT_EQ(second->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "second");
    auto script = first->evaluateJavaScript("1 + 1");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error().code, WebEngineError::kGivenBack);

    second->setHidden(true);
    first->setHidden(false);
    env.advance(1.0);
    ASSERT_TRUE(waitFor([&] { return server.hits("/first") == 2 && !first->isLoading(); }));
    EXPECT_EQ(first->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "first");
    EXPECT_TRUE(waitFor([] { return webProcesses().size() == 1; })) << webProcesses().size();
}

// A page brought back right after a page that spins as it goes was left starts in that page's
// process before it has proved idle; when it does not, the page loads again in a process of its own,
// at the place in its history it was, and the left page's process ends.
TEST_F(WebViewProcessTest, APageOnTrialInABusyLeftPagesProcessStartsAgainElsewhere) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto view = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*view, "/first"));
    ASSERT_NO_FATAL_FAILURE(open(*view, "/second"));
    view->setHidden(true);
    env.advance(WebView::kGiveBackAfter + 1.0);
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());

    auto busy = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*busy, "/spin-pagehide"));
    const std::set<pid_t> busyOnes = webProcesses();
    busy->removeFromSuperview();
    const int finished = delegate->finished;
    view->setHidden(false);
    env.advance(1.0);
    ASSERT_TRUE(waitFor([&] { return delegate->finished > finished && !view->isLoading(); }));
    EXPECT_EQ(view->request().url, server.url("/second"));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "second");
    EXPECT_TRUE(waitFor([&] {
        const std::set<pid_t> now = webProcesses();
        return std::ranges::none_of(busyOnes, [&](pid_t pid) { return now.contains(pid); });
    }));
    ASSERT_TRUE(view->canGoBack());
    view->goBack();
    ASSERT_TRUE(waitFor([&] { return view->request().url == server.url("/first") && !view->isLoading(); }));
}

// A page under a screen pushed over its own has not been left: it keeps its process and its page
// however long the screen above stays, and going back finds it as it was, not loaded anew (a page
// loaded anew would run its load's work again, such as opening the screen above once more).
TEST_F(WebViewProcessTest, APageUnderAScreenPushedOverItKeepsItsProcess) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto page = ViewController::create();
    auto view = WebView::create(Rect(0, 0, 320, 480));
    view->setDelegate(delegate);
    page->view()->addSubview(view);
    auto nav = NavigationController::create(page);
    window->setRootViewController(nav);
    ASSERT_NO_FATAL_FAILURE(open(*view, "/first"));
    view->stringByEvaluatingJavaScriptFromString("window.kept = 'yes'");

    nav->pushViewController(ViewController::create(), false);
    env.advance(WebView::kGiveBackAfter * 3);
    auto script = view->evaluateJavaScript("window.kept");
    ASSERT_TRUE(script.ok()) << script.error().description;
    EXPECT_EQ(script.value(), "yes");

    nav->popViewControllerAnimated(false);
    env.advance(WebView::kGiveBackAfter);
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("window.kept"), "yes");
    EXPECT_EQ(server.hits("/first"), 1);
    window->setRootViewController(nullptr);
}

// A page never shown (a hidden log-on page) keeps its process while it loads, but not for ever: one
// that loads itself again and again keeps it for kNeverShownLoading from the load asked for, then
// gives it back and loads itself no more.
TEST_F(WebViewProcessTest, AHiddenPageThatLoadsItselfForEverGivesItsProcessBack) {
    const std::string path = "/reloads";
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto hidden = WebView::create(Rect(0, 0, 320, 480)); // in no window: never shown
    hidden->setDelegate(delegate);
    hidden->loadRequest(WebRequest::withURL(server.url(path)));
    // A second of the loop's clock, the page loading itself once more as the view looks.
    const auto aSecondLoading = [&] {
        const int hits = server.hits(path);
        const bool loading = waitFor([&] { return server.hits(path) > hits && hidden->isLoading(); });
        env.advance(1.0);
        return loading;
    };
    for (int second = 1; second < WebView::kNeverShownLoading; ++second)
        ASSERT_TRUE(aSecondLoading()) << second;

    bool givenBack = false;
    for (int second = 0; second <= WebView::kGiveBackAfter + 1.0 && !givenBack; ++second) {
        auto script = hidden->evaluateJavaScript("1 + 1");
        givenBack = !script.ok() && script.error().code == WebEngineError::kGivenBack;
        if (!givenBack) {
            ASSERT_TRUE(aSecondLoading()) << second;
        }
    }
    EXPECT_TRUE(givenBack);
    const int hits = server.hits(path);
    auto next = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*next, "/plain"));
    EXPECT_EQ(server.hits(path), hits) << "the hidden page runs on";
}

// A left page that holds its process as it goes (a script spinning in its unload handlers) or that
// keeps reloading itself leaves no process behind it but the one kept ready, and the next page,
// asked for at once, loads.
TEST_F(WebViewProcessTest, APageThatHoldsOnAsItGoesLeavesNoProcessBehind) {
    struct Case {
        const char* path;
        int loads; // before it is left
    };
    for (const Case& c : {Case{"/spin-pagehide", 1}, Case{"/spin-unload", 1}, Case{"/reloads", 3}}) {
        const std::string path = c.path;
        SCOPED_TRACE(path);
        ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
        auto left = shownView();
        ASSERT_NO_FATAL_FAILURE(open(*left, path));
        ASSERT_TRUE(waitFor([&] { return server.hits(path) >= c.loads; }));
        left->removeFromSuperview();
        views.clear();
        left.reset();
        auto next = shownView();
        ASSERT_NO_FATAL_FAILURE(open(*next, "/plain"));
        EXPECT_EQ(next->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
        next->removeFromSuperview();
        views.clear();
        next.reset();
        EXPECT_TRUE(waitFor([] { return webProcesses().size() == 1; })) << webProcesses().size();
        const int hits = server.hits(path);
        auto last = shownView();
        ASSERT_NO_FATAL_FAILURE(open(*last, "/plain"));
        EXPECT_EQ(server.hits(path), hits) << "the left page runs on";
        last->removeFromSuperview();
        views.clear();
    }
}

// Pages asked for faster than a process can start (five in one turn) each load, in no more
// processes than pages; once they have gone, one process is left, kept ready.
TEST_F(WebViewProcessTest, PagesAskedForAtOnceEachLoadAndLeaveOneProcess) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    constexpr int kPages = 5;
    for (int page = 0; page < kPages; ++page)
        shownView()->loadRequest(WebRequest::withURL(server.url("/plain")));
    ASSERT_TRUE(waitFor([&] { return delegate->finished == kPages; })) << delegate->finished;
    EXPECT_LE(webProcesses().size(), size_t(kPages + 1));
    for (auto& view : views)
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
    for (auto& view : views)
        view->removeFromSuperview();
    views.clear();
    EXPECT_TRUE(waitFor([] { return webProcesses().size() == 1; })) << webProcesses().size();
}

// A page whose script never yields, left out of sight, gives back a process that cannot be kept:
// it is ended, and the next page loads in a process of its own.
TEST_F(WebViewProcessTest, ABusyPageOutOfSightIsEndedAndTheNextPageLoads) {
    ASSERT_NO_FATAL_FAILURE(waitForAProcessReady());
    auto busy = shownView();
    busy->loadRequest(WebRequest::withURL(server.url("/spin")));
    ASSERT_TRUE(waitFor([&] { return server.hits("/started") > 0; }));
    const std::set<pid_t> running = webProcesses(); // the busy page's among them
    busy->removeFromSuperview();
    env.advance(WebView::kGiveBackAfter + 1.0);
    EXPECT_TRUE(waitFor([&] {
        const std::set<pid_t> now = webProcesses();
        return std::ranges::none_of(running, [&](pid_t pid) { return now.contains(pid); });
    }));
    auto next = shownView();
    ASSERT_NO_FATAL_FAILURE(open(*next, "/plain"));
    EXPECT_EQ(next->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "plain");
}

// A page whose script never yields costs one time-out: once a script has waited out its time, the
// next scripts and snapshots fail at once, without running the loop, until the page answers again.
TEST_F(WebViewProcessTest, APageThatNeverAnswersCostsOneTimeOut) {
    auto busy = shownView();
    busy->loadRequest(WebRequest::withURL(server.url("/spin")));
    ASSERT_TRUE(waitFor([&] { return server.hits("/started") > 0; }));
    auto first = busy->evaluateJavaScript("1 + 1", 0.5);
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error().code, WebEngineError::kNoAnswer);

    bool loopRan = false;
    RunLoop::main().post([&] { loopRan = true; });
    EXPECT_FALSE(busy->snapshot().ok());
    auto again = busy->evaluateJavaScript("1 + 1");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, WebEngineError::kNoAnswer);
    EXPECT_FALSE(loopRan);
}

/*
 * Runs a WebView against pages from a local PageServer and checks what its delegate is asked and
 * told, what scripts answer and what gets drawn. The tests register their pages first, then start
 * the server, then load. A load passes through the delegate's policy, its start, the offered
 * response and the finish or error, and RecordingDelegate keeps each of these in lists or a
 * counter. Since those arrive while the environment's loop runs, a test waits on the recorded
 * state through waitFor() before it checks anything. Two tests draw views through ViewRenderer as
 * well, and one checks WebRequest's address rules without a view.
 */
#include "tests/support/PageServer.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;
using platform::test::PageServer;
using platform::test::TestEnvironment;

namespace {

// Records what the web view reports; the policy allows unless a test says otherwise.
class RecordingDelegate : public WebViewDelegate {
public:
    void
    webView_shouldStartLoadWithRequest_navigationType(WebView&, const WebRequest& request, NavigationType,
                                                      std::shared_ptr<NavigationDecision> decision) override {
        // Recorded before the policy answers, so refused and still undecided requests are in the
        // list too.
        asked.push_back(request.url);
        if (policy)
            policy(request, decision);
        else
            decision->allow();
    }
    bool webView_shouldShowResponse(WebView&, const WebResponse& response) override {
        responses.push_back(response);
        // The hook answers true to refuse while the delegate method answers true to show, hence
        // the negation. With no hook set, every response is shown.
        return !refuseResponse || !refuseResponse(response);
    }
    void webViewDidStartLoad(WebView&) override { ++started; }
    // Takes the address from the view at the moment of the finish, so a redirected load is listed
    // under the address it ended at.
    void webViewDidFinishLoad(WebView& view) override { finishedURLs.push_back(view.request().url); }
    void webView_didFailLoadWithError(WebView&, const Error& error) override { errors.push_back(error); }

    // The decision is shared, so a policy may store it and answer later instead of during the
    // call.
    std::function<void(const WebRequest&, std::shared_ptr<NavigationDecision>)> policy;
    std::function<bool(const WebResponse&)> refuseResponse;
    std::vector<WebResponse> responses;
    std::vector<std::string> asked;
    std::vector<std::string> finishedURLs;
    std::vector<Error> errors;
    // Counts starts only. A load that fails after starting is counted here and adds to `errors`,
    // not to `finishedURLs`.
    int started = 0;
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto toolkit = WebEngine::ensureToolkit();
        // A fatal failure here makes gtest skip the test body, so no test runs with a null `view`.
        ASSERT_TRUE(toolkit.ok()) << toolkit.error().description;
        // The snapshot tests check their images against this size.
        view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
    }
    // Loads `path` and waits for its load to finish.
    void open(const std::string& path) {
        // Counted before the request goes out, so a finish left over from an earlier load can't
        // end the wait. A failed ASSERT leaves only this helper; the calling test carries on.
        size_t before = delegate->finishedURLs.size();
        view->loadRequest(WebRequest::withURL(server.url(path)));
        ASSERT_TRUE(waitFor([&] { return delegate->finishedURLs.size() > before; })) << path;
    }
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done, TestEnvironment::kWebWait); }

    TestEnvironment env;
    PageServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    // Declared last and so destroyed first: the view goes before the delegate, the server and the
    // environment it works with.
    std::shared_ptr<WebView> view;
};

} // namespace

TEST_F(WebViewTest, PageScriptLinksReachThePolicyWithTheirTextAndAreRefused) {
    struct Case {
        std::string href;
        std::string asked;
    };
    const std::vector<Case> cases = {
        {"share:////a////b////c////d", "share:////a////b////c////d"},
        {"Veltrox://gallery=5", "veltrox://gallery=5"}, // the engine lower-cases schemes
        {"ios:://showPhoto/getParam1:withParam2:::/2::/x", "ios:://showPhoto/getParam1:withParam2:::/2::/x"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The link is followed from a timer queued in the load handler, so it starts after that
        // handler has returned and the page's own load can still reach the finish open() waits
        // for.
        server.page("/p" + std::to_string(i),
                    "<html><body>page<script>window.addEventListener('load', function() {"
                    "setTimeout(function() { window.location.href = '" +
                        cases[i].href + "'; }, 0); });</script></body></html>");
    }
    server.start();
    // Lets the test pages through and refuses everything with another scheme, which covers all the
    // links in `cases`.
    delegate->policy = [](const WebRequest& request, std::shared_ptr<NavigationDecision> decision) {
        if (WebRequest::hasScheme(request.url, "http"))
            decision->allow();
        else
            decision->refuse();
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "/p" + std::to_string(i);
        open(path);
        // The link may be asked about after open() has returned, so the test waits for it to
        // become the newest entry. The list can't be empty here, because the page's own request is
        // already in it.
        ASSERT_TRUE(waitFor([&] { return delegate->asked.back() == cases[i].asked; }))
            << delegate->asked.back();
        EXPECT_TRUE(WebRequest::hasScheme(cases[i].asked, cases[i].href.substr(0, cases[i].href.find(':'))));
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.firstChild.textContent"),
                  "page")
            << "a refused link leaves the page in place";
        // A refused link must not replace the view's current request either.
        EXPECT_EQ(view->request().url, server.url(path));
    }
    // A refusal by the policy is not reported as a failed load, unlike a refused response, which
    // does add an error.
    EXPECT_TRUE(delegate->errors.empty());
}

TEST_F(WebViewTest, JavaScriptValuesComeBackAsText) {
    server.page(
        "/id",
        "<html><body><script>window.title_pk_id = '12345'; window.nothing = null;</script></body></html>");
    server.start();
    open("/id");
    struct Case {
        const char* script;
        const char* text;
    };
    // Undefined and null both come back as empty text, so a caller can't tell them apart by the
    // text. Numbers and booleans arrive in their JavaScript spelling.
    for (Case c :
         {Case{"window.title_pk_id", "12345"}, Case{"window.not_declared", ""}, Case{"window.nothing", ""},
          Case{"3 + 4", "7"}, Case{"1 < 2", "true"}, Case{"'中文'", "中文"}}) {
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString(c.script), c.text) << c.script;
    }
    // evaluateJavaScript() hands the exception's message back as an error, while
    // stringByEvaluatingJavaScriptFromString() turns the same failure into empty text, as the last
    // check shows.
    auto thrown = view->evaluateJavaScript("throw new Error('boom')");
    ASSERT_FALSE(thrown.ok());
    EXPECT_NE(thrown.error().description.find("boom"), std::string::npos) << thrown.error().description;
    EXPECT_FALSE(view->evaluateJavaScript("'\xff'").ok()) << "a script that is not UTF-8 text is refused";
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("throw new Error('boom')"), "");
}

TEST_F(WebViewTest, InnerHtmlShowsTheDomAfterThePageScriptsRan) {
    server.page("/dom",
                "<html><head></head><body><div id='list'></div><script>"
                "var p = document.createElement('p'); p.id = 'portal'; p.textContent = 'added by script';"
                "document.getElementById('list').appendChild(p);</script></body></html>");
    server.start();
    open("/dom");
    std::string html = view->stringByEvaluatingJavaScriptFromString("document.documentElement.innerHTML");
    // The served source has an empty div and single-quoted attributes, so this text can only come
    // from the live DOM written out again after the script added its paragraph.
    EXPECT_NE(html.find("<div id=\"list\"><p id=\"portal\">added by script</p></div>"), std::string::npos)
        << html;
}

TEST_F(WebViewTest, HeldNavigationGoesOnOnceAllowedAndNeverLoadsOnceRefused) {
    // Each round has its own server, view and recorder, so hits and finishes start from zero for
    // both answers.
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "refused");
        PageServer pages;
        pages.page("/held", "<html><body>held</body></html>");
        pages.page("/other", "<html><body>other</body></html>");
        pages.start();
        auto web = WebView::create();
        auto recorder = std::make_shared<RecordingDelegate>();
        std::shared_ptr<NavigationDecision> held;
        recorder->policy = [&](const WebRequest& request, std::shared_ptr<NavigationDecision> decision) {
            // Only /held is kept waiting. Other addresses are allowed at once, so the refused
            // round can load /other afterwards.
            if (request.url == pages.url("/held"))
                held = decision;
            else
                decision->allow();
        };
        web->setDelegate(recorder);
        web->loadRequest(WebRequest::withURL(pages.url("/held")));
        // Once `held` is set the question has been asked, so the zero hits and zero starts below
        // show a load that is waiting, not one that hasn't got that far.
        ASSERT_TRUE(waitFor([&] { return held != nullptr; }));
        // While the answer is out (a status check, say) nothing is loaded.
        EXPECT_EQ(pages.hits("/held"), 0);
        EXPECT_EQ(recorder->started, 0);

        if (allow) {
            held->allow();
            ASSERT_TRUE(waitFor([&] { return !recorder->finishedURLs.empty(); }));
            EXPECT_EQ(recorder->finishedURLs, (std::vector<std::string>{pages.url("/held")}));
            EXPECT_EQ(pages.hits("/held"), 1);
        } else {
            held->refuse();
            held.reset();
            // The second load marks a point in time: once it has finished, a /held load that went
            // on despite the refusal would show up as an extra finish or a server hit.
            web->loadRequest(WebRequest::withURL(pages.url("/other")));
            ASSERT_TRUE(waitFor([&] { return !recorder->finishedURLs.empty(); }));
            EXPECT_EQ(recorder->finishedURLs, (std::vector<std::string>{pages.url("/other")}));
            EXPECT_EQ(pages.hits("/held"), 0);
        }
    }
}

TEST_F(WebViewTest, RedirectsAreAskedAboutToo) {
    server.redirect("/old", "/new");
    server.page("/new", "<html><body>new</body></html>");
    server.start();
    open("/old");
    // One load gives two questions, first for the address asked for and then for the redirect's
    // target, but open() sees a single finish.
    EXPECT_EQ(delegate->asked, (std::vector<std::string>{server.url("/old"), server.url("/new")}));
    EXPECT_EQ(delegate->finishedURLs.back(), server.url("/new"));
}

TEST_F(WebViewTest, BackReturnsToThePreviousPage) {
    server.page("/first", "<html><body><script>window.title_pk_id = 'first';</script></body></html>");
    server.page("/second", "<html><body><script>window.title_pk_id = 'second';</script></body></html>");
    server.start();
    EXPECT_FALSE(view->canGoBack());
    open("/first");
    // The first page has nothing before it, so one load alone doesn't make going back possible.
    EXPECT_FALSE(view->canGoBack());
    open("/second");
    ASSERT_TRUE(view->canGoBack());
    // Going back reports a finish like any other load, so the count is taken before the call.
    size_t before = delegate->finishedURLs.size();
    view->goBack();
    ASSERT_TRUE(waitFor([&] { return delegate->finishedURLs.size() > before; }));
    EXPECT_EQ(view->request().url, server.url("/first"));
    // Reads a value set by the page's script, so it is the first document itself that is back and
    // not just its address.
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("window.title_pk_id"), "first");
    // Going back moves within the history and adds no entry: the view stands on the first page
    // again, with nothing before it.
    EXPECT_FALSE(view->canGoBack());
}

// The page's own answers are offered with their status before they show; sub-frames and resources
// are not, and nothing is requested twice.
TEST_F(WebViewTest, OnlyThePagesOwnAnswersAreOfferedAndARefusedOneLeavesThePage) {
    // The text comes first in the body, so `firstChild` is the text node "start" that the loop
    // below reads to see that this page is still there.
    server.page("/start", "<html><body>start<form id='f' method='post' action='/gone'></form></body></html>");
    server.page("/framed", "<html><body><iframe src='/missing-frame'></iframe>"
                           "<img src='/missing.png'></body></html>");
    // The same path answers 404 to a GET and 500 to a POST, so the recorded status tells which of
    // the two was sent.
    server.file("/gone", "<html><body>gone</body></html>", "text/html", 404);
    server.post("/gone", "<html><body>gone</body></html>", 500);
    server.start();
    open("/start");
    EXPECT_EQ(delegate->responses, (std::vector<WebResponse>{{server.url("/start"), "GET", 200}}));

    // Set once /start is showing. From here 404 and 500 are refused and 200 is still shown.
    delegate->refuseResponse = [](const WebResponse& response) { return response.statusCode >= 400; };
    for (const char* how : {"window.location.href = '/gone'", "document.getElementById('f').submit()"}) {
        SCOPED_TRACE(how);
        // A refused response reaches the delegate as an error, so a growing error count marks the
        // end of each attempt.
        size_t errors = delegate->errors.size();
        view->stringByEvaluatingJavaScriptFromString(how);
        ASSERT_TRUE(waitFor([&] { return delegate->errors.size() > errors; }));
        EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.body.firstChild.textContent"),
                  "start");
    }
    // Entry 0 is /start itself; 1 and 2 follow the order of the loop, the link first and then the
    // form.
    EXPECT_EQ(delegate->responses[1], (WebResponse{server.url("/gone"), "GET", 404}));
    EXPECT_EQ(delegate->responses[2], (WebResponse{server.url("/gone"), "POST", 500}));
    EXPECT_EQ(server.hits("/gone"), 2) << "one GET and one POST, each sent once";

    delegate->responses.clear();
    open("/framed");
    EXPECT_EQ(delegate->responses, (std::vector<WebResponse>{{server.url("/framed"), "GET", 200}}));
    // Shows that the frame really was fetched, so its absence from `responses` means it wasn't
    // offered rather than not requested.
    EXPECT_EQ(server.hits("/missing-frame"), 1);
}

TEST_F(WebViewTest, UserScriptsRunBeforeEveryDocumentsOwnScripts) {
    // The title keeps what the page's own script found while it ran: a bridge added too late would
    // leave 'none'.
    server.page("/uses", "<html><body><script>document.title = window.Bridge ? Bridge.hello() : 'none';"
                         "</script></body></html>");
    server.start();
    view->addUserScript("var Bridge = {}; Bridge.hello = function() { return 'hello'; };");
    open("/uses");
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "hello");
    // This script needs the `Bridge` object the first one makes. "again" therefore shows that both
    // ran on the new document in the order they were added; in the other order the title would be
    // "hello".
    view->addUserScript("Bridge.hello = function() { return 'again'; };");
    view->reload();
    // One finish comes from open() and the second from the reload.
    ASSERT_TRUE(waitFor([&] { return delegate->finishedURLs.size() == 2; }));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "again");
}

TEST_F(WebViewTest, ReloadLoadsThePageAgain) {
    server.page("/counted", "<html><body>counted</body></html>");
    server.start();
    open("/counted");
    view->reload();
    ASSERT_TRUE(waitFor([&] { return delegate->finishedURLs.size() == 2; }));
    // The second hit shows that the reload went to the server and wasn't answered from a cache.
    EXPECT_EQ(server.hits("/counted"), 2);
    EXPECT_EQ(delegate->asked.size(), 2u) << "a reload is asked about too";
}

TEST_F(WebViewTest, ALinkForANewWindowLoadsInThisViewAfterThePolicy) {
    server.page("/links", "<html><body><a id='out' href='/target' target='_blank'>out</a><script>"
                          "window.addEventListener('load', function() {"
                          "setTimeout(function() { document.getElementById('out').click(); }, 0); });"
                          "</script></body></html>");
    server.page("/target", "<html><body>target</body></html>");
    server.start();
    open("/links");
    // Both finishes reach the same delegate, the one for /links and then the one for /target, with
    // no second view made by the test.
    ASSERT_TRUE(waitFor([&] { return delegate->finishedURLs.size() == 2; }));
    EXPECT_EQ(delegate->finishedURLs.back(), server.url("/target"));
    EXPECT_EQ(delegate->asked.back(), server.url("/target"));
}

TEST_F(WebViewTest, AnInvalidAddressLoadsNothingAndCallsNothing) {
    server.page("/ok", "<html><body>ok</body></html>");
    server.start();
    // The raw non-ASCII characters and the space make this address invalid, so the request carries
    // no URL, much like the empty one after it.
    view->loadRequest(WebRequest::withURL("http://127.0.0.1/有 空格"));
    view->loadRequest(WebRequest{});
    open("/ok"); // anything the invalid requests did would be reported before this load's finish
    EXPECT_EQ(delegate->asked, (std::vector<std::string>{server.url("/ok")}));
    // The single start belongs to /ok.
    EXPECT_EQ(delegate->started, 1);
    EXPECT_TRUE(delegate->errors.empty());
}

TEST_F(WebViewTest, AFailedLoadReportsTheErrorAndNoFinish) {
    std::string deadURL = "http://127.0.0.1:" + std::to_string(PageServer::unusedPort()) + "/nobody";
    view->loadRequest(WebRequest::withURL(deadURL));
    ASSERT_TRUE(waitFor([&] { return !delegate->errors.empty(); }));
    // The start is reported even though the load then fails, so a start alone doesn't promise a
    // finish.
    EXPECT_EQ(delegate->started, 1);
    EXPECT_TRUE(delegate->finishedURLs.empty());
    EXPECT_FALSE(delegate->errors[0].description.empty());
}

TEST_F(WebViewTest, SnapshotShowsThePageAtTheViewSize) {
    server.page("/red", "<html><body style='margin:0;background:#ff0000'></body></html>");
    server.start();
    open("/red");
    auto image = view->snapshot();
    ASSERT_TRUE(image.ok()) << image.error().description;
    EXPECT_EQ(image.value()->size(), (Size{320, 480}));
    // The page is one colour with no margin, so any pixel inside the picture would do; this one
    // lies well away from the edges.
    EXPECT_EQ(image.value()->pixelAt(160, 240), Color::rgb(255, 0, 0));
}

// A page whose view is not on screen (the hidden log-on pages) has no shown window, and so none of
// the buffers a drawn page takes: it is hidden to its scripts until the view is first in a window
// and not hidden. A snapshot shows it too.
TEST_F(WebViewTest, APageIsHiddenUntilItsViewIsFirstOnScreen) {
    server.page("/page", "<html><body>page</body></html>");
    server.start();
    // Reads the `view` member at each call, so it follows the new view that every round puts
    // there.
    auto state = [&] { return view->stringByEvaluatingJavaScriptFromString("document.visibilityState"); };
    auto window = Window::create(Rect(0, 0, 320, 480));
    struct Road {
        const char* name;
        std::function<void()> before; // leaves the view off screen
        std::function<void()> onScreen;
    };
    // In the first road the view is hidden before it is added to the window, so there is no moment
    // at which it is on screen before the page loads.
    for (const Road& road :
         {Road{"hidden in a window", [&] { view->setHidden(true), window->addSubview(view); },
               [&] { view->setHidden(false); }},
          Road{"in no window", [] {}, [&] { window->addSubview(view); }},
          Road{"snapshot", [] {}, [&] { ASSERT_TRUE(view->snapshot().ok()); }}}) {
        SCOPED_TRACE(road.name);
        // A fresh view for each road, so that the visibility gained in one round doesn't carry
        // over into the next.
        view = WebView::create(Rect(0, 0, 320, 480));
        view->setDelegate(delegate);
        road.before();
        open("/page");
        EXPECT_EQ(state(), "hidden");
        road.onScreen();
        // Asked again and again until it changes, since the page may learn of its new visibility
        // only after the call that caused it has returned.
        EXPECT_TRUE(waitFor([&] { return state() == "visible"; })) << state();
        // Empties the shared window for the next round.
        view->removeFromSuperview();
    }
}

// A page is drawn with as many pixels as the screen has: a line one point wide is two sharp
// pixels on a screen of scale 2, not one pixel stretched into a grey blur.
TEST_F(WebViewTest, PagesRenderAtTheScreensScale) {
    // The pixel positions below hold only at scale 2.
    ASSERT_EQ(Screen::main().scale(), 2);
    server.page("/line", "<html><body style='margin:0;background:#fff'>"
                         "<div style='position:absolute;left:10px;top:0;width:1px;height:100px;"
                         "background:#000'></div></body></html>");
    server.start();
    open("/line");
    auto image = view->snapshot();
    ASSERT_TRUE(image.ok()) << image.error().description;
    EXPECT_EQ(image.value()->size(), (Size{320, 480}));
    // The size stays in points while the pixels follow the scale: 320 points times 2 gives 640.
    EXPECT_EQ(image.value()->pixelWidth(), 640);
    EXPECT_EQ(image.value()->scale(), 2);

    // The line covers x from 10 to 11 in points, which at scale 2 is pixels 20 and 21. Pixels 19
    // and 22 must be pure white, as a blurred edge would tint them. Row 50 lies inside the line,
    // which is 200 pixels high.
    auto drawn = ViewRenderer::render(*view, 2.0);
    for (int x : {20, 21})
        EXPECT_EQ(drawn->pixelAt(x, 50), Color::black()) << x;
    for (int x : {19, 22})
        EXPECT_EQ(drawn->pixelAt(x, 50), Color::white()) << x;
}

TEST(WebRequest, OnlyValidAbsoluteURLsKeepTheirAddress) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The refused ones hold a raw space or non-ASCII text, a "%" without two hex digits after it,
    // no scheme, nothing at all, or a scheme that starts with a digit. Repeated slashes and a
    // second "?" are accepted.
    for (Case c :
         {Case{"http://127.0.0.1:8004/a?x=1?userAccount=", true}, Case{"share:////a////b", true},
          Case{"http://host/a%20b", true}, Case{"http://host/a b", false}, Case{"http://host/新闻", false},
          Case{"http://host/%zz", false}, Case{"http://host/%2", false}, Case{"/relative/path", false},
          Case{"", false}, Case{"1http://host", false}}) {
        EXPECT_EQ(WebRequest::isValidURL(c.text), c.valid) << c.text;
        EXPECT_EQ(WebRequest::withURL(c.text).hasURL(), c.valid) << c.text;
    }
    // The scheme is compared without regard to case and as a whole: "veltroxx" is no match for
    // "Veltrox", and a text without a colon has no scheme.
    EXPECT_TRUE(WebRequest::hasScheme("veltrox://gallery=1", "Veltrox"));
    EXPECT_FALSE(WebRequest::hasScheme("veltroxx://gallery=1", "Veltrox"));
    EXPECT_FALSE(WebRequest::hasScheme("veltrox", "Veltrox"));
}

TEST_F(WebViewTest, TheRendererDrawsThePageWhereTheViewIs) {
    server.page("/red", "<html><body style='margin:0;background:#ff0000'></body></html>");
    server.start();
    auto root = View::create(Rect(0, 0, 200, 200));
    root->setBackgroundColor(Color::white());
    // The page covers 50 to 150 in both directions of the root, so (100, 100) falls inside it.
    // (20, 20) would turn red if the page were drawn at the root's corner, and (160, 100) if it
    // spread past its right edge.
    auto page = WebView::create(Rect(50, 50, 100, 100));
    root->addSubview(page);
    // The fixture's own view loads nothing in this test, so the finish waited for below can only
    // be this page's.
    page->setDelegate(delegate);
    page->loadRequest(WebRequest::withURL(server.url("/red")));
    ASSERT_TRUE(waitFor([&] { return !delegate->finishedURLs.empty(); }));
    EXPECT_EQ(page->inspectionLine(), "WebView " + server.url("/red"));

    auto image = ViewRenderer::render(*root);
    EXPECT_EQ(image->pixelAt(100, 100), Color::rgb(255, 0, 0));
    EXPECT_EQ(image->pixelAt(20, 20), Color::white());
    EXPECT_EQ(image->pixelAt(160, 100), Color::white());
}

// The browser evaluates scripts from inside its loading callbacks (the bridge at load start, the
// content id at load end); those nested evaluations must answer, not time out.
TEST_F(WebViewTest, ScriptsEvaluateFromInsideTheLoadingCallbacks) {
    class Evaluating : public RecordingDelegate {
    public:
        void webViewDidStartLoad(WebView& view) override {
            RecordingDelegate::webViewDidStartLoad(view);
            // The answer is the value of the last statement, 6 * 7, even though declarations come
            // before it.
            atStart = view.evaluateJavaScript("var Veltrox={}; Veltrox.ready = 'yes'; 6 * 7", 5.0);
        }
        void webViewDidFinishLoad(WebView& view) override {
            atFinish = view.evaluateJavaScript("window.title_pk_id", 5.0);
            // Recorded last, because this entry is what ends the wait in open(): by then
            // `atFinish` is already set.
            RecordingDelegate::webViewDidFinishLoad(view);
        }
        // Empty until the callback has run, which keeps a callback that wasn't called apart from a
        // script that failed.
        std::optional<Result<std::string>> atStart, atFinish;
    };
    auto evaluating = std::make_shared<Evaluating>();
    view->setDelegate(evaluating);
    // open() counts finishes on `delegate`, so it must point to the recorder the view now reports
    // to; otherwise it would wait on the old one in vain.
    delegate = evaluating;
    server.page("/id", "<html><body><script>window.title_pk_id = '777';</script></body></html>");
    server.start();
    open("/id");
    ASSERT_TRUE(evaluating->atStart && evaluating->atFinish);
    ASSERT_TRUE(evaluating->atStart->ok()) << evaluating->atStart->error().description;
    EXPECT_EQ(evaluating->atStart->value(), "42");
    ASSERT_TRUE(evaluating->atFinish->ok()) << evaluating->atFinish->error().description;
    EXPECT_EQ(evaluating->atFinish->value(), "777");
}

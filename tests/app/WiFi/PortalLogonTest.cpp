#include "tests/apphelp/AppHarness.h"
#include "tests/support/PageServer.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/Common.h"
#include "Common/Util/WiFiUtil.h"
#include "WiFi/PortalLogon.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/WebProcesses.h"

#include <gtest/gtest.h>

namespace veltrox::test {
namespace {

// Plays the screen: records what the log-on asks for, and loads the portal page into a real web view.
class Screen : public PortalLogonDelegate,
               public platform::WebViewDelegate,
               public std::enable_shared_from_this<Screen> {
public:
    std::vector<std::string> loaded, grants;
    int failures = 0;
    int pagesEnded = 0;              // loads of the web view that finished or failed
    std::vector<std::string> failed; // the descriptions of the failed loads
    std::shared_ptr<PortalLogon> logon;
    std::shared_ptr<platform::WebView> webView;

    void portalLogonLoadPortalPage(const std::string& url) override {
        loaded.push_back(url);
        if (webView) webView->loadRequest(platform::WebRequest::withURL(url));
    }
    void portalLogonRequestGrant(const std::string& type) override { grants.push_back(type); }
    // As the app's screens do: the failure's toast goes up now.
    void portalLogonDidFail(const std::string& toast) override {
        ++failures;
        WiFiUtil::showMessage(toast);
    }
    void webViewDidFinishLoad(platform::WebView& view) override {
        ++pagesEnded;
        logon->webViewDidFinishLoad(view);
    }
    void webView_didFailLoadWithError(platform::WebView&, const platform::Error& error) override {
        ++pagesEnded;
        failed.push_back(error.description);
        logon->webView_didFailLoadWithError(error);
    }
};

// The entries of the error log without their time stamps.
std::vector<std::string> logEntries() {
    std::vector<std::string> entries;
    std::string log = Common::readErrorLogFromFile();
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find("@@@@@@@@@@", start);
        std::string entry = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        entries.push_back(entry.substr(entry.find(']') + 1));
        if (end == std::string::npos) break;
        start = end + 10;
    }
    return entries;
}

// Whether a toast box with `text` is on the key window (it may be fading).
bool toastShown(const std::string& text) {
    for (const auto& box : platform::Window::keyWindow()->subviews()) {
        if (box->subviews().size() != 1) continue;
        auto label = std::dynamic_pointer_cast<platform::Label>(box->subviews()[0]);
        if (label && label->text() == text) return true;
    }
    return false;
}

class PortalLogonTest : public testing::Test {
protected:
    PortalLogonTest() {
        app.launch();
        screen->logon = PortalLogon::create(screen, PortalLogon::Variant::WiFiTab);
        probe = AppSettings::shared().string("portalProbeUrl");
    }
    bool probeAsleep() {
        return app.runUntil([this] { return app.env().clock().sleepingThreads() > 0; });
    }
    bool probeEnded() {
        return app.runUntil([] { return PortalLogon::runningProbes() == 0; });
    }
    // Runs the probe through its pauses until it has ended.
    void runProbe() {
        while (PortalLogon::runningProbes() > 0) {
            if (app.env().clock().sleepingThreads() > 0) app.advance(1.0);
            app.runUntilAtRest(0.01);
        }
        app.runUntilAtRest();
    }

    AppHarness app;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::string probe;
};

TEST_F(PortalLogonTest, TheSuccessPageAsksForTheGrantTwoOneSecondLater) {
    app.peer().setAdmitted(true);
    auto header = platform::UserDefaults::standard().dictionaryForKey("pubHeader");
    screen->logon->start();
    ASSERT_TRUE(probeAsleep());
    app.advance(0.9);
    app.runUntilAtRest();
    EXPECT_TRUE(screen->grants.empty());
    app.advance(0.1);
    ASSERT_TRUE(app.runUntil([&] { return !screen->grants.empty(); }));
    EXPECT_EQ(screen->grants, std::vector<std::string>{"2"});
    EXPECT_TRUE(screen->loaded.empty());
    EXPECT_EQ(platform::UserDefaults::standard().dictionaryForKey("pubHeader"), header);
    EXPECT_EQ(screen->logon->portalIndex(), 1);
    EXPECT_FALSE(screen->logon->isRunning());
}

TEST_F(PortalLogonTest, AScriptOnlyAnswerLoadsTheTextBetweenTheFirstTwoApostrophes) {
    // The portal's own answer, byte for byte, and one with text after the address.
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return !screen->loaded.empty(); }));
    EXPECT_EQ(screen->loaded, std::vector<std::string>{app.peer().portalPageUrl()});
    EXPECT_EQ(screen->logon->state(), PortalLogon::State::AwaitingPage);

    auto again = std::make_shared<Screen>();
    again->logon = PortalLogon::create(again, PortalLogon::Variant::WiFiTab);
    app.peer().script("/portal/probe",
                      peer::Script::rawBody("<script>top.self.location.href='http://127.0.0.1:9/"
                                            "smp/a.html?x=1&y=2'</script>\r\n<!-- 'b' -->"));
    again->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return !again->loaded.empty(); }));
    EXPECT_EQ(again->loaded, std::vector<std::string>{"http://127.0.0.1:9/smp/a.html?x=1&y=2"});
    EXPECT_EQ(again->failures, 0);
}

TEST_F(PortalLogonTest, FailedAttemptsAreRetriedFiveSecondsApartAndTheThirdResets) {
    struct Case {
        const char* name;
        std::optional<std::string> answer; // nothing: the probe address is unreachable
        std::string logged;                // after the probe address
    };
    const std::vector<Case> cases = {
        {"empty", "", "HtmlDocument: the page is empty"},
        {"not UTF-8", std::string("<html><body>\xff\xfe</body></html>"), "HtmlDocument: the page is empty"},
        {"another page", "<html><body>\nsuccess</body></html>",
         "PortalProbe: the answer is neither the success page nor a redirect"},
        {"unreachable", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Common::deleteErrorLogFile();
        app.peer().clearScripts();
        const int hitsBefore = app.peer().hits("/portal/probe");
        std::string address = probe;
        if (c.answer)
            app.peer().script("/portal/probe", peer::Script::rawBody(*c.answer).always());
        else
            address = "http://127.0.0.1:1/portal/probe";
        AppSettings::shared().overrideValue("portalProbeUrl", address);
        auto screen = std::make_shared<Screen>();
        screen->logon = PortalLogon::create(screen, PortalLogon::Variant::WiFiTab);
        screen->logon->start();

        for (int attempt = 1; attempt <= 2; ++attempt) {
            ASSERT_TRUE(probeAsleep());
            EXPECT_EQ(screen->logon->portalIndex(), attempt);
            app.advance(4.9);
            app.runUntilAtRest();
            EXPECT_EQ(screen->logon->portalIndex(), attempt);
            app.advance(0.1);
            ASSERT_TRUE(app.runUntil([&] { return screen->logon->portalIndex() == attempt + 1; }));
        }
        ASSERT_TRUE(probeEnded());
        ASSERT_TRUE(app.runUntil([&] { return screen->failures == 1; }));
        EXPECT_TRUE(toastShown(PortalLogon::kFailureToast));
        EXPECT_TRUE(screen->grants.empty());
        EXPECT_TRUE(screen->loaded.empty());
        EXPECT_EQ(app.peer().hits("/portal/probe") - hitsBefore, c.answer ? 3 : 0);
        auto entries = logEntries();
        ASSERT_EQ(entries.size(), 3u);
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.rfind(address, 0), 0u) << entry;
            if (c.answer) {
                EXPECT_EQ(entry, address + c.logged);
            }
        }
        app.advance(3.0); // the toast goes
    }
}

TEST_F(PortalLogonTest, APortalPageThatNeverFinishesLoadingFailsAtItsDeadline) {
    Common::deleteErrorLogFile();
    screen->logon->start(); // the screen has no web view: the page it was asked to load never ends
    ASSERT_TRUE(app.runUntil([&] { return !screen->loaded.empty(); }));
    app.advance(PortalLogon::kPageDeadline - 0.1);
    app.runUntilAtRest();
    EXPECT_EQ(screen->logon->state(), PortalLogon::State::AwaitingPage);
    EXPECT_EQ(screen->failures, 0);
    app.advance(0.1);
    EXPECT_EQ(screen->failures, 1);
    EXPECT_EQ(screen->logon->state(), PortalLogon::State::Failed);
    EXPECT_TRUE(toastShown(PortalLogon::kFailureToast));
    EXPECT_EQ(logEntries(), std::vector<std::string>{"portal page not loaded within the deadline"});
    EXPECT_TRUE(screen->grants.empty());

    // A deadline belongs to its own log-on: the next one's page has its whole time again.
    app.advance(3.0);
    screen->loaded.clear();
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return !screen->loaded.empty(); }));
    app.advance(PortalLogon::kPageDeadline - 0.1);
    EXPECT_EQ(screen->failures, 1);
    app.advance(0.1);
    EXPECT_EQ(screen->failures, 2);
}

TEST_F(PortalLogonTest, AnswersWithoutABodyAndWithoutAWebAddressResetAtOnce) {
    for (std::string answer : {"  \r\n\t ", "<script>top.self.location.href=no address</script>\r\n",
                               "<script>top.self.location.href='javascript:alert(1)'</script>\r\n"}) {
        SCOPED_TRACE(answer);
        Common::deleteErrorLogFile();
        app.peer().script("/portal/probe", peer::Script::rawBody(answer));
        auto screen = std::make_shared<Screen>();
        screen->logon = PortalLogon::create(screen, PortalLogon::Variant::WiFiTab);
        screen->logon->start();
        ASSERT_TRUE(app.runUntil([&] { return screen->failures == 1; }));
        EXPECT_TRUE(screen->loaded.empty());
        EXPECT_EQ(logEntries(), std::vector<std::string>{answer + " 重定向地址解析错误"});
        EXPECT_EQ(screen->logon->portalIndex(), 1);
        app.advance(3.0);
    }
}

TEST_F(PortalLogonTest, ThePortalPageGivesItsValuesAndTheGrantZeroOneSecondLater) {
    screen->webView = platform::WebView::create({{0, 0}, {320, 100}});
    screen->webView->setDelegate(screen);
    screen->logon->start();
    constexpr double kWeb = platform::test::TestEnvironment::kWebWait;
    ASSERT_TRUE(
        app.runUntil([&] { return PortalLogon::runningProbes() == 0 && !screen->loaded.empty(); }, kWeb));
    ASSERT_TRUE(app.runUntil([&] { return screen->logon->state() == PortalLogon::State::Granting; }, kWeb));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("mac"), "3c:97:0e:4a:6b:1f");
    EXPECT_EQ(app.delegate()->nasIp, "10.254.12.1");
    EXPECT_EQ(app.delegate()->userIp, "10.38.105.27");
    app.advance(0.9);
    EXPECT_TRUE(screen->grants.empty());
    app.advance(0.1);
    EXPECT_EQ(screen->grants, std::vector<std::string>{"0"});

    // One grant per start: the page loaded again is not read.
    const int ended = screen->pagesEnded;
    screen->webView->reload();
    ASSERT_TRUE(app.runUntil([&] { return screen->pagesEnded > ended; }));
    app.runUntilAtRest();
    app.advance(2.0);
    EXPECT_EQ(screen->grants.size(), 1u);

    // The log-on done, the hidden page gives its web process back: the one left is kept ready for
    // the next page.
    app.advance(platform::WebView::kGiveBackAfter);
    EXPECT_TRUE(app.runUntil([] { return platform::test::webProcesses().size() == 1; }, kWeb))
        << platform::test::webProcesses().size();
}

TEST_F(PortalLogonTest, TheEnginesBindBeforeThePortalPageIsNoPartOfThePagesTime) {
    screen->webView = platform::WebView::create({{0, 0}, {320, 100}});
    screen->webView->setDelegate(screen);
    // The first web page of the process on a busy phone: binding the engine takes seconds of real
    // time, which pass on the app's clock meanwhile.
    platform::WebEngine::holdBindForTesting(true);
    screen->logon->start();
    constexpr double kWeb = platform::test::TestEnvironment::kWebWait;
    ASSERT_TRUE(app.runUntil(
        [&] {
            return PortalLogon::runningProbes() == 0 &&
                   screen->logon->state() == PortalLogon::State::AwaitingPage;
        },
        kWeb));
    app.runUntilAtRest();
    app.advance(PortalLogon::kPageDeadline + 10.0);
    app.runUntilAtRest();
    EXPECT_EQ(screen->logon->state(), PortalLogon::State::AwaitingPage);
    EXPECT_EQ(screen->failures, 0);
    EXPECT_TRUE(screen->loaded.empty()) << "asked for before the engine could load it";

    // Bound: the page is asked for now and has its whole time.
    platform::WebEngine::holdBindForTesting(false);
    ASSERT_EQ(screen->loaded.size(), 1u);
    ASSERT_TRUE(app.runUntil([&] { return screen->logon->state() == PortalLogon::State::Granting; }, kWeb));
    app.advance(1.0);
    EXPECT_EQ(screen->grants, std::vector<std::string>{"0"});
    EXPECT_EQ(screen->failures, 0);
}

TEST_F(PortalLogonTest, APortalPageWithoutItsValuesIsLoggedAndResets) {
    app.peer().script(
        "/smp/login.html",
        peer::Script::rawBody("<html><body><form><input type=\"hidden\" name=\"mac\" value=\"a\">"
                              "<input type=\"hidden\" name=\"nasIp\" value=\"\"></form></body></html>"));
    screen->webView = platform::WebView::create({{0, 0}, {320, 100}});
    screen->webView->setDelegate(screen);
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return screen->failures == 1; }));
    EXPECT_EQ(logEntries(), std::vector<std::string>{"userIP:(null) nasIP: mac:a SMP无值"});
    EXPECT_TRUE(screen->grants.empty());
}

// Every load the tab's hidden view fails is written to the error log, also one that fails after
// the log-on was reset or after the grant was asked; only a log-on waiting for its page is reset by
// it, so a phone being logged on or counting down is never reset by a late failure.
TEST_F(PortalLogonTest, EveryFailedLoadIsLoggedAndOnlyAWaitingLogOnResets) {
    constexpr double kWeb = platform::test::TestEnvironment::kWebWait;
    screen->webView = platform::WebView::create({{0, 0}, {320, 100}});
    screen->webView->setDelegate(screen);
    const std::string unreachable =
        "http://127.0.0.1:" + std::to_string(platform::test::PageServer::unusedPort()) + "/smp/login.html";
    // A load of the hidden view that fails: its failure is told and handed on.
    auto failLoad = [&] {
        const size_t before = screen->failed.size();
        screen->webView->loadRequest(platform::WebRequest::withURL(unreachable));
        return app.runUntil([&] { return screen->failed.size() > before; }, kWeb);
    };

    // After the reset.
    app.peer().script("/portal/probe", peer::Script::rawBody("<script>no address</script>\r\n"));
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return screen->failures == 1; }));
    app.advance(3.0); // the toast goes
    Common::deleteErrorLogFile();
    ASSERT_TRUE(failLoad());
    app.runUntilAtRest();
    EXPECT_EQ(logEntries(), std::vector<std::string>{screen->failed.back()});
    EXPECT_EQ(screen->failures, 1);
    EXPECT_FALSE(toastShown(PortalLogon::kFailureToast));

    // While the grant waits its second, and after it was asked: logged, and the grant stands.
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return screen->logon->state() == PortalLogon::State::Granting; }, kWeb));
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "after the grant" : "before the grant");
        if (asked) app.advance(1.0);
        EXPECT_EQ(screen->grants.size(), asked ? 1u : 0u);
        Common::deleteErrorLogFile();
        ASSERT_TRUE(failLoad());
        app.runUntilAtRest();
        EXPECT_EQ(logEntries(), std::vector<std::string>{screen->failed.back()});
        EXPECT_EQ(screen->failures, 1);
        EXPECT_FALSE(toastShown(PortalLogon::kFailureToast));
    }
    app.advance(1.0);
    EXPECT_EQ(screen->grants, std::vector<std::string>{"0"});

    // Waiting for its page: logged once, and the log-on is reset.
    app.peer().script("/portal/probe", peer::Script::rawBody("<script>top.self.location.href='" +
                                                             unreachable + "'</script>\r\n"));
    Common::deleteErrorLogFile();
    const size_t before = screen->failed.size();
    screen->logon->start();
    ASSERT_TRUE(app.runUntil([&] { return screen->failed.size() > before; }, kWeb));
    app.runUntilAtRest();
    EXPECT_EQ(logEntries(), std::vector<std::string>{screen->failed.back()});
    EXPECT_EQ(screen->failures, 2);
    EXPECT_EQ(screen->logon->state(), PortalLogon::State::Failed);
}

TEST_F(PortalLogonTest, PagesOutsideThePortalOrOutsideALogOnAreNotRead) {
    auto web = platform::WebView::create({{0, 0}, {320, 100}});
    web->setDelegate(screen);
    screen->webView = web;
    // Not running: a portal page loaded on its own is ignored.
    web->loadRequest(platform::WebRequest::withURL(app.peer().portalPageUrl()));
    ASSERT_TRUE(app.runUntil([&] { return screen->pagesEnded == 1; }));
    app.runUntilAtRest();
    app.advance(2.0);
    EXPECT_TRUE(screen->grants.empty());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("mac"), std::nullopt);

    // Running, but the redirect leads outside the portal prefix (the portal server's address and
    // "/smp"): nothing is read, the page is logged with its address and the log-on ends, so the
    // tab is not left connecting.
    const std::string prefix = app.peer().portalServerUrl() + "/smp";
    EXPECT_EQ(PortalLogon::portalPrefix(), prefix);
    const std::string outside[] = {app.peer().webBaseUrl() + "/index.html",
                                   app.peer().portalServerUrl() + "/login.html",
                                   app.peer().portalServerUrl() + "/smpx/login.html"};
    int pages = 1;
    for (const std::string& page : outside) {
        SCOPED_TRACE(page);
        Common::deleteErrorLogFile();
        const int failures = screen->failures;
        app.peer().script("/portal/probe", peer::Script::rawBody("<script>top.self.location.href='" + page +
                                                                 "'</script>\r\n"));
        screen->logon->start();
        ASSERT_TRUE(app.runUntil([&] { return screen->pagesEnded == pages + 1; }));
        ++pages;
        app.runUntilAtRest();
        app.advance(2.0);
        EXPECT_TRUE(screen->grants.empty());
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey("mac"), std::nullopt);
        EXPECT_EQ(screen->logon->state(), PortalLogon::State::Failed);
        EXPECT_EQ(screen->failures, failures + 1);
        EXPECT_EQ(logEntries(), std::vector<std::string>{"portal page not read, not under " + prefix + ": " +
                                                         screen->webView->request().url});
        EXPECT_EQ(screen->webView->request().url.rfind(page, 0), 0u);
    }
}

TEST_F(PortalLogonTest, AScreenGoneWhileTheProbeBlocksHearsNothing) {
    Common::deleteErrorLogFile();
    app.peer().script("/portal/probe", peer::Script::rawBody("").always());
    std::weak_ptr<Screen> weak = screen;
    screen->logon->start();
    ASSERT_TRUE(probeAsleep());
    screen.reset();
    EXPECT_TRUE(weak.expired());
    app.advance(5.0);
    ASSERT_TRUE(probeEnded());
    app.runUntilAtRest();
    EXPECT_EQ(app.peer().hits("/portal/probe"), 1);
    EXPECT_FALSE(toastShown(PortalLogon::kFailureToast));
}

} // namespace
} // namespace veltrox::test

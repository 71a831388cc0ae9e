#include "WiFi/PortalLogon.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/Common.h"
#include "Common/Util/WiFiUtil.h"
#include "WiFi/PortalPage.h"

#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"

namespace veltrox {

namespace {

std::atomic<int> g_runningProbes{0};

// The hidden view keeps its web process while the portal page loads, past the deadline: a page that
// finishes after it is still read.
static_assert(platform::WebView::kNeverShownLoading >= 2 * PortalLogon::kPageDeadline);

} // namespace

std::shared_ptr<PortalLogon> PortalLogon::create(std::weak_ptr<PortalLogonDelegate> delegate,
                                                 Variant variant) {
    return std::shared_ptr<PortalLogon>(new PortalLogon(std::move(delegate), variant));
}

int PortalLogon::runningProbes() {
    return g_runningProbes;
}

void PortalLogon::start() {
    if (isRunning()) return;
    m_state = State::Probing;
    ++m_run;
    *m_attempt = 1;
    const auto rule =
        m_variant == Variant::WiFiTab ? PortalProbe::Rule::Apostrophes : PortalProbe::Rule::ScriptWrapper;
    ++g_runningProbes;
    // The clock is held for the whole probe: a test may install another one meanwhile.
    platform::BackgroundThreads::start(
        "PortalProbe",
        [weak = weak_from_this(), attempt = m_attempt, clock = platform::RunLoop::main().clockPtr(),
         address = AppSettings::shared().string("portalProbeUrl"), rule] {
            auto outcome = PortalProbe::run(address, rule, *clock, *attempt, [&weak] {
                return !weak.expired() && !platform::BackgroundThreads::isExiting();
            });
            if (outcome.kind != PortalProbe::Outcome::Kind::Abandoned) {
                platform::RunLoop::main().post([weak, outcome] {
                    if (auto self = weak.lock()) self->probeDidEnd(outcome);
                });
            }
            --g_runningProbes;
        });
}

void PortalLogon::probeDidEnd(const PortalProbe::Outcome& outcome) {
    if (m_state != State::Probing) return;
    switch (outcome.kind) {
    case PortalProbe::Outcome::Kind::Online:
        grant("2");
        break;
    case PortalProbe::Outcome::Kind::Redirect:
        m_state = State::AwaitingPage;
        stopPageDeadline();
        // The page is asked for once the web engine can load it. The first page of the process
        // binds the engine first, which takes real time (seconds on a busy phone) that must not
        // come out of the page's own time.
        platform::WebEngine::startToolkitInBackground(
            [weak = weak_from_this(), run = m_run, url = outcome.redirectURL](const platform::Result<void>&) {
                auto self = weak.lock();
                if (self && self->m_run == run && self->m_state == State::AwaitingPage)
                    self->loadPortalPage(url);
            });
        break;
    case PortalProbe::Outcome::Kind::Failed:
    case PortalProbe::Outcome::Kind::Abandoned:
        fail();
        break;
    }
}

void PortalLogon::loadPortalPage(const std::string& url) {
    m_pageDeadline = platform::Timer::scheduled(kPageDeadline, platform::Repeats::No, shared_from_this(),
                                                &PortalLogon::pageDeadlinePassed);
    if (auto delegate = m_delegate.lock()) delegate->portalLogonLoadPortalPage(url);
}

std::string PortalLogon::portalPrefix() {
    std::string server = AppSettings::shared().string("portalServerUrl");
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server.empty() ? server : server + "/smp";
}

bool PortalLogon::isPortalPage(const std::string& url) {
    const std::string prefix = portalPrefix();
    if (prefix.empty() || url.compare(0, prefix.size(), prefix) != 0) return false;
    // ".../smp" must not take in ".../smpx/...".
    if (url.size() == prefix.size()) return true;
    const char next = url[prefix.size()];
    return next == '/' || next == '?' || next == '#';
}

void PortalLogon::logRefusedPage(const std::string& url) {
    Common::writeErrorLogToFile("portal page not read, not under " + portalPrefix() + ": " + url);
}

void PortalLogon::webViewDidFinishLoad(platform::WebView& webView) {
    // The tab's hidden view loads nothing but the portal redirect, so each page it finishes is the
    // portal's, also one that finishes after the log-on was reset (a first load reported as failed
    // when the portal moved on, a page past its deadline): with its values it still logs the phone
    // on. The reset has been told already: such a page ends nothing a second time.
    const State before = m_state;
    const bool afterReset = m_variant == Variant::WiFiTab && before == State::Failed;
    if (before != State::AwaitingPage && !afterReset) return;
    const auto failUnlessReset = [this, afterReset] {
        if (!afterReset) fail();
    };
    if (!isPortalPage(webView.request().url)) {
        // A redirect that ended outside the portal server ends the tab's log-on instead of leaving
        // the tab connecting. The browser shows other pages meanwhile and keeps waiting.
        if (m_variant == Variant::WiFiTab) {
            logRefusedPage(webView.request().url);
            failUnlessReset();
        }
        return;
    }
    auto values = PortalPage::read(
        webView.stringByEvaluatingJavaScriptFromString("document.documentElement.innerHTML"));
    // The script may have run the loop: a late callback (or a new start) can have moved the log-on on.
    if (m_state != before) return;
    if (!values.ok()) {
        Common::writeErrorLogToFile(values.error().description);
        failUnlessReset();
        return;
    }
    if (!values.value().complete()) {
        if (m_variant == Variant::WiFiTab)
            Common::writeErrorLogToFile(PortalPage::missingValuesLogText(values.value()));
        failUnlessReset();
        return;
    }
    PortalPage::store(values.value());
    stopPageDeadline();
    m_state = State::Granting;
    m_grantTimer = platform::Timer::scheduled(1.0, platform::Repeats::No, shared_from_this(),
                                              &PortalLogon::requestPortalGrant);
}

void PortalLogon::webView_didFailLoadWithError(const platform::Error& error) {
    // The tab's hidden view loads nothing but the portal, so each failure it reports is logged, also
    // one after the reset or after the grant was asked. Only a log-on still waiting for its page ends
    // by it: the reset of a tab that is being logged on or counts down would cut the passenger off.
    if (m_state == State::AwaitingPage || m_variant == Variant::WiFiTab)
        Common::writeErrorLogToFile(error.description);
    if (m_state == State::AwaitingPage) fail();
}

void PortalLogon::pageDeadlinePassed() {
    if (m_state != State::AwaitingPage) return;
    Common::writeErrorLogToFile("portal page not loaded within the deadline");
    fail();
}

void PortalLogon::stopPageDeadline() {
    if (m_pageDeadline) m_pageDeadline->invalidate();
    m_pageDeadline = nullptr;
}

void PortalLogon::requestPortalGrant() {
    grant("0");
}

void PortalLogon::grant(const std::string& type) {
    m_state = State::Done;
    m_grantTimer = nullptr;
    if (auto delegate = m_delegate.lock()) delegate->portalLogonRequestGrant(type);
}

void PortalLogon::fail() {
    m_state = State::Failed;
    stopPageDeadline();
    if (auto delegate = m_delegate.lock()) delegate->portalLogonDidFail(kFailureToast);
}

} // namespace veltrox

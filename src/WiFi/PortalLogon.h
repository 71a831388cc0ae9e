// One captive-portal log-on of the phone on the operator's hotspot, shared by the Wi-Fi tab and the
// in-app browser's own start of the free Wi-Fi.
//
// start() runs PortalProbe on a background thread. Its outcome comes back on the main thread:
// - online: the delegate is asked for the grant "2" (one second after the answer);
// - a redirect: once the web engine is bound (at once unless this is the process's first page),
//   the delegate loads the portal page; the screen then hands the page's finished (or
//   failed) load to webViewDidFinishLoad (or webView_didFailLoadWithError), which reads the hidden
//   inputs (PortalPage), stores them, and one second later asks for the grant "0";
// - a failure: portalLogonDidFail("服务器繁忙，请稍后再试!"), which the screen shows or holds.
// Every failure is written to the error log. Every stage ends by a deadline: the probe by its
// attempts, the portal page by kPageDeadline from when it is asked for (a page still loading then
// is a failure; the engine's bind before it is not counted), the grant's
// one-second wait by its timer.
//
// Guarantees:
// - One grant request at most per start; after it the log-on is over and later page loads are
//   ignored until the next start().
// - Only pages under the portal prefix (portalPrefix(): the portal server's address, setting
//   "portalServerUrl", followed by "/smp") are read, and only while the log-on waits for its portal
//   page; the Wi-Fi tab's hidden view (variant WiFiTab), which loads nothing else, has its pages read
//   after a failure too, and one with the three values still asks for the grant "0" (a failure is
//   told once). A page refused for its address is written to the error log with the address.
// - Every load the Wi-Fi tab's hidden view fails is written to the error log, whatever the state of
//   the log-on; only a log-on waiting for its portal page is reset by it.
// - The probe thread holds the log-on weakly: once the screen (which owns the log-on) is gone,
//   nothing reaches it, and the thread ends at its next step.
//
// The Wi-Fi tab's adverts own the tab's log-on and hand it their hidden view's loads:
//
//     adverts->m_portal = PortalLogon::create(adverts, PortalLogon::Variant::WiFiTab);
//     m_portal->start();
//     void WiFiAdverts::webViewDidFinishLoad(platform::WebView& view) {
//         m_portal->webViewDidFinishLoad(view);
//     }
#pragma once

#include "WiFi/PortalLogonDelegate.h"
#include "WiFi/PortalProbe.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Timer.h"
#include "platform/web/Forward.h"

#include <atomic>
#include <memory>
#include <string>

namespace veltrox {

class PortalLogon : public std::enable_shared_from_this<PortalLogon> {
public:
    enum class Variant {
        // Redirect between apostrophes; a portal page without the three values is logged and fails
        // the log-on.
        WiFiTab,
        // Redirect in the script wrapper; a portal page without the three values fails the log-on
        // without a log entry.
        Browser,
    };
    enum class State { Idle, Probing, AwaitingPage, Granting, Done, Failed };

    static constexpr const char* kFailureToast = "服务器繁忙，请稍后再试!";
    // The most the portal page may take from the redirect to its finished load: longer than the
    // probe's whole worst case of 25 seconds.
    static constexpr double kPageDeadline = 30.0;

    static std::shared_ptr<PortalLogon> create(std::weak_ptr<PortalLogonDelegate> delegate, Variant variant);

    // Starts the probe; does nothing while a log-on runs (Probing, AwaitingPage, Granting).
    void start();
    State state() const { return m_state; }
    bool isRunning() const {
        return m_state == State::Probing || m_state == State::AwaitingPage || m_state == State::Granting;
    }
    // The number of the probe's current (or last) attempt, 1 to 3.
    int portalIndex() const { return *m_attempt; }

    // The screen's web view finished or failed a load.
    void webViewDidFinishLoad(platform::WebView& webView);
    void webView_didFailLoadWithError(const platform::Error& error);

    // Probe threads still running, of every log-on (tests wait for them before the sandbox goes).
    static int runningProbes();
    // The portal server's address (setting "portalServerUrl") followed by "/smp"; empty when the
    // setting is.
    static std::string portalPrefix();
    // Whether `url` lies under portalPrefix(), the only pages read.
    static bool isPortalPage(const std::string& url);
    // Writes to the error log that the page `url` was not read: it does not lie under the prefix.
    static void logRefusedPage(const std::string& url);

protected:
    PortalLogon(std::weak_ptr<PortalLogonDelegate> delegate, Variant variant)
        : m_delegate(std::move(delegate)), m_variant(variant) {}

private:
    void probeDidEnd(const PortalProbe::Outcome& outcome);
    // Asks the delegate for the portal page and starts its deadline.
    void loadPortalPage(const std::string& url);
    void grant(const std::string& type);
    void requestPortalGrant();
    void pageDeadlinePassed();
    void stopPageDeadline();
    void fail();

    std::weak_ptr<PortalLogonDelegate> m_delegate;
    Variant m_variant;
    State m_state = State::Idle;
    int m_run = 0; // counts the starts: an engine's late answer belongs to the start that asked
    std::shared_ptr<std::atomic<int>> m_attempt =
        std::make_shared<std::atomic<int>>(0); // shared with the probe thread
    std::shared_ptr<platform::Timer> m_grantTimer;
    std::shared_ptr<platform::Timer> m_pageDeadline;
};

} // namespace veltrox

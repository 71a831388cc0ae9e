// A hidden blank page in a web process, proving that process idle: the blank page has loaded and
// the page module has answered a message from it, within a cap. A new blank page is made in a
// process of its own (a new one), or in a left page's (related to the left page's view, once that
// page has been closed); a blank view already there (the one a page's view was made related to,
// which keeps its process while the page is in it) loads its blank page again. In a left page's
// process the answer comes only once the left page and its scripts are gone, as the process takes
// its messages in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

class WebKitProof {
public:
    // `settled` runs once, from the main loop, with this proof: true once proven, false when the
    // blank page failed or the cap (real milliseconds) passed first. It may destroy the proof.
    using Settled = std::function<void(WebKitProof&, bool idle)>;
    // A new blank page in `related`'s process (in a new process when null).
    static std::unique_ptr<WebKitProof> load(WebKitWebView* related, unsigned capMs, Settled settled);
    // A blank page loaded again in `blank`, a blank view of ours, taken over with its reference.
    static std::unique_ptr<WebKitProof> ask(WebKitWebView* blank, unsigned capMs, Settled settled);
    // Ends nothing: the blank view goes (its page closed), the process with it only when nothing
    // else is in it. Use end() to end the process.
    ~WebKitProof();
    WebKitProof(const WebKitProof&) = delete;
    WebKitProof& operator=(const WebKitProof&) = delete;

    // The hidden blank view (its process is the one proven).
    WebKitWebView* view() const { return m_view; }
    // Brings the cap on the blank page's load (the process has taken up the left page's close) to
    // `ms` from now, when that is sooner: a process stuck before it is busy. The unload handlers
    // that may run after it keep the whole cap.
    void hurry(unsigned ms);
    // Hands the view on with its reference; the proof is over and settles no more.
    WebKitWebView* release();
    // Ends the process with every page in it.
    void end();

private:
    struct Ping;
    WebKitProof(WebKitWebView* view, unsigned capMs, Settled settled);
    void ping();
    void armCap();
    void settle(bool idle);

    WebKitWebView* m_view;
    Ping* m_ping = nullptr; // the message under way, once the blank page has loaded
    Settled m_settled;
    unsigned m_cap = 0;         // the GLib source of the cap
    std::int64_t m_deadline;    // when it passes (GLib's monotonic clock, microseconds)
    std::int64_t m_hurried = 0; // when it passes for the blank page's load, if sooner (hurry())

    friend struct WebKitProofSignals;
};

} // namespace platform

// The web process kept ready for the next page: a hidden view whose blank page has loaded. A page's
// view made related to it starts in that running process and waits for no process to start.
//
// The first is started at the bind (WebBackend::prepareViews). Later ones come out of the pages
// that go: a view made related to the left page's view loads a blank page once the left page has
// been closed, and its load finishing proves the process idle, the left page and its scripts
// gone. A left page whose script never yields (or spins as it unloads) reads neither the close nor
// the load: once kClearCap passes (or a moment, once a page waits for it), the process is ended
// with everything in it, and a new one is started for the next page. At most one process is kept
// idle: a page that goes while another is kept, or being cleared, ends its own process at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

class WebKitSpare {
public:
    // The process-wide one (never freed).
    static WebKitSpare& shared();
    // What every view shares: pages share cookies with each other as on the phone, and nothing is
    // kept on disk between runs.
    static WebKitWebContext* context();

    // Runs `ready` once a process is kept ready, or none could be (its blank page failed, or took
    // longer than its cap): at once when one is ready. Starts one when none is ready or on its way.
    void prepare(std::function<void()> ready);
    bool isReady() const { return m_ready != nullptr; }
    // The ready view, handed on with its reference, or null. The caller makes its page's view
    // related to it and then lets it go (release()).
    WebKitWebView* take();
    // Lets go of a view that take() gave and whose process a page's view now shares.
    static void release(WebKitWebView* spare);
    // A page's view (with its toplevel window) whose page is done with: its process becomes the one
    // kept ready once it proves idle, or is ended.
    void recycle(WebKitWebView* left, GtkWidget* window);
    // Ends the process kept ready and the one on its way, at once; the next prepare() starts anew.
    void endAll();

private:
    WebKitSpare() = default;
    // Starts a new process: m_coming in a process of its own.
    void start();
    // A hidden view loading a blank page, in a new process or (`related`) in that view's.
    WebKitWebView* blankView(WebKitWebView* related);
    // The blank page under way has loaded (`loaded`), failed or passed its cap.
    void settle(bool loaded);
    // Moves the cap of the blank page under way to `deadline` (GLib's monotonic clock), when sooner.
    void capAt(std::int64_t deadline);

    WebKitWebView* m_ready = nullptr;  // its blank page loaded: a process idle
    WebKitWebView* m_coming = nullptr; // its blank page under way
    bool m_comingCleared = false;      // m_coming shares a left page's process
    unsigned m_cap = 0;                // the GLib source of m_coming's cap
    std::int64_t m_deadline = 0;       // when it passes (GLib's monotonic clock, microseconds)
    std::vector<std::function<void()>> m_waiting;

    friend struct WebKitSpareSignals;
};

} // namespace platform

// The web process kept ready for the next page, so that a page's view starts in a running process
// and waits for no process to start.
//
// The first is started at the bind (WebBackend::prepareViews). Later ones come out of the pages
// that go: a left page's process is proven idle (WebKitProof: the left page closed, and then a blank
// page in the process loaded and answered; the blank view the process was made ready with stays in
// it with the page, so that a proof takes no new view). The next page does not wait for that proof: it starts
// in that process at once, on trial. Should the proof fail (a left page whose script never yields, or that
// spins as it unloads, reads neither the close nor the blank page: kClearCap, or a moment once a page is on
// trial), the process is ended with everything in it, and the page on trial starts again in a process of its
// own. At most one process is kept idle: a page that goes while another is kept, or being proven, ends its
// own process at once.
#pragma once

#include "platform/web/module/WebKitProof.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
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

    // Runs `ready` once a process is there for the next page (kept ready, or a left page's being
    // proven), or none could be made ready (its blank page failed, or took longer than its cap): at
    // once when one is there. Starts one when none is there or on its way.
    void prepare(std::function<void()> ready);
    bool isReady() const { return m_ready || m_clearing; }
    // Whether a process is kept ready, proven idle.
    bool isKept() const { return m_ready != nullptr; }
    // A page's view (floating, as made) in the process there for it, or in a process of its own when
    // none is. In a left page's process still being proven, the view is on trial for `page`: should
    // the proof fail, `evicted` runs, and then the process is ended; the page's view must let its
    // view go (without recycle()) and make its page again in another.
    WebKitWebView* makeView(WebKitSettings* settings, WebKitUserContentManager* scripts, const void* page,
                            std::function<void()> evicted);
    // Lets go of a hidden view of the spare's (or one handed on by a proof).
    static void release(WebKitWebView* view);
    // The view (with its toplevel window) of `page`, whose page is done with: its process becomes
    // the one kept ready once it proves idle, or is ended.
    void recycle(WebKitWebView* left, GtkWidget* window, const void* page);
    // Ends at once the processes no page holds but by trial: the one kept ready and the ones being
    // proven (a new one starting, a left page's); the next prepare() starts anew.
    void endAll();

private:
    WebKitSpare() = default;
    // Starts a new process: m_coming in a process of its own.
    void start();
    // What a proof of the spare's runs when it settles: settled().
    WebKitProof::Settled settledBy();
    void settled(WebKitProof& proof, bool idle);
    // Keeps `view`'s process ready for the next page.
    void keep(WebKitWebView* view);
    // A new process's blank page has loaded (`idle`), failed or passed its cap.
    void started(bool idle);
    // A left page's process proved idle, or not.
    void cleared(bool idle);
    // The process a page on trial shares proved idle, or not.
    void tried(bool idle);
    void answerWaiting();

    WebKitWebView* m_ready = nullptr;        // its blank page loaded: a process idle
    std::unique_ptr<WebKitProof> m_coming;   // a new process starting
    std::unique_ptr<WebKitProof> m_clearing; // a left page's process being proven
    std::unique_ptr<WebKitProof> m_trial;    // one a page was given before its proof ended
    const void* m_trialPage = nullptr;       // that page
    std::function<void()> m_evicted;         // what it does when the proof fails
    std::vector<std::function<void()>> m_waiting;
    // The blank view each page's process was made ready with, kept while the page is in it (it keeps
    // the process when the page goes) and asked again to prove the process idle then.
    std::map<const void*, WebKitWebView*> m_blanks;

    friend struct WebKitSpareSignals;
};

} // namespace platform

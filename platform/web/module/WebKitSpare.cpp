#include "platform/web/module/WebKitSpare.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <utility>

namespace platform {

namespace {

// The most a new process's blank page may take (real milliseconds) before the next page goes
// without it: a process that does not start is then that page's own failure, not a wait without end.
constexpr unsigned kStartCap = 10000;
// The most a left page's process may take to close that page and answer from a blank one (real
// milliseconds): an idle one takes a few tens; one past it is busy, and is ended.
constexpr unsigned kClearCap = 1000;
// The most a page on trial in a left page's process waits for that process to take up the left
// page's close (real milliseconds): past it, the process counts as busy (a script that never
// yields), and the page starts again in one of its own. Its unload handlers keep kClearCap.
constexpr unsigned kTrialCap = 200;

} // namespace

struct WebKitSpareSignals {
    // The kept process ended (it crashed, or was ended): nothing is kept.
    static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
        auto* spare = static_cast<WebKitSpare*>(data);
        if (view != spare->m_ready) return;
        spare->m_ready = nullptr;
        WebKitSpare::release(view);
    }
};

WebKitSpare& WebKitSpare::shared() {
    static auto* const spare = new WebKitSpare();
    return *spare;
}

WebKitWebContext* WebKitSpare::context() {
    static WebKitWebContext* context = [] {
        WebKitWebContext* c = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(c, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        // The pages' side of scripts (PageScripts): they run there and come back as text.
        webkit_web_context_set_web_extensions_directory(c, VELTROX_WEB_PAGE_MODULE_DIR);
        return c;
    }();
    return context;
}

void WebKitSpare::prepare(std::function<void()> ready) {
    if (isReady()) return ready();
    m_waiting.push_back(std::move(ready));
    if (!m_coming) start();
}

void WebKitSpare::start() {
    m_coming = WebKitProof::load(nullptr, kStartCap, settledBy());
}

WebKitWebView* WebKitSpare::makeView(WebKitSettings* settings, WebKitUserContentManager* scripts,
                                     const void* page, std::function<void()> evicted) {
    WebKitWebView* related = nullptr;
    if (WebKitWebView* ready = std::exchange(m_ready, nullptr)) {
        g_signal_handlers_disconnect_by_data(ready, this);
        m_blanks[page] = ready;
        related = ready;
    } else if (m_clearing && !m_trial) {
        m_trial = std::move(m_clearing);
        m_trial->hurry(kTrialCap);
        m_trialPage = page;
        m_evicted = std::move(evicted);
        related = m_trial->view();
    }
    return WEBKIT_WEB_VIEW(related ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "settings",
                                                  settings, "user-content-manager", scripts, nullptr)
                                   : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context(), "settings",
                                                  settings, "user-content-manager", scripts, nullptr));
}

void WebKitSpare::release(WebKitWebView* view) {
    g_signal_handlers_disconnect_by_data(view, &shared());
    gtk_widget_destroy(GTK_WIDGET(view));
    g_object_unref(view);
}

void WebKitSpare::recycle(WebKitWebView* left, GtkWidget* window, const void* page) {
    WebKitWebView* blank = nullptr;
    if (auto found = m_blanks.find(page); found != m_blanks.end()) {
        blank = found->second;
        m_blanks.erase(found);
    }
    if (m_trial && page == m_trialPage) {
        // Left before its process proved idle: nothing is known of that process, so it goes.
        auto trial = std::exchange(m_trial, nullptr);
        m_trialPage = nullptr;
        m_evicted = nullptr;
        trial->end();
    } else if (m_ready || m_coming || m_clearing) {
        webkit_web_view_terminate_web_process(left);
        if (blank) release(blank);
    } else if (blank) {
        // The left page is closed before its process's blank page is asked, and the process takes
        // its messages in order: the answer comes once the left page has gone.
        gtk_widget_destroy(window);
        m_clearing = WebKitProof::ask(blank, kClearCap, settledBy());
        return;
    } else {
        // Made while the left page's view still holds its process, so that the process stays.
        m_clearing = WebKitProof::load(left, kClearCap, settledBy());
    }
    gtk_widget_destroy(window);
}

void WebKitSpare::endAll() {
    if (WebKitWebView* ready = std::exchange(m_ready, nullptr)) {
        webkit_web_view_terminate_web_process(ready);
        release(ready);
    }
    m_trialPage = nullptr;
    m_evicted = nullptr;
    for (auto* proof : {&m_coming, &m_clearing, &m_trial})
        if (auto ended = std::exchange(*proof, nullptr)) ended->end();
}

WebKitProof::Settled WebKitSpare::settledBy() {
    return [this](WebKitProof& proof, bool idle) { settled(proof, idle); };
}

void WebKitSpare::settled(WebKitProof& proof, bool idle) {
    if (&proof == m_coming.get()) return started(idle);
    if (&proof == m_clearing.get()) return cleared(idle);
    if (&proof == m_trial.get()) return tried(idle);
}

void WebKitSpare::keep(WebKitWebView* view) {
    m_ready = view;
    g_signal_connect(m_ready, "web-process-terminated", G_CALLBACK(WebKitSpareSignals::terminated), this);
}

void WebKitSpare::started(bool idle) {
    auto proof = std::exchange(m_coming, nullptr);
    if (idle && !m_ready)
        keep(proof->release());
    else
        proof->end();
    answerWaiting();
}

void WebKitSpare::cleared(bool idle) {
    auto proof = std::exchange(m_clearing, nullptr);
    if (idle && !m_ready) {
        keep(proof->release());
        return answerWaiting();
    }
    proof->end();
    // A process ready for the next page all the same, as a left page's would have been.
    if (!m_ready && !m_coming) start();
}

void WebKitSpare::tried(bool idle) {
    auto proof = std::exchange(m_trial, nullptr);
    const void* page = std::exchange(m_trialPage, nullptr);
    auto evicted = std::exchange(m_evicted, nullptr);
    if (idle) {
        m_blanks[page] = proof->release(); // the process is the page's
        return;
    }
    // The page leaves its view first, so that ending the process ends nothing of the page's next.
    if (evicted) evicted();
    proof->end();
}

void WebKitSpare::answerWaiting() {
    auto waiting = std::exchange(m_waiting, {});
    for (auto& ready : waiting)
        ready();
}

} // namespace platform

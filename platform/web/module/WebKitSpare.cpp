#include "platform/web/module/WebKitSpare.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The most a new process's blank page may take (real seconds) before the next page goes without
// it: a process that does not start is then that page's own failure, not a wait without end.
constexpr guint kStartCap = 10;
// The most a left page's process may take to close that page and load a blank one (real
// milliseconds): an idle one takes a few tens; one past it is busy, and the next page must not wait
// behind it.
constexpr guint kClearCap = 1000;
// The most a page asked for waits for a left page's process to clear (real milliseconds): past it,
// that process counts as busy, and the page gets a new one instead of waiting out kClearCap.
constexpr guint kPageWaitCap = 200;
// What the page's side (PageScripts) answers: a script, here one that does nothing.
constexpr const char* kPingMessage = "veltrox.script";

// Ends the view's web process (with every page in it) and lets the view go.
void endView(WebKitWebView* view) {
    webkit_web_view_terminate_web_process(view);
    WebKitSpare::release(view);
}

} // namespace

struct WebKitSpareSignals {
    static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
        if (event != WEBKIT_LOAD_FINISHED) return;
        // NOTE: the blank page's load can finish while the left page, closed before it was asked
        // for, still runs its unload handlers (a loop in "pagehide" holds the process, and the next
        // page with it). A message the page's side answers is taken up only after the close: its
        // answer proves the process idle.
        WebKitUserMessage* ping = webkit_user_message_new(kPingMessage, g_variant_new_string("0"));
        webkit_web_view_send_message_to_page(view, ping, nullptr, pinged, nullptr);
    }
    static void pinged(GObject* source, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        WebKitUserMessage* reply =
            webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (reply) g_object_unref(reply);
        if (error) g_error_free(error);
        // A late answer of a blank page already settled (or ended) is nobody's.
        WebKitSpare& spare = WebKitSpare::shared();
        if (WEBKIT_WEB_VIEW(source) == spare.m_coming) spare.settle(reply != nullptr);
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer) {
        WebKitSpare::shared().settle(false);
        return TRUE;
    }
    static gboolean capPassed(gpointer) {
        WebKitSpare::shared().m_cap = 0;
        WebKitSpare::shared().settle(false);
        return G_SOURCE_REMOVE;
    }
    // The kept process ended (it crashed, or was ended): nothing is kept.
    static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
        WebKitSpare& spare = WebKitSpare::shared();
        if (view != spare.m_ready) return;
        spare.m_ready = nullptr;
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

WebKitWebView* WebKitSpare::blankView(WebKitWebView* related) {
    GObject* made = related ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, nullptr))
                            : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context(), nullptr));
    auto* view = WEBKIT_WEB_VIEW(g_object_ref_sink(made));
    g_signal_connect(view, "load-changed", G_CALLBACK(WebKitSpareSignals::loadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(WebKitSpareSignals::loadFailed), this);
    return view;
}

void WebKitSpare::prepare(std::function<void()> ready) {
    if (m_ready) return ready();
    m_waiting.push_back(std::move(ready));
    if (!m_coming) return start();
    // A page waits for a left page's process to clear: only for a moment.
    if (m_comingCleared) capAt(g_get_monotonic_time() + gint64(kPageWaitCap) * 1000);
}

void WebKitSpare::capAt(std::int64_t deadline) {
    if (m_cap && deadline >= m_deadline) return;
    if (m_cap) g_source_remove(m_cap);
    m_deadline = deadline;
    const gint64 left = std::max<gint64>(0, deadline - g_get_monotonic_time());
    m_cap = g_timeout_add(guint((left + 999) / 1000), WebKitSpareSignals::capPassed, this);
}

void WebKitSpare::start() {
    m_coming = blankView(nullptr);
    m_comingCleared = false;
    capAt(g_get_monotonic_time() + gint64(kStartCap) * G_USEC_PER_SEC);
    webkit_web_view_load_uri(m_coming, "about:blank");
}

WebKitWebView* WebKitSpare::take() {
    WebKitWebView* view = std::exchange(m_ready, nullptr);
    if (view) g_signal_handlers_disconnect_by_data(view, this);
    return view;
}

void WebKitSpare::release(WebKitWebView* spare) {
    g_signal_handlers_disconnect_by_data(spare, &shared());
    gtk_widget_destroy(GTK_WIDGET(spare));
    g_object_unref(spare);
}

void WebKitSpare::recycle(WebKitWebView* left, GtkWidget* window) {
    if (m_ready || m_coming) {
        webkit_web_view_terminate_web_process(left);
        gtk_widget_destroy(window);
        return;
    }
    // Made while the left page's view still holds its process; the left page is closed before the
    // blank page is asked for, and the process takes its messages in order, so the blank page loads
    // only once the left page has gone.
    m_coming = blankView(left);
    m_comingCleared = true;
    gtk_widget_destroy(window);
    capAt(g_get_monotonic_time() + gint64(kClearCap) * 1000);
    webkit_web_view_load_uri(m_coming, "about:blank");
}

void WebKitSpare::endAll() {
    if (m_cap) g_source_remove(m_cap);
    m_cap = 0;
    m_comingCleared = false;
    for (WebKitWebView* view : {std::exchange(m_ready, nullptr), std::exchange(m_coming, nullptr)})
        if (view) endView(view);
}

void WebKitSpare::settle(bool loaded) {
    if (!m_coming) return;
    if (m_cap) g_source_remove(m_cap);
    m_cap = 0;
    WebKitWebView* view = std::exchange(m_coming, nullptr);
    const bool cleared = std::exchange(m_comingCleared, false);
    if (!loaded) {
        endView(view);
        // A left page's process that did not clear: the next page gets a process of its own.
        if (cleared) return start();
    } else {
        m_ready = view;
        g_signal_handlers_disconnect_by_data(view, this);
        g_signal_connect(view, "web-process-terminated", G_CALLBACK(WebKitSpareSignals::terminated), this);
    }
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& ready : waiting)
        ready();
}

} // namespace platform

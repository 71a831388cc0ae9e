#include "platform/web/module/WebKitProof.h"

#include "platform/web/module/WebKitSpare.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// What the page's side (PageScripts) answers: a script, here one that does nothing.
constexpr const char* kPingMessage = "veltrox.script";

} // namespace

// The message under way for a proof; the proof lets go of it when it goes first.
struct WebKitProof::Ping {
    WebKitProof* proof;
};

struct WebKitProofSignals {
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        if (event != WEBKIT_LOAD_FINISHED) return;
        auto* proof = static_cast<WebKitProof*>(data);
        // The process has taken up the left page's close: its unload handlers may take the rest of
        // the whole cap.
        proof->m_hurried = 0;
        proof->armCap();
        proof->ping();
    }
    static void pinged(GObject* source, GAsyncResult* result, gpointer data) {
        auto* box = static_cast<WebKitProof::Ping*>(data);
        GError* error = nullptr;
        WebKitUserMessage* reply =
            webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (reply) g_object_unref(reply);
        if (error) g_error_free(error);
        WebKitProof* proof = std::exchange(box->proof, nullptr);
        delete box;
        if (!proof) return; // a late answer of a proof that is over
        proof->m_ping = nullptr;
        proof->settle(reply != nullptr);
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer data) {
        static_cast<WebKitProof*>(data)->settle(false);
        return TRUE;
    }
    static gboolean capPassed(gpointer data) {
        auto* proof = static_cast<WebKitProof*>(data);
        proof->m_cap = 0;
        proof->settle(false);
        return G_SOURCE_REMOVE;
    }
};

std::unique_ptr<WebKitProof> WebKitProof::load(WebKitWebView* related, unsigned capMs, Settled settled) {
    GObject* made =
        related
            ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, nullptr))
            : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", WebKitSpare::context(), nullptr));
    return ask(WEBKIT_WEB_VIEW(g_object_ref_sink(made)), capMs, std::move(settled));
}

std::unique_ptr<WebKitProof> WebKitProof::ask(WebKitWebView* blank, unsigned capMs, Settled settled) {
    std::unique_ptr<WebKitProof> proof(new WebKitProof(blank, capMs, std::move(settled)));
    g_signal_connect(blank, "load-changed", G_CALLBACK(WebKitProofSignals::loadChanged), proof.get());
    g_signal_connect(blank, "load-failed", G_CALLBACK(WebKitProofSignals::loadFailed), proof.get());
    webkit_web_view_load_uri(blank, "about:blank");
    return proof;
}

WebKitProof::WebKitProof(WebKitWebView* view, unsigned capMs, Settled settled)
    : m_view(view), m_settled(std::move(settled)), m_deadline(g_get_monotonic_time() + gint64(capMs) * 1000) {
    armCap();
}

void WebKitProof::ping() {
    // NOTE: the blank page's load can finish while a left page, closed before it was asked for,
    // still runs its unload handlers (a loop in "pagehide" holds the process, and the next page
    // with it). A message the page's side answers is taken up only after them: its answer proves
    // the process idle.
    WebKitUserMessage* message = webkit_user_message_new(kPingMessage, g_variant_new_string("0"));
    m_ping = new Ping{this};
    webkit_web_view_send_message_to_page(m_view, message, nullptr, WebKitProofSignals::pinged, m_ping);
}

WebKitProof::~WebKitProof() {
    if (WebKitWebView* view = release()) WebKitSpare::release(view);
}

WebKitWebView* WebKitProof::release() {
    if (m_cap) g_source_remove(m_cap);
    m_cap = 0;
    if (m_ping) m_ping->proof = nullptr;
    m_ping = nullptr;
    m_settled = nullptr;
    WebKitWebView* view = std::exchange(m_view, nullptr);
    if (view) g_signal_handlers_disconnect_by_data(view, this);
    return view;
}

void WebKitProof::end() {
    if (m_view) webkit_web_view_terminate_web_process(m_view);
}

void WebKitProof::hurry(unsigned ms) {
    const std::int64_t deadline = g_get_monotonic_time() + gint64(ms) * 1000;
    if (m_hurried && m_hurried <= deadline) return;
    m_hurried = deadline;
    armCap();
}

void WebKitProof::armCap() {
    if (m_cap) g_source_remove(m_cap);
    const std::int64_t deadline = m_hurried ? std::min(m_hurried, m_deadline) : m_deadline;
    const gint64 left = std::max<gint64>(0, deadline - g_get_monotonic_time());
    m_cap = g_timeout_add(guint((left + 999) / 1000), WebKitProofSignals::capPassed, this);
}

void WebKitProof::settle(bool idle) {
    if (m_cap) g_source_remove(m_cap);
    m_cap = 0;
    auto settled = std::exchange(m_settled, nullptr);
    if (settled) settled(*this, idle);
}

} // namespace platform

#include "platform/web/WebEngine.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

namespace platform {

namespace {

Error engineError(int code, const std::string& description) {
    return Error{"WebEngine", code, description};
}

Error fromGError(const GError* error) {
    return Error{g_quark_to_string(error->domain), error->code, error->message ? error->message : ""};
}

// One ephemeral context for every view: pages share cookies with each other as on the phone, and
// nothing is kept on disk between runs.
WebKitWebContext* sharedContext() {
    static WebKitWebContext* context = [] {
        WebKitWebContext* c = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(c, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        return c;
    }();
    return context;
}

NavigationType navigationType(WebKitNavigationType type) {
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return NavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return NavigationType::FormResubmitted;
    case WEBKIT_NAVIGATION_TYPE_OTHER:
        break;
    }
    return NavigationType::Other;
}

// State of one asynchronous call that a synchronous method waits for. The GLib callback owns a
// reference, so a call that times out can finish later without touching freed memory.
template <typename T> struct AsyncCall {
    GCancellable* cancellable = g_cancellable_new();
    std::optional<Result<T>> result;
    AsyncCall() = default;
    AsyncCall(const AsyncCall&) = delete;
    AsyncCall& operator=(const AsyncCall&) = delete;
    ~AsyncCall() { g_object_unref(cancellable); }

    // The user data for the GLib callback; finish() takes it back.
    static gpointer retain(const std::shared_ptr<AsyncCall>& call) {
        return new std::shared_ptr<AsyncCall>(call);
    }
    static std::shared_ptr<AsyncCall> release(gpointer data) {
        auto* box = static_cast<std::shared_ptr<AsyncCall>*>(data);
        std::shared_ptr<AsyncCall> call = std::move(*box);
        delete box;
        return call;
    }
    Result<T> wait(const char* what, double timeout) {
        RunLoop::main().runUntil([this] { return result.has_value(); }, timeout);
        if (result) return std::move(*result);
        g_cancellable_cancel(cancellable);
        return engineError(2, std::string("WebEngine: no answer to ") + what + " within " +
                                  std::to_string(static_cast<int>(std::ceil(timeout))) + " s");
    }
    // When the finish call gave nothing, records its error (or `fallback`) and returns true.
    bool failed(const void* value, GError* error, int code, const char* fallback) {
        if (value) return false;
        if (error)
            result = fromGError(error);
        else
            result = engineError(code, fallback);
        if (error) g_error_free(error);
        return true;
    }
};

using ScriptCall = AsyncCall<std::string>;
using SnapshotCall = AsyncCall<std::shared_ptr<Image>>;

void scriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto call = ScriptCall::release(data);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (call->failed(value, error, 3, "WebEngine: script gave no value")) return;
    std::string text;
    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
        char* s = jsc_value_to_string(value);
        text = s ? s : "";
        g_free(s);
    }
    g_object_unref(value);
    call->result = text;
}

void snapshotDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto call = SnapshotCall::release(data);
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (call->failed(surface, error, 4, "WebEngine: no snapshot")) return;
    std::shared_ptr<Image> image = Image::fromSurface(surface);
    if (!image) {
        // Not an image surface: paint it onto one.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_t* probe = cairo_create(surface);
        cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
        cairo_destroy(probe);
        int w = std::max(1, static_cast<int>(x2 - x1)), h = std::max(1, static_cast<int>(y2 - y1));
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, surface, -x1, -y1);
        cairo_paint(cr);
        cairo_destroy(cr);
        image = Image::fromSurface(copy);
        cairo_surface_destroy(copy);
    }
    cairo_surface_destroy(surface);
    if (image)
        call->result = image;
    else
        call->result = engineError(4, "WebEngine: snapshot could not be read");
}

} // namespace

// GLib signal trampolines; they are disconnected before the engine goes.
struct WebEngineSignals {
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto protector = static_cast<WebEngine*>(data)->shared_from_this();
        protector->onLoadChanged(event);
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
        auto protector = static_cast<WebEngine*>(data)->shared_from_this();
        protector->onLoadFailed(fromGError(error));
        return TRUE; // no error page
    }
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        auto protector = static_cast<WebEngine*>(data)->shared_from_this();
        return protector->onDecidePolicy(decision, type);
    }
};

Result<void> WebEngine::ensureToolkit() {
    static std::optional<bool> started;
    if (!started) {
        assert(RunLoop::isMainThread());
        RunLoop::main(); // the toolkit runs on the loop's main context
        started = gtk_init_check(nullptr, nullptr) != FALSE;
    }
    if (!*started)
        return engineError(1,
                           "WebEngine: cannot start GTK (no display; set DISPLAY or run under xvfb-run -a)");
    return {};
}

Result<std::shared_ptr<WebEngine>> WebEngine::create(Size size) {
    auto toolkit = ensureToolkit();
    if (!toolkit.ok()) return toolkit.error();
    std::shared_ptr<WebEngine> engine(new WebEngine());
    engine->m_window = gtk_offscreen_window_new();
    GtkWidget* view = webkit_web_view_new_with_context(sharedContext());
    engine->m_view = WEBKIT_WEB_VIEW(view);
    // Scripts may open "windows" (window.open, target=_blank); they load here after the policy.
    webkit_settings_set_javascript_can_open_windows_automatically(
        webkit_web_view_get_settings(engine->m_view), TRUE);
    gtk_container_add(GTK_CONTAINER(engine->m_window), view);
    engine->setSize(size);
    gtk_widget_show_all(engine->m_window);
    engine->connectSignals();
    return engine;
}

WebEngine::~WebEngine() {
    if (m_view) g_signal_handlers_disconnect_by_data(m_view, this);
    if (m_window) gtk_widget_destroy(m_window);
}

void WebEngine::connectSignals() {
    g_signal_connect(m_view, "load-changed", G_CALLBACK(WebEngineSignals::loadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(WebEngineSignals::loadFailed), this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(WebEngineSignals::decidePolicy), this);
}

void WebEngine::onLoadChanged(int event) {
    switch (static_cast<WebKitLoadEvent>(event)) {
    case WEBKIT_LOAD_STARTED: {
        m_loadFailed = false;
        auto callback = m_callbacks.didStart;
        if (callback) callback();
        break;
    }
    case WEBKIT_LOAD_FINISHED: {
        bool failed = m_loadFailed;
        m_loadFailed = false;
        auto callback = m_callbacks.didFinish;
        if (!failed && callback) callback();
        break;
    }
    case WEBKIT_LOAD_REDIRECTED:
    case WEBKIT_LOAD_COMMITTED:
        break;
    }
}

void WebEngine::onLoadFailed(const Error& error) {
    m_loadFailed = true;
    auto callback = m_callbacks.didFail;
    if (callback) callback(error);
}

bool WebEngine::onDecidePolicy(void* rawDecision, int type) {
    auto* decision = static_cast<WebKitPolicyDecision*>(rawDecision);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return false; // responses: WebKit's own choice (show or download)
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* uriRequest = webkit_navigation_action_get_request(action);
    WebRequest request;
    request.url = webkit_uri_request_get_uri(uriRequest) ? webkit_uri_request_get_uri(uriRequest) : "";
    if (const char* method = webkit_uri_request_get_http_method(uriRequest)) request.httpMethod = method;

    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // No second window: the navigation goes through this view's own policy instead.
        webkit_policy_decision_ignore(decision);
        if (!request.url.empty()) load(request);
        return true;
    }

    auto callback = m_callbacks.shouldStart;
    if (!callback) {
        webkit_policy_decision_use(decision);
        return true;
    }
    g_object_ref(decision);
    auto handle = NavigationDecision::create([weak = weak_from_this(), decision](bool allow) {
        if (allow && weak.lock())
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        g_object_unref(decision);
    });
    callback(request, navigationType(webkit_navigation_action_get_navigation_type(action)),
             std::move(handle));
    return true;
}

void WebEngine::load(const WebRequest& request) {
    if (!request.hasURL()) return;
    WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
    webkit_web_view_load_request(m_view, uriRequest);
    g_object_unref(uriRequest);
}

void WebEngine::reload() {
    webkit_web_view_reload(m_view);
}

void WebEngine::stopLoading() {
    webkit_web_view_stop_loading(m_view);
}

bool WebEngine::canGoBack() const {
    return webkit_web_view_can_go_back(m_view);
}

bool WebEngine::canGoForward() const {
    return webkit_web_view_can_go_forward(m_view);
}

void WebEngine::goBack() {
    webkit_web_view_go_back(m_view);
}

void WebEngine::goForward() {
    webkit_web_view_go_forward(m_view);
}

bool WebEngine::isLoading() const {
    return webkit_web_view_is_loading(m_view);
}

std::string WebEngine::currentURL() const {
    const char* uri = webkit_web_view_get_uri(m_view);
    return uri ? uri : "";
}

void WebEngine::setSize(Size size) {
    int w = std::max(1, static_cast<int>(std::lround(size.width)));
    int h = std::max(1, static_cast<int>(std::lround(size.height)));
    gtk_widget_set_size_request(GTK_WIDGET(m_view), w, h);
    gtk_window_resize(GTK_WINDOW(m_window), w, h);
}

Result<std::string> WebEngine::evaluateJavaScript(const std::string& script, double timeout) {
    assert(RunLoop::isMainThread());
    auto protector = shared_from_this();
    auto call = std::make_shared<ScriptCall>();
    webkit_web_view_evaluate_javascript(m_view, script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, call->cancellable, scriptDone, ScriptCall::retain(call));
    return call->wait("a script", timeout);
}

Result<std::shared_ptr<Image>> WebEngine::snapshot(double timeout) {
    assert(RunLoop::isMainThread());
    auto protector = shared_from_this();
    auto call = std::make_shared<SnapshotCall>();
    webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 call->cancellable, snapshotDone, SnapshotCall::retain(call));
    return call->wait("a snapshot", timeout);
}

} // namespace platform

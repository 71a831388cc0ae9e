#include "platform/web/module/WebKitView.h"

#include "platform/web/WebEngineError.h"
#include "platform/web/module/WebKitSpare.h"

#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

namespace {

Error fromGError(const GError* error) {
    return Error{g_quark_to_string(error->domain), error->code, error->message ? error->message : ""};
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

// A navigation held back until it is answered. Dropped unanswered, it refuses.
class HeldDecision {
public:
    explicit HeldDecision(WebKitPolicyDecision* decision) : m_decision(decision) { g_object_ref(m_decision); }
    ~HeldDecision() {
        answer(false);
        g_object_unref(m_decision);
    }
    HeldDecision(const HeldDecision&) = delete;
    HeldDecision& operator=(const HeldDecision&) = delete;
    void answer(bool allow) {
        if (m_answered) return;
        m_answered = true;
        if (allow)
            webkit_policy_decision_use(m_decision);
        else
            webkit_policy_decision_ignore(m_decision);
    }

private:
    WebKitPolicyDecision* m_decision;
    bool m_answered = false;
};

// One asynchronous WebKit call. The GLib callback owns a reference, so a call that was cancelled
// can still complete later without touching freed memory.
template <typename T> struct PendingCall {
    GCancellable* cancellable = g_cancellable_new();
    std::function<void(Result<T>)> done;

    explicit PendingCall(std::function<void(Result<T>)> completion) : done(std::move(completion)) {}
    ~PendingCall() { g_object_unref(cancellable); }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    // The user data for the GLib callback; take() gets it back.
    static gpointer retain(const std::shared_ptr<PendingCall>& call) {
        return new std::shared_ptr<PendingCall>(call);
    }
    static std::shared_ptr<PendingCall> take(gpointer data) {
        auto* box = static_cast<std::shared_ptr<PendingCall>*>(data);
        std::shared_ptr<PendingCall> call = std::move(*box);
        delete box;
        return call;
    }
    static WebBackendView::Cancel canceller(const std::shared_ptr<PendingCall>& call) {
        return [weak = std::weak_ptr<PendingCall>(call)] {
            if (auto c = weak.lock()) {
                c->done = nullptr;
                g_cancellable_cancel(c->cancellable);
            }
        };
    }
    void finish(Result<T> result) {
        auto callback = std::move(done);
        done = nullptr;
        if (callback) callback(std::move(result));
    }
    // When the finish call gave nothing, reports its error (or `fallback`) and returns true.
    bool failed(const void* value, GError* error, int code, const char* fallback) {
        if (value) return false;
        if (error) {
            finish(fromGError(error));
            g_error_free(error);
        } else {
            finish(Error{"WebEngine", code, fallback});
        }
        return true;
    }
};

using ScriptCall = PendingCall<std::string>;
using SnapshotCall = PendingCall<WebBackendView::Surface>;

// The name of the message that carries a script to the page and its value back (PageScripts).
constexpr const char* kScriptMessage = "veltrox.script";

void scriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto call = ScriptCall::take(data);
    GError* error = nullptr;
    WebKitUserMessage* reply =
        webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (call->failed(reply, error, WebEngineError::kNoScriptValue, "WebEngine: script gave no value")) return;
    GVariant* answer = webkit_user_message_get_parameters(reply);
    if (!answer || !g_variant_is_of_type(answer, G_VARIANT_TYPE("(bs)"))) {
        g_object_unref(reply);
        return call->finish(
            Error{"WebEngine", WebEngineError::kNoScriptValue, "WebEngine: script gave no value"});
    }
    gboolean ran = FALSE;
    const char* text = nullptr;
    g_variant_get(answer, "(b&s)", &ran, &text);
    Result<std::string> value =
        ran ? Result<std::string>(std::string(text))
            : Result<std::string>(Error{"WebEngine", WebEngineError::kNoScriptValue, text});
    g_object_unref(reply);
    call->finish(std::move(value));
}

// `surface` as an image surface of 32-bit pixels (a new reference).
cairo_surface_t* imageSurface(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        auto format = cairo_image_surface_get_format(surface);
        if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)
            return cairo_surface_reference(surface);
    }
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
    return copy;
}

void snapshotDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto call = SnapshotCall::take(data);
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (call->failed(surface, error, WebEngineError::kNoSnapshot, "WebEngine: no snapshot")) return;
    WebBackendView::Surface image(imageSurface(surface), cairo_surface_destroy);
    cairo_surface_destroy(surface);
    call->finish(std::move(image));
}

// Pages draw at `scale` device pixels per CSS pixel: GDK's window scale of the display, which
// WebKit takes as the device scale of the views made after it is set (X11 only; elsewhere the
// display's own scale stays).
void useDeviceScale(int scale) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    if (root && gdk_window_get_scale_factor(root) == scale) return;
    gdk_x11_display_set_window_scale(display, std::max(1, scale));
}

Error givenBack() {
    return Error{"WebEngine", WebEngineError::kGivenBack, "WebEngine: the page has given back its process"};
}

ScriptDialogKind dialogKind(WebKitScriptDialogType type) {
    switch (type) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        return ScriptDialogKind::Confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
        return ScriptDialogKind::Prompt;
    default:
        return ScriptDialogKind::Alert;
    }
}

} // namespace

// A page's dialog held open until it is answered. Answered once; dropped unanswered, or closed
// when its view goes, it is dismissed (confirm() false, prompt() null).
class HeldScriptDialog {
public:
    explicit HeldScriptDialog(WebKitScriptDialog* dialog) : m_dialog(webkit_script_dialog_ref(dialog)) {}
    ~HeldScriptDialog() {
        close();
        webkit_script_dialog_unref(m_dialog);
    }
    HeldScriptDialog(const HeldScriptDialog&) = delete;
    HeldScriptDialog& operator=(const HeldScriptDialog&) = delete;

    void answer(const ScriptDialogAnswer& answer) {
        if (m_closed) return;
        switch (webkit_script_dialog_get_dialog_type(m_dialog)) {
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(m_dialog, answer.confirmed);
            break;
        case WEBKIT_SCRIPT_DIALOG_PROMPT:
            // Without a text set, prompt() gives null: a cancelled prompt.
            if (answer.confirmed) webkit_script_dialog_prompt_set_text(m_dialog, answer.text.c_str());
            break;
        default:
            break;
        }
        close();
    }
    void close() {
        if (m_closed) return;
        m_closed = true;
        // NOTE: WebKit closes a dialog answered within its signal itself, after the handlers;
        // closing it there frees it under WebKit's feet.
        if (!m_inSignal) webkit_script_dialog_close(m_dialog);
    }
    // While the "script-dialog" signal runs.
    void setInSignal(bool inSignal) { m_inSignal = inSignal; }

private:
    WebKitScriptDialog* m_dialog;
    bool m_closed = false;
    bool m_inSignal = false;
};

// GLib signal trampolines. The client may destroy this view from inside a callback, so nothing
// here touches the view after calling the client.
struct WebKitViewSignals {
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitView*>(data);
        if (event == WEBKIT_LOAD_STARTED)
            self->m_client.backendLoadStarted();
        else if (event == WEBKIT_LOAD_COMMITTED)
            self->m_client.backendLoadCommitted();
        else if (event == WEBKIT_LOAD_FINISHED)
            self->m_client.backendLoadFinished();
    }
    static void loadingChanged(WebKitWebView* view, GParamSpec*, gpointer data) {
        static_cast<WebKitView*>(data)->m_client.backendLoadingChanged(webkit_web_view_is_loading(view));
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
        static_cast<WebKitView*>(data)->m_client.backendLoadFailed(fromGError(error));
        return TRUE; // no error page
    }
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        return static_cast<WebKitView*>(data)->decidePolicy(decision, type);
    }
    static gboolean scriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
        static_cast<WebKitView*>(data)->scriptDialog(dialog);
        return TRUE; // no toolkit dialog: nobody could answer one in an offscreen window
    }
};

WebKitView::WebKitView(int width, int height, int scale, WebBackendClient& client)
    : m_client(client), m_scripts(webkit_user_content_manager_new()), m_settings(webkit_settings_new()),
      m_width(std::max(1, width)), m_height(std::max(1, height)) {
    useDeviceScale(scale);
    // Scripts may open "windows" (window.open, target=_blank); they load here after the policy.
    webkit_settings_set_javascript_can_open_windows_automatically(m_settings, TRUE);
    makeView();
}

WebKitView::~WebKitView() {
    if (m_view) releaseView();
    if (m_session) webkit_web_view_session_state_unref(m_session);
    g_object_unref(m_settings);
    g_object_unref(m_scripts);
}

void WebKitView::makeView() {
    m_window = gtk_offscreen_window_new();
    // NOTE: the page gets the process kept ready (WebKitSpare), or a left page's still proving idle
    // (on trial: startAgain() when it fails), and no other page shares it while it is this view's: a
    // page's script that never yields (a loop, or a page asking again and again) holds its process,
    // and shared, that process would hold every other page and the hidden log-on page behind it.
    // Without a process there, the page starts one of its own.
    m_view = WebKitSpare::shared().makeView(m_settings, m_scripts, this, [this] { startAgain(); });
    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
    setSize(m_width, m_height);
    gtk_widget_show(GTK_WIDGET(m_view));
    if (m_shown) gtk_widget_show(m_window);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(WebKitViewSignals::loadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(WebKitViewSignals::loadFailed), this);
    g_signal_connect(m_view, "notify::is-loading", G_CALLBACK(WebKitViewSignals::loadingChanged), this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(WebKitViewSignals::decidePolicy), this);
    g_signal_connect(m_view, "script-dialog", G_CALLBACK(WebKitViewSignals::scriptDialog), this);
}

void WebKitView::releaseView() {
    g_signal_handlers_disconnect_by_data(m_view, this);
    closeDialogs();
    // WebKit would close the page by a message to its process, which a script that never yields
    // never reads: the process would spin on for good. The spare takes the process only once it has
    // proved idle, and ends it otherwise.
    WebKitSpare::shared().recycle(m_view, m_window, this);
    m_view = nullptr;
    m_window = nullptr;
}

void WebKitView::startAgain() {
    if (m_session) webkit_web_view_session_state_unref(m_session);
    m_session = webkit_web_view_get_session_state(m_view);
    m_url = currentURL(); // the address being loaded, when a load is under way
    g_signal_handlers_disconnect_by_data(m_view, this);
    closeDialogs();
    // The process is ended next, with the view's page in it; there is nothing to recycle.
    gtk_widget_destroy(m_window);
    m_view = nullptr;
    m_window = nullptr;
    bringBack(false);
    WebKitBackForwardListItem* item =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(m_view));
    if (item && m_url == webkit_back_forward_list_item_get_uri(item))
        webkit_web_view_go_to_back_forward_list_item(m_view, item);
    else if (!m_url.empty())
        load(m_url);
}

void WebKitView::closeDialogs() {
    // A dialog still waiting is dismissed while its page exists; a late answer then does nothing.
    for (auto& weak : m_dialogs)
        if (auto dialog = weak.lock()) dialog->close();
    m_dialogs.clear();
}

void WebKitView::giveBack() {
    if (!m_view) return;
    if (m_session) webkit_web_view_session_state_unref(m_session);
    m_session = webkit_web_view_get_session_state(m_view);
    m_url = currentURL();
    m_couldGoBack = canGoBack();
    m_couldGoForward = canGoForward();
    const bool wasLoading = isLoading();
    releaseView();
    if (wasLoading) m_client.backendLoadingChanged(false);
}

void WebKitView::bringBack(bool resume) {
    if (m_view) return;
    makeView();
    if (m_session) webkit_web_view_restore_session_state(m_view, m_session);
    if (!resume) return;
    WebKitBackForwardListItem* item =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(m_view));
    if (item)
        webkit_web_view_go_to_back_forward_list_item(m_view, item);
    else if (!m_url.empty())
        load(m_url);
}

bool WebKitView::decidePolicy(void* rawDecision, int type) {
    auto* decision = static_cast<WebKitPolicyDecision*>(rawDecision);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return decideResponse(decision);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return false;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* uriRequest = webkit_navigation_action_get_request(action);
    WebRequest request;
    request.url = webkit_uri_request_get_uri(uriRequest) ? webkit_uri_request_get_uri(uriRequest) : "";
    if (const char* method = webkit_uri_request_get_http_method(uriRequest)) request.httpMethod = method;

    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // No second window: the navigation goes through this view's own policy instead.
        webkit_policy_decision_ignore(decision);
        if (!request.url.empty()) load(request.url);
        return true;
    }

    auto held = std::make_shared<HeldDecision>(decision);
    m_client.backendDecideNavigation(
        request, navigationType(webkit_navigation_action_get_navigation_type(action)),
        webkit_navigation_action_is_user_gesture(action), [held](bool allow) { held->answer(allow); });
    return true;
}

bool WebKitView::decideResponse(void* rawDecision) {
    auto* decision = WEBKIT_RESPONSE_POLICY_DECISION(rawDecision);
    // Sub-frames and resources: WebKit's own choice (show or download).
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return false;
    WebResponse response;
    WebKitURIResponse* uriResponse = webkit_response_policy_decision_get_response(decision);
    if (const char* uri = webkit_uri_response_get_uri(uriResponse)) response.url = uri;
    response.statusCode = static_cast<int>(webkit_uri_response_get_status_code(uriResponse));
    WebKitURIRequest* uriRequest = webkit_response_policy_decision_get_request(decision);
    if (const char* method = webkit_uri_request_get_http_method(uriRequest)) response.httpMethod = method;
    // The decision belongs to WebKit, not to this view, which the client may have dropped.
    if (m_client.backendShouldShowResponse(response)) return false;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return true;
}

void WebKitView::scriptDialog(void* rawDialog) {
    auto* dialog = static_cast<WebKitScriptDialog*>(rawDialog);
    WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
        // Leaving a page is never held up by a question of the page's.
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
        return;
    }
    ScriptDialog shown;
    shown.kind = dialogKind(type);
    if (const char* message = webkit_script_dialog_get_message(dialog)) shown.message = message;
    if (type == WEBKIT_SCRIPT_DIALOG_PROMPT)
        if (const char* text = webkit_script_dialog_prompt_get_default_text(dialog)) shown.defaultText = text;
    auto held = std::make_shared<HeldScriptDialog>(dialog);
    std::erase_if(m_dialogs, [](const auto& weak) { return weak.expired(); });
    m_dialogs.push_back(held);
    held->setInSignal(true);
    m_client.backendScriptDialog(shown, [held](const ScriptDialogAnswer& answer) { held->answer(answer); });
    // `this` may be gone. A dialog answered at once, or dropped unanswered, is WebKit's to close.
    if (held.use_count() == 1) held->close();
    held->setInSignal(false);
}

void WebKitView::load(const std::string& url) {
    bringBack(false);
    WebKitURIRequest* uriRequest = webkit_uri_request_new(url.c_str());
    webkit_web_view_load_request(m_view, uriRequest);
    g_object_unref(uriRequest);
}

void WebKitView::reload() {
    if (!m_view) return bringBack(true);
    webkit_web_view_reload(m_view);
}

void WebKitView::stopLoading() {
    if (m_view) webkit_web_view_stop_loading(m_view);
}

bool WebKitView::canGoBack() const {
    return m_view ? webkit_web_view_can_go_back(m_view) : m_couldGoBack;
}

bool WebKitView::canGoForward() const {
    return m_view ? webkit_web_view_can_go_forward(m_view) : m_couldGoForward;
}

void WebKitView::goBack() {
    bringBack(false);
    webkit_web_view_go_back(m_view);
}

void WebKitView::goForward() {
    bringBack(false);
    webkit_web_view_go_forward(m_view);
}

bool WebKitView::isLoading() const {
    return m_view && webkit_web_view_is_loading(m_view);
}

std::string WebKitView::currentURL() const {
    if (!m_view) return m_url;
    const char* uri = webkit_web_view_get_uri(m_view);
    return uri ? uri : "";
}

void WebKitView::addUserScript(const std::string& source) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(m_scripts, script);
    webkit_user_script_unref(script);
}

void WebKitView::setSize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    if (!m_view) return;
    gtk_widget_set_size_request(GTK_WIDGET(m_view), m_width, m_height);
    gtk_window_resize(GTK_WINDOW(m_window), m_width, m_height);
}

void WebKitView::show() {
    m_shown = true;
    if (m_window) gtk_widget_show(m_window);
}

void WebKitView::endPage() {
    // A page given back has no process left to end.
    if (m_view) webkit_web_view_terminate_web_process(m_view);
}

WebBackendView::Cancel WebKitView::evaluateJavaScript(const std::string& script,
                                                      std::function<void(Result<std::string>)> done) {
    auto call = std::make_shared<ScriptCall>(std::move(done));
    if (!m_view) {
        call->finish(givenBack());
        return [] {};
    }
    if (!g_utf8_validate(script.data(), static_cast<gssize>(script.size()), nullptr)) {
        call->finish(
            Error{"WebEngine", WebEngineError::kNoScriptValue, "WebEngine: the script is not UTF-8 text"});
        return [] {};
    }
    // Run by the page's side (PageScripts), which answers with the value as text: a value read here
    // would start a JavaScript engine in this process only to turn it into text.
    WebKitUserMessage* message =
        webkit_user_message_new(kScriptMessage, g_variant_new_string(script.c_str()));
    webkit_web_view_send_message_to_page(m_view, message, call->cancellable, scriptDone,
                                         ScriptCall::retain(call));
    return ScriptCall::canceller(call);
}

WebBackendView::Cancel WebKitView::snapshot(std::function<void(Result<Surface>)> done) {
    auto call = std::make_shared<SnapshotCall>(std::move(done));
    if (!m_view) {
        call->finish(givenBack());
        return [] {};
    }
    show();
    webkit_web_view_get_snapshot(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 call->cancellable, snapshotDone, SnapshotCall::retain(call));
    return SnapshotCall::canceller(call);
}

} // namespace platform

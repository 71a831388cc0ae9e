// Runs in WebKit's web process, loaded there as a web extension: runs a script that the app's
// process sends to a page and answers with its value as text. The app's process reads the value
// from that answer instead of as a JavaScript value of its own, which would start a JavaScript
// engine in the app's process (several megabytes) only to turn the value into text.
//
// The message is "veltrox.script" with the script as its text; the answer is "veltrox.script" with
// (true, the value as text) or (false, the exception's message). An undefined or null value is "".
#include <webkit2/webkit-web-extension.h>

namespace {

constexpr const char* kScriptMessage = "veltrox.script";

GVariant* runScript(WebKitWebPage* page, const char* script) {
    // The page's main frame, where the view's scripts have always run. Marked old in this WebKit
    // (frames are to be reached through script worlds), but it is the one call that names that frame.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    WebKitFrame* frame = webkit_web_page_get_main_frame(page);
    G_GNUC_END_IGNORE_DEPRECATIONS
    JSCContext* context = webkit_frame_get_js_context(frame);
    JSCValue* value = jsc_context_evaluate(context, script, -1);
    GVariant* answer = nullptr;
    if (JSCException* exception = jsc_context_get_exception(context)) {
        const char* message = jsc_exception_get_message(exception);
        answer = g_variant_new("(bs)", FALSE, message ? message : "the script threw");
        jsc_context_clear_exception(context);
    } else if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) {
        answer = g_variant_new("(bs)", TRUE, "");
    } else {
        char* text = jsc_value_to_string(value);
        answer = g_variant_new("(bs)", TRUE, text ? text : "");
        g_free(text);
    }
    if (value) g_object_unref(value);
    g_object_unref(context);
    return answer;
}

gboolean messageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(message), kScriptMessage) != 0) return FALSE;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    const char* script = parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)
                             ? g_variant_get_string(parameters, nullptr)
                             : "";
    webkit_user_message_send_reply(message, webkit_user_message_new(kScriptMessage, runScript(page, script)));
    return TRUE;
}

void pageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "user-message-received", G_CALLBACK(messageReceived), nullptr);
}

} // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    g_signal_connect(extension, "page-created", G_CALLBACK(pageCreated), nullptr);
}

// The toolkit half of the web engine: GTK and WebKitGTK. It is built as a module of its own
// (platform/web/module) that WebModule loads when the first web view starts, so a process that
// never shows a page never maps WebKit and the ~170 libraries it pulls in; the app starts without
// them.
//
// Only header-only types cross this boundary (standard types, Error, Result, WebRequest), so the
// module holds no second copy of the platform's singletons (run loop, clock, images). Everything
// here runs on the main thread; the module's callbacks arrive from GLib's main context, which the
// main RunLoop iterates.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/web/ScriptDialog.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

#include <functional>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// What a backend view reports. WebEngine implements it; the view holds it by reference, so the
// client must outlive the view.
class WebBackendClient {
public:
    virtual ~WebBackendClient() = default;
    virtual void backendLoadStarted() = 0;
    // The page of the load under way has replaced the one shown: a page loaded anew.
    virtual void backendLoadCommitted() {}
    // Every load ends here, a failed one too (after backendLoadFailed).
    virtual void backendLoadFinished() = 0;
    // WebBackendView::isLoading() changed: a page is loading from the moment its load is asked for
    // (by the app or by the page) until it has finished, failed or been refused.
    virtual void backendLoadingChanged(bool loading) = 0;
    virtual void backendLoadFailed(const Error& error) = 0;
    // The navigation waits for `answer` (true: go on). Only the first call counts; dropping every
    // copy of `answer` unanswered refuses. A link that would open a new window arrives here as a
    // navigation of this view. `byUser`: a gesture of the user's in the page started it (a link
    // tapped), not the page's own script, timer or redirect, nor a load asked for through this API.
    virtual void backendDecideNavigation(const WebRequest& request, NavigationType type, bool byUser,
                                         std::function<void(bool allow)> answer) = 0;
    // Asked, and answered at once, when the answer to a navigation of the page itself (the main
    // frame, not a sub-frame or a resource) arrives. False drops the answer: the page stays as it
    // was and the load fails.
    virtual bool backendShouldShowResponse(const WebResponse&) { return true; }
    // The page opened a dialog (alert, confirm, prompt); its script waits for `answer`, now or
    // later. Only the first call counts; dropping every copy of `answer` unanswered, or the view
    // going first, dismisses it (confirm() false, prompt() null). By default it is dismissed at
    // once.
    virtual void backendScriptDialog(const ScriptDialog&,
                                     std::function<void(const ScriptDialogAnswer&)> answer) {
        answer({});
    }
};

// One offscreen web view.
class WebBackendView {
public:
    // Stops an asynchronous call; its completion then never runs. Safe after it has run.
    using Cancel = std::function<void()>;
    using Surface = std::shared_ptr<cairo_surface_t>;

    virtual ~WebBackendView() = default;
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool isLoading() const = 0;
    virtual std::string currentURL() const = 0;
    // Runs `source` at the start of every later document of the page (top frame), before the
    // page's own scripts.
    virtual void addUserScript(const std::string& source) = 0;
    // In CSS pixels, at least one each way.
    virtual void setSize(int width, int height) = 0;
    // Ends the page's web process now, its script wherever it stands; the view stays, and its next
    // load (a back or forward step too) starts a process anew.
    virtual void endPage() = 0;
    // Shows the page's toolkit window (once; later calls do nothing). A view starts without one
    // shown, so that a page that is never drawn (a hidden log-on page) takes none of the buffers
    // and window surfaces a drawn page needs: they stay with the process once taken. A snapshot
    // shows the window first.
    virtual void show() = 0;
    // Gives the page's web process back (kept ready for the next page, or ended): a page out of
    // sight costs no process. The view keeps the page's address, history, size and scripts;
    // isLoading() is false (a load under way is reported as no longer loading) and scripts and
    // snapshots fail (WebEngineError::kGivenBack) until a load, reload, back or forward, or
    // bringBack(), which loads the page shown before, in a process of its own again.
    virtual void giveBack() = 0;
    virtual void bringBack() = 0;
    virtual bool isGivenBack() const = 0;
    // Runs `script` in the page; `done` gets its value as text (strings as they are, undefined and
    // null as "") or the error, later, from the main loop.
    virtual Cancel evaluateJavaScript(const std::string& script,
                                      std::function<void(Result<std::string>)> done) = 0;
    // The visible part of the page as a cairo image surface, in device pixels.
    virtual Cancel snapshot(std::function<void(Result<Surface>)> done) = 0;
};

class WebBackend {
public:
    virtual ~WebBackend() = default;
    // Starts GTK once; later calls give the first answer. Fails without a display.
    virtual Result<void> startToolkit() = 0;
    // A blank page of width x height CSS pixels drawn at `scale` device pixels each (the screen's
    // scale: its snapshots have width * scale x height * scale pixels), reporting to `client`. The
    // toolkit must be started. Every view of the process draws at the scale of the last one made.
    virtual std::unique_ptr<WebBackendView> createView(int width, int height, int scale,
                                                       WebBackendClient& client) = 0;
    // Makes a web process ready for the next createView() (with WebKit's context, which every view
    // shares, on the first call), so that the view's page waits for no process to start, and runs
    // `ready` on the main thread once it is ready, or could not be made (its blank page failed, or
    // took ten real seconds): at once when one is ready. The toolkit must be started. A view takes
    // the process ready, if any, and no other page shares it while the view holds it; a view that
    // goes gives its process back, kept ready for the next view once it proves idle (its page closed
    // within a second), ended otherwise, so that no left page's script runs on. A view made while a
    // left page's process is still proving idle starts in it at once, and starts again in a process
    // of its own when that process proves busy.
    virtual void prepareViews(std::function<void()> ready) = 0;
    // Whether a process is ready for the next createView(), or a left page's is proving idle.
    virtual bool viewsPrepared() const = 0;
    // Whether a process is kept ready, proven idle (not a left page's still being proven).
    virtual bool processKept() const = 0;
    // Ends at once the processes no page holds: the one ready and the one on its way (a new one
    // starting, or a left page's being proved idle). A page waiting for a process waits on: the next
    // prepareViews() starts one.
    virtual void endKeptProcesses() = 0;
};

// The module's one exported symbol: `extern "C" platform::WebBackend* veltrox_web_backend()`, the
// process-wide backend (never freed).
inline constexpr const char* kWebBackendEntryPoint = "veltrox_web_backend";
using WebBackendEntryPoint = WebBackend* (*)();

} // namespace platform

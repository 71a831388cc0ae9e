// The web engine behind WebView: a WebKitGTK view in an offscreen GTK window, driven from the main
// thread. WebKit's events arrive through GLib's default main context, which the main RunLoop
// iterates, so callbacks run whenever the loop runs (run, runOnce, runUntil, advance). GTK and
// WebKit live in a module loaded by the first create() or ensureToolkit() (WebModule), not at
// process start.
//
// Guarantees:
// - Every navigation (first load, links, scripts setting window.location.href, redirects, custom
//   schemes) reaches the policy callback with a NavigationDecision; the navigation waits for it.
//   A link or script that would open a new window is asked about and loads in this view instead.
// - The answer to a navigation of the page itself (main frame) is offered to shouldShowResponse
//   before it is shown; a refused answer leaves the page as it was and the load fails. Sub-frame
//   and resource answers are not offered. Nothing is requested twice.
// - A load reports didStart once it is under way, then exactly one of didFinish or didFail.
//   A failed load shows no error page.
// - The page runs in a web process no other page shares while it is the engine's, made ready
//   before the page needs it (WebBackend::prepareViews). When the engine goes, or gives the page
//   back, the process is kept for the next page once it proves idle and ended otherwise: a page
//   whose script never yields holds nothing but itself, and nothing once it has gone.
// - A dialog the page opens (alert, confirm, prompt) holds its script until answered, now or later;
//   one still open when the engine goes is dismissed.
// - While the page loads (isLoading) it counts as pending work (PendingWork), except while it
//   waits at its dialog: nothing then arrives by itself, and a wait for rest must not wait for
//   the passenger.
// - Synchronous calls (evaluateJavaScript, snapshot) run the main loop nested until the answer
//   arrives or the real timeout passes; other callbacks may run meanwhile. While the page waits at
//   its dialog (isHeldByDialog) they fail at once (WebEngineError::kHeldByDialog): it answers
//   nothing until the dialog is answered. Other pages are not held.
// - A page that let a script or snapshot time out counts as stalled: later ones fail at once
//   (WebEngineError::kNoAnswer) until the late answer comes or the page loads anew, so that a page
//   whose script never yields costs one time-out, not one each time it is drawn.
//
// WARNING: needs an X display. The first create() loads the module and initialises GTK; without
// DISPLAY it fails (run tests under xvfb-run -a). Main thread only.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PendingWork.h"
#include "platform/graphics/Geometry.h"
#include "platform/web/NavigationDecision.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

class WebEngine : public std::enable_shared_from_this<WebEngine>, private WebBackendClient {
public:
    struct Callbacks {
        std::function<void()> didStart;
        // The page of the load under way has replaced the one shown.
        std::function<void()> didCommit;
        std::function<void()> didFinish;
        std::function<void(const Error&)> didFail;
        // Must answer the decision, now or later. Without this callback every navigation is allowed.
        // `byUser`: a gesture of the user's in the page started it (see
        // WebBackendClient::backendDecideNavigation).
        std::function<void(const WebRequest&, NavigationType, bool byUser,
                           std::shared_ptr<NavigationDecision>)>
            shouldStart;
        // isLoading() changed.
        std::function<void(bool loading)> loadingChanged;
        // Whether to show the answer to a navigation of the page itself. Without this callback
        // every answer is shown.
        std::function<bool(const WebResponse&)> shouldShowResponse;
        // A dialog the page opened; its script waits until `answer` runs (see
        // WebBackendClient::backendScriptDialog). Without this callback every dialog is dismissed
        // at once.
        std::function<void(const ScriptDialog&, std::function<void(const ScriptDialogAnswer&)> answer)>
            scriptDialog;
    };

    // A blank page of `size` points, drawn at the screen's scale. Fails when GTK cannot start (no display).
    static Result<std::shared_ptr<WebEngine>> create(Size size);
    // Loads the module and starts GTK once; later calls give the first answer.
    static Result<void> ensureToolkit();
    // ensureToolkit() without holding the main thread while the module is mapped: that happens on a
    // thread of its own; GTK then starts on the main thread in a later turn of the loop, a web
    // process is made ready in the next, and `done` gets the answer in a turn after it has started
    // (WebBackend::prepareViews), so that a page loaded then needs no process started for it. Later
    // calls wait only for a process to be ready (the one a page that went leaves, or a new one). At
    // once when all that is so already (or the toolkit failed). Counts as pending work
    // (PendingWork) until it answers.
    static void startToolkitInBackground(std::function<void(const Result<void>&)> done);
    // Whether ensureToolkit() has answered.
    static bool isToolkitStarted();
    // Whether create() now costs only the page's view: the toolkit has started and a web process is
    // ready for the page. Otherwise startToolkitInBackground() answers once one is.
    static bool isReadyForPage();
    // Ends every web process the engines started, at once, whatever runs in them: each page's (the
    // page stays; its next load starts a process anew), the one kept ready and a left page's being
    // proved idle. The process's exit does this once the toolkit has started, before the statics
    // go: a web process hears of its app's end only between its scripts, so one whose script never
    // yields would spin on after the app until WebKit gave up on it. Main thread (an exit from
    // another thread leaves them be).
    static void endAllProcesses();
    // Tests: while held, the toolkit counts as not started and every answer of
    // startToolkitInBackground() waits for the release, as a bind that takes seconds of real time
    // on a busy phone does. A test's reset lets go of it.
    static void holdBindForTesting(bool held);
    // Tests: whether a web process is kept ready and proven idle, rather than a left page's still
    // being proven (which a page may already start in, on trial).
    static bool isProcessKeptForTesting();
    ~WebEngine() override;
    WebEngine(const WebEngine&) = delete;
    WebEngine& operator=(const WebEngine&) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

    // Loads `request`, which must have an address (the policy is asked first).
    void load(const WebRequest& request);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const;
    // Whether the page's script waits at a dialog not yet answered.
    bool isHeldByDialog() const { return m_openDialogs > 0; }
    // The address shown (or being loaded); empty before the first load.
    std::string currentURL() const;
    // Runs `source` at the start of every later document, before the page's own scripts.
    void addUserScript(const std::string& source);
    void setSize(Size size);
    // Ends the page's web process now, its script wherever it stands (WebBackendView::endPage).
    void endPage();
    // Shows the page in its toolkit window, once: a page never shown (a hidden view's) takes none
    // of the memory a drawn page needs. A snapshot shows it too.
    void show();
    // Gives the page's web process back while nobody sees the page (see WebBackendView::giveBack);
    // not while a script or snapshot waits for it. bringBack() loads the page shown before.
    void giveBack();
    void bringBack();
    bool isGivenBack() const;

    // Runs `script` in the page and returns its value as text: strings as they are, numbers and
    // booleans as JavaScript prints them, undefined and null as "". An exception or no answer
    // within `timeout` real seconds gives an error.
    Result<std::string> evaluateJavaScript(const std::string& script, double timeout = 10.0);
    // The visible part of the page as an image of the view's size.
    Result<std::shared_ptr<Image>> snapshot(double timeout = 10.0);

private:
    WebEngine() = default;
    void backendLoadStarted() override;
    void backendLoadCommitted() override;
    void backendLoadFinished() override;
    void backendLoadingChanged(bool loading) override;
    void backendLoadFailed(const Error& error) override;
    void backendDecideNavigation(const WebRequest& request, NavigationType type, bool byUser,
                                 std::function<void(bool allow)> answer) override;
    bool backendShouldShowResponse(const WebResponse& response) override;
    void backendScriptDialog(const ScriptDialog& dialog,
                             std::function<void(const ScriptDialogAnswer&)> answer) override;

    // A dialog handed on (+1) or answered (-1).
    void opened(int dialogs);
    // Takes the page's load into the pending work, or out of it, as its loading and dialogs say.
    void recount();

    Callbacks m_callbacks;
    bool m_loadFailed = false;
    bool m_loading = false;
    int m_openDialogs = 0; // handed on and not yet answered
    int m_waits = 0;       // scripts and snapshots waited for
    // A script or snapshot timed out and its answer has not come since (a script that never yields).
    std::shared_ptr<bool> m_stalled = std::make_shared<bool>(false);
    std::optional<PendingWork::Token> m_loadCount; // while the page loads and no dialog holds it
    Size m_size;
    std::unique_ptr<WebBackendView> m_view; // last: it reports to this engine until it goes
};

} // namespace platform

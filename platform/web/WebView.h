// A view that shows web pages (the in-app browser and the hidden portal log-on pages use it).
//
// The engine (WebEngine: WebKitGTK in an offscreen window of the view's size) is bound on first
// use and needs an X display; without one every load fails with the engine's error through the
// delegate. The view exists at once; the first load of the process does not hold the main thread
// while the toolkit starts: the web module is mapped on a thread of its own and GTK starts in a
// later turn of the loop (the screen that asked is drawn first), then the request is loaded. Until
// then request() gives the address waiting to load. A call that needs the page at once (scripts)
// binds the engine there and then. The delegate (held weakly) is asked before every navigation and told
// when loads start, finish and fail; see WebViewDelegate. The renderer draws the view as a
// snapshot of its page.
//
// A page's own dialogs are shown as the phone shows them, over the view's window, and the page's
// script waits for the passenger: alert() shows its text with 确定; confirm() has 取消 and 确定
// and gives the choice; prompt() adds a text field holding the page's default value (取消 gives
// null). A message taller than the screen scrolls inside the alert, whose buttons stay in view.
// Meanwhile the page's load waits on the passenger, not on work under way, and the page runs no
// scripts and cannot be drawn: the view draws it as it was last drawn. Other pages, each in a web
// process of its own, go on. A view that is not on screen (not in a window, hidden, scrolled out of
// sight, or on a screen on its way out) answers at once as a dismissed dialog does (confirm false,
// prompt null) and logs it, so that no hidden page waits for a tap nobody can give.
//
// The passenger can always leave a page that asks. A dialog asked right after an answer (within
// kAskedRightAfter of the loop's clock) shows only once kAskedRightAfter has passed since that
// answer: the passenger's way out stays open in between, and a page left meanwhile (another page
// asked for through this view, or the view going off screen) has it answered as dismissed. A page
// that asks right after each answer is let go after kDialogsRightAfter such answers, at any pace of
// the passenger's: its next dialogs are answered at once as dismissed, the first of them logged;
// past kTurnedAwayAtOnce of them, one each kTurnedAwayPace, so that a page asking in a loop costs
// next to nothing. The count belongs to the page across the loads it makes itself (a script setting
// its address, a redirect, a reload, a form): only a page the passenger asks for starts it again,
// one opened through this view (loadRequest, goBack, goForward, reload) or a link the passenger
// taps in the page. The dialogs of a page being left that way are answered at once as dismissed
// until the next page shows; a page left while it is let go or while its dialog waits ends with its
// web process, as its script, going on, would cut the passenger's navigation short with its own or
// never yield to it. The log line keeps the page's message short and its address without the
// query. A view that goes while its dialog shows takes the dialog with it.
//
//     auto web = WebView::create(Rect(0, 64, 375, 603));
//     web->setDelegate(browser);
//     web->loadRequest(WebRequest::withURL(address));   // an invalid address loads nothing
//     ...
//     std::string id = web->stringByEvaluatingJavaScriptFromString("window.title_pk_id");
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/ui/View.h"
#include "platform/web/ScriptDialog.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Alert;
class Image;
class Timer;
class WebEngine;

class WebView : public View {
public:
    // How long a view out of sight keeps its page's web process (loop clock): a passenger who looks
    // away for a moment (a tab and back) finds the page as it was; one who has left it costs no
    // process, and the page loads anew once it is on screen again (with its history). A page shown
    // meanwhile that finds no process ready takes the process of the page left longest ago at once
    // (a swipe to the next channel). A page never shown (a hidden log-on page) counts from the end of
    // its load, within kNeverShownLoading. A page under a screen pushed over its own has not been
    // left: it keeps its process.
    static constexpr TimeInterval kGiveBackAfter = 3.0;
    // The longest a page never shown keeps its process while it loads, from the load asked for
    // through this view (loadRequest, reload, goBack, goForward): its own loads (a reload in a loop,
    // a refresh of no delay, a redirect to itself) start no new hold, so a hidden page that loads
    // itself for ever gives its process back in the end. Twice what the hidden log-on page is given
    // (PortalLogon::kPageDeadline): a page that finishes past that deadline still logs the phone on.
    static constexpr TimeInterval kNeverShownLoading = 60.0;

    static std::shared_ptr<WebView> create(Rect frame = {});
    ~WebView() override;

    std::weak_ptr<WebViewDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Loads `request` after asking the delegate. A request without address (made from a text that
    // is not a valid URL) loads nothing and calls nothing.
    void loadRequest(const WebRequest& request);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const;
    // The page's current address; no address before the first load.
    WebRequest request() const;

    // Runs `script` in the page and returns its value as text; undefined, null, an exception and
    // no answer within 10 seconds all give "". Runs the main loop nested while it waits. While the
    // page waits at its dialog it gives "" at once, without running the loop: no script of the page
    // runs until the passenger answers.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    // The same with the failure kept: an exception, a time-out or a page waiting at its dialog is
    // an error.
    Result<std::string> evaluateJavaScript(const std::string& script, double timeout = 10.0);

    // Runs `source` in every document loaded from now on, at its start, before the page's own
    // scripts: the way to hand pages an object they can call (a bridge).
    void addUserScript(std::string source);

    // Whether the page's scroller bounces at its edges. By default true.
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }

    // The visible page as an image of the view's size; an error before the first load. While the
    // page waits at its dialog it cannot draw: the page as it was last snapshotted (an error when it
    // never was).
    Result<std::shared_ptr<Image>> snapshot() const;
    // Whether the page's script waits at a dialog, shown or about to show.
    bool isHeldByDialog() const;

    // The page gets a shown window of the engine's once the view is first on screen (in a window,
    // not hidden): a page that is never drawn (the hidden log-on pages) takes none of the memory a
    // drawn one needs.
    void setHidden(bool hidden) override;

    std::string className() const override { return "WebView"; }
    std::string inspectionLine() const override;

protected:
    explicit WebView(Rect frame);
    void boundsSizeDidChange() override;
    void didMoveToWindow() override;

private:
    // The engine, started on first use; an error when it cannot start.
    Result<std::shared_ptr<WebEngine>> engine();
    void wireEngine(WebEngine& engine);
    // The toolkit has started (or failed) for the request waiting to load.
    void toolkitStarted(const Result<void>& started);
    void failLoad(const Error& error);
    void showIfOnScreen();
    // Gives the page's web process back once the view has been out of sight for kGiveBackAfter, and
    // brings the page back (loading it anew) once it is on screen again.
    void checkSight();
    // In a window, shown, and at least partly inside the window and every clipping superview.
    bool isOnScreen() const;
    // In a screen that another screen pushed over it covers (ViewController::isCovered).
    bool isCoveredByScreen() const;
    // A page the passenger has seen and left (out of sight, not covered, no dialog waiting) that
    // still holds its web process.
    bool isLeft() const;
    // About to need a web process, when none is ready: a page the passenger has left gives its own
    // back now rather than at kGiveBackAfter, and this page starts in it instead of waiting for a
    // process to start (a swipe from channel to channel).
    void makeRoom();
    // What the page's script waits for: the answer to its dialog.
    using DialogAnswer = std::function<void(const ScriptDialogAnswer&)>;
    void runScriptDialog(const ScriptDialog& dialog, DialogAnswer answer);
    // Shows the page's dialog in an alert, or turns it away when nobody could answer it.
    void showScriptDialog(const ScriptDialog& dialog, DialogAnswer answer);
    // Answers the page's dialog at once as dismissed and logs it, unless `quiet`.
    void turnAway(const ScriptDialog& dialog, DialogAnswer answer, const char* why, bool quiet);
    // Turns the dialog away, the first of the page's logged, the ones past kTurnedAwayAtOnce
    // answered only at kTurnedAwayPace.
    void turnAwayPaced(const ScriptDialog& dialog, DialogAnswer answer, const char* why);
    // Runs `then` with the dialog after `delay` of the loop's clock (one at a time).
    void later(TimeInterval delay, ScriptDialog dialog, DialogAnswer answer,
               void (WebView::*then)(const ScriptDialog&, DialogAnswer));
    void laterCame();
    // Answers a dialog turned away at a walking pace.
    void dismissPaced(const ScriptDialog& dialog, DialogAnswer answer);
    void dialogAnswered();
    // The passenger is about to leave the page shown for another: a dialog of its waiting is
    // answered, and a page that asks right after its answers ends.
    void leavingPage();
    // The passenger leaves the page shown for another, just asked for: its dialogs are turned away
    // until the next page shows, which starts the count of dialogs afresh.
    void pageLeft();
    // A navigation the passenger started in the page: the page is left if it goes ahead.
    std::shared_ptr<NavigationDecision> passengersOwn(std::shared_ptr<NavigationDecision> decision);
    void pageCommitted();
    void loadingChanged(bool loading);

    // A dialog asked within this time of the loop's clock after the page's previous one was
    // answered comes "right after" it. A page's script that asks again without waiting on anything
    // else (or only on a timer of no length) comes back within milliseconds: the web process only has
    // to run on to its next call. A second leaves room for a busy phone and is shorter than anyone
    // takes to act on a page; a page that waits longer has left the passenger its page, and its
    // back button, in between.
    static constexpr TimeInterval kAskedRightAfter = 1.0;
    // Dialogs asked right after an answer, on one page and the pages it loads itself, before its
    // next ones are turned away.
    static constexpr size_t kDialogsRightAfter = 3;
    // Dialogs of one page turned away at once; later ones wait kTurnedAwayPace each.
    static constexpr size_t kTurnedAwayAtOnce = 100;
    static constexpr TimeInterval kTurnedAwayPace = 1.0;

    std::weak_ptr<WebViewDelegate> m_delegate;
    std::shared_ptr<WebEngine> m_engine;
    std::vector<std::string> m_userScripts; // handed to the engine when it starts
    std::optional<WebRequest> m_waiting;    // loaded once the toolkit has started
    // NOTE: declared after m_engine, so they go first: the alert, whose buttons hold the page's
    // answer, and a dialog waiting to show or to be answered let go of it while the engine's page
    // still exists, and the engine, going next, closes whatever dialog is still held open.
    std::shared_ptr<Alert> m_dialog; // the page's dialog while it shows
    // What the page has asked, over the loads it made itself since the passenger opened it.
    struct PageDialogs {
        std::optional<TimeInterval> answered; // when its last dialog was answered, loop clock
        size_t askedRightAfter = 0;
        size_t turnedAway = 0;
    };
    PageDialogs m_pageDialogs;
    // How often a view with a page looks whether it is in sight.
    static constexpr TimeInterval kSightCheck = 1.0;
    std::shared_ptr<Timer> m_sightCheck;
    std::optional<TimeInterval> m_outOfSightSince;
    std::optional<TimeInterval> m_pageAskedAt; // the last load asked for through this view, loop clock
    bool m_shownOnce = false;
    bool m_leaving = false; // the passenger asked for another page, not yet shown
    // A dialog that shows, or is turned away, once m_later fires.
    struct LaterDialog {
        ScriptDialog dialog;
        DialogAnswer answer;
        void (WebView::*then)(const ScriptDialog&, DialogAnswer) = nullptr;
    };
    std::optional<LaterDialog> m_laterDialog;
    std::shared_ptr<Timer> m_later;
    // The page as last drawn: drawn while the page waits at its dialog and cannot draw.
    mutable std::shared_ptr<Image> m_lastDrawn;
    bool m_bounces = true;
};

} // namespace platform

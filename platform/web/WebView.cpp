#include "platform/web/WebView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/LogText.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// Pages are drawn from a snapshot; a view without a page draws nothing of its own.
void drawPage(const View& view, Canvas& canvas) {
    auto page = static_cast<const WebView&>(view).snapshot();
    if (!page.ok()) return;
    canvas.drawImage(*page.value(), Rect(0, 0, view.bounds().width(), view.bounds().height()));
}

} // namespace

std::shared_ptr<WebView> WebView::create(Rect frame) {
    static std::once_flag once;
    std::call_once(once, [] { ViewRenderer::registerDrawer<WebView>(drawPage); });
    return std::shared_ptr<WebView>(new WebView(frame));
}

namespace {
// The web views alive in the process, each with the page it may still be loading; the leftover
// check registered below names them. Main thread.
std::vector<WebView*>& liveViews() {
    static std::vector<WebView*> views;
    return views;
}
} // namespace

WebView::WebView(Rect frame) : View(frame) {
    [[maybe_unused]] static const bool checked = ProcessState::addLeftoverCheckForTesting([] {
        const size_t alive = liveViews().size();
        return alive ? std::to_string(alive) + " web view(s) alive" : std::string();
    });
    liveViews().push_back(this);
}

WebView::~WebView() {
    std::erase(liveViews(), this);
    if (m_later) m_later->invalidate();
    if (m_sightCheck) m_sightCheck->invalidate();
    // The page's dialog goes with the view; the engine, going next, dismisses it for the page.
    if (m_dialog) m_dialog->dismiss();
}

Result<std::shared_ptr<WebEngine>> WebView::engine() {
    if (m_engine) return m_engine;
    auto created = WebEngine::create(bounds().size);
    if (!created.ok()) return created.error();
    m_engine = created.value();
    wireEngine(*m_engine);
    showIfOnScreen();
    m_sightCheck = Timer::scheduled(kSightCheck, Repeats::Yes, std::weak_ptr<const void>(self<WebView>()),
                                    [this](Timer&) { checkSight(); });
    checkSight();
    for (const auto& script : m_userScripts)
        m_engine->addUserScript(script);
    // A request waiting for the toolkit goes first: the caller needs the page it asked for.
    if (m_waiting) {
        WebRequest waiting = std::move(*m_waiting);
        m_waiting.reset();
        m_engine->load(waiting);
    }
    return m_engine;
}

void WebView::wireEngine(WebEngine& engine) {
    // The engine lives inside this view, so its callbacks hold the view weakly and keep it alive
    // (a protector) while the delegate runs: a delegate may drop the view from inside a callback.
    std::weak_ptr<WebView> weak = self<WebView>();
    WebEngine::Callbacks callbacks;
    callbacks.didStart = [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webViewDidStartLoad(*self);
    };
    callbacks.didCommit = [weak] {
        if (auto self = weak.lock()) self->pageCommitted();
    };
    callbacks.loadingChanged = [weak](bool loading) {
        if (auto self = weak.lock()) self->loadingChanged(loading);
    };
    callbacks.didFinish = [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webViewDidFinishLoad(*self);
    };
    callbacks.didFail = [weak](const Error& error) {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr)
            delegate->webView_didFailLoadWithError(*self, error);
    };
    callbacks.shouldStart = [weak](const WebRequest& request, NavigationType type, bool byUser,
                                   std::shared_ptr<NavigationDecision> decision) {
        auto self = weak.lock();
        if (self && byUser) decision = self->passengersOwn(std::move(decision));
        auto delegate = self ? self->m_delegate.lock() : nullptr;
        if (!delegate) return decision->allow();
        delegate->webView_shouldStartLoadWithRequest_navigationType(*self, request, type,
                                                                    std::move(decision));
    };
    callbacks.shouldShowResponse = [weak](const WebResponse& response) {
        auto self = weak.lock();
        auto delegate = self ? self->m_delegate.lock() : nullptr;
        return !delegate || delegate->webView_shouldShowResponse(*self, response);
    };
    callbacks.scriptDialog = [weak](const ScriptDialog& dialog,
                                    std::function<void(const ScriptDialogAnswer&)> answer) {
        if (auto self = weak.lock()) return self->runScriptDialog(dialog, std::move(answer));
        answer({});
    };
    engine.setCallbacks(std::move(callbacks));
}

void WebView::loadRequest(const WebRequest& request) {
    if (!request.hasURL()) return;
    makeRoom();
    if (!m_engine && !WebEngine::isReadyForPage()) {
        // The toolkit starts (the first page of the process), or a web process is made ready, off
        // the road to the next frame.
        bool asked = m_waiting.has_value();
        m_waiting = request;
        if (!asked)
            WebEngine::startToolkitInBackground(
                [weak = std::weak_ptr<WebView>(self<WebView>())](const Result<void>& started) {
                    if (auto view = weak.lock()) view->toolkitStarted(started);
                });
        return pageLeft();
    }
    auto started = engine();
    if (!started.ok()) return failLoad(started.error());
    leavingPage();
    started.value()->load(request);
    pageLeft();
}

void WebView::toolkitStarted(const Result<void>& started) {
    if (!m_waiting) return; // loaded meanwhile by a call that needed the engine at once
    WebRequest request = std::move(*m_waiting);
    m_waiting.reset();
    if (!started.ok()) return failLoad(started.error());
    auto engine = this->engine();
    if (!engine.ok()) return failLoad(engine.error());
    engine.value()->load(request);
}

void WebView::failLoad(const Error& error) {
    auto protector = self<WebView>();
    if (auto delegate = m_delegate.lock()) delegate->webView_didFailLoadWithError(*this, error);
}

void WebView::addUserScript(std::string source) {
    if (m_engine) m_engine->addUserScript(source);
    m_userScripts.push_back(std::move(source));
}

void WebView::reload() {
    if (!m_engine) return;
    makeRoom();
    leavingPage();
    m_engine->reload();
    pageLeft();
}

void WebView::stopLoading() {
    m_waiting.reset();
    if (m_engine) m_engine->stopLoading();
}

bool WebView::canGoBack() const {
    return m_engine && m_engine->canGoBack();
}

bool WebView::canGoForward() const {
    return m_engine && m_engine->canGoForward();
}

void WebView::goBack() {
    if (!canGoBack()) return;
    makeRoom();
    leavingPage();
    m_engine->goBack();
    pageLeft();
}

void WebView::goForward() {
    if (!canGoForward()) return;
    makeRoom();
    leavingPage();
    m_engine->goForward();
    pageLeft();
}

bool WebView::isLoading() const {
    return m_waiting || (m_engine && m_engine->isLoading());
}

WebRequest WebView::request() const {
    if (m_waiting) return *m_waiting;
    WebRequest current;
    if (m_engine) current.url = m_engine->currentURL();
    return current;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    return evaluateJavaScript(script).valueOr("");
}

Result<std::string> WebView::evaluateJavaScript(const std::string& script, double timeout) {
    auto started = engine();
    if (!started.ok()) return started.error();
    return started.value()->evaluateJavaScript(script, timeout);
}

void WebView::boundsSizeDidChange() {
    View::boundsSizeDidChange();
    if (m_engine) m_engine->setSize(bounds().size);
}

void WebView::didMoveToWindow() {
    View::didMoveToWindow();
    if (!window()) m_lastDrawn.reset(); // drawn again from the page when shown again
    showIfOnScreen();
    checkSight();
}

void WebView::setHidden(bool hidden) {
    View::setHidden(hidden);
    if (hidden) m_lastDrawn.reset();
    showIfOnScreen();
    checkSight();
}

void WebView::checkSight() {
    if (!m_engine) return;
    const TimeInterval now = RunLoop::main().now();
    if (isOnScreen()) {
        m_shownOnce = true;
        m_outOfSightSince.reset();
        if (m_engine->isGivenBack()) {
            makeRoom();
            m_engine->bringBack();
        }
        return;
    }
    // A page under a screen pushed over its own keeps its process and stays as it was: the passenger
    // comes back to it by going back, where a page loaded anew would run its load's work again (an
    // alert, a gallery it opens) and lose what was typed and scrolled.
    if (isCoveredByScreen()) {
        m_outOfSightSince.reset();
        return;
    }
    // A page never shown (a hidden log-on page) keeps its process while it loads: that is its work,
    // but only within kNeverShownLoading of the load asked for, as a page may load itself for ever.
    // A page the passenger has left gives it back whatever it does.
    const bool firstWork =
        !m_shownOnce && m_engine->isLoading() && m_pageAskedAt && now - *m_pageAskedAt < kNeverShownLoading;
    if (!m_outOfSightSince || firstWork) m_outOfSightSince = now;
    if (m_engine->isGivenBack() || m_dialog || m_engine->isHeldByDialog()) return;
    if (now - *m_outOfSightSince >= kGiveBackAfter) m_engine->giveBack();
}

bool WebView::isLeft() const {
    return m_engine && m_shownOnce && !m_engine->isGivenBack() && !m_dialog && !m_engine->isHeldByDialog() &&
           !isOnScreen() && !isCoveredByScreen();
}

void WebView::makeRoom() {
    if ((m_engine && !m_engine->isGivenBack()) || WebEngine::isReadyForPage() ||
        !WebEngine::isToolkitStarted())
        return;
    // The page left longest ago goes first: the passenger is the least likely to come back to it.
    const TimeInterval now = RunLoop::main().now();
    auto leftAt = [now](const WebView* view) { return view->m_outOfSightSince.value_or(now); };
    WebView* left = nullptr;
    for (WebView* view : liveViews())
        if (view != this && view->isLeft() && (!left || leftAt(view) < leftAt(left))) left = view;
    if (left) left->m_engine->giveBack();
}

void WebView::showIfOnScreen() {
    if (m_engine && !isHidden() && window()) m_engine->show();
}

bool WebView::isCoveredByScreen() const {
    for (const View* v = this; v; v = v->superview().get())
        if (auto controller = v->viewController(); controller && controller->isCovered()) return true;
    return false;
}

bool WebView::isOnScreen() const {
    auto shownWindow = window();
    if (!shownWindow) return false;
    Rect shown = convertRect_toView(bounds(), shownWindow.get()).intersection(shownWindow->bounds());
    for (const View* v = this; v; v = v->superview().get()) {
        if (!v->isPresented()) return false;
        // A screen on its way out (popped, or covered by the next) is left behind by the passenger.
        if (auto screen = v->viewController();
            screen && screen->appearanceState() == AppearanceState::Disappearing)
            return false;
        if (v != this && v->clipsToBounds())
            shown = shown.intersection(v->convertRect_toView(v->bounds(), shownWindow.get()));
    }
    return !shown.isEmpty();
}

namespace {

const char* functionName(ScriptDialogKind kind) {
    switch (kind) {
    case ScriptDialogKind::Confirm:
        return "confirm";
    case ScriptDialogKind::Prompt:
        return "prompt";
    case ScriptDialogKind::Alert:
        break;
    }
    return "alert";
}

// Why the dialogs of a page the passenger leaves are turned away, as the log says it.
constexpr const char* kLeftPage = "of a page being left, answered at once as dismissed, as are its next ones";

// The most of a page's message a log line keeps, in UTF-16 units.
constexpr size_t kLoggedMessage = 60;

// A log line on a page's dialog: what the page asked, capped (a page may say anything at any
// length), `why`, and the page's address as a log line may carry it (LogText::address: no query,
// where the passenger's account rides along). The log keeps it on one line.
void logDialog(const ScriptDialog& dialog, const std::string& why, const std::string& address) {
    // Each UTF-16 unit takes at most three bytes: the cut needs no more of a message of any length.
    const std::string_view lead = std::string_view(dialog.message).substr(0, 3 * kLoggedMessage + 16);
    std::string message = Text::prefixUtf16(lead, kLoggedMessage);
    if (message.size() < dialog.message.size()) message += "…";
    Log::warn(std::string("WebView: ") + functionName(dialog.kind) + "(\"" + message + "\") " + why + ": " +
              LogText::address(address));
}

} // namespace

void WebView::leavingPage() {
    // A page that asks again right after its answers, or waits for an answer that comes later, would
    // cut the passenger's navigation short with its own (a page may load another after each answer)
    // or hold it back (its script never yields): the page goes with its web process instead, as a
    // page left does, its waiting dialog answered as its next ones would be.
    const bool asking = m_laterDialog || m_pageDialogs.askedRightAfter >= kDialogsRightAfter;
    if (m_laterDialog) {
        LaterDialog waiting = std::move(*m_laterDialog);
        m_laterDialog.reset();
        m_later->invalidate();
        turnAway(waiting.dialog, std::move(waiting.answer), kLeftPage,
                 waiting.then != &WebView::showScriptDialog || ++m_pageDialogs.turnedAway != 1);
    }
    if (asking) m_engine->endPage();
}

void WebView::pageLeft() {
    m_leaving = true;
    m_pageAskedAt = RunLoop::main().now();
}

std::shared_ptr<NavigationDecision> WebView::passengersOwn(std::shared_ptr<NavigationDecision> decision) {
    return NavigationDecision::create([weak = std::weak_ptr<WebView>(self<WebView>()), decision](bool allow) {
        if (auto self = weak.lock(); self && allow) self->pageLeft();
        if (allow)
            decision->allow();
        else
            decision->refuse();
    });
}

void WebView::pageCommitted() {
    // A page the passenger asked for starts afresh; one the page loaded itself goes on with its count.
    if (m_leaving) m_pageDialogs = {};
    m_leaving = false;
}

void WebView::loadingChanged(bool loading) {
    // The page asked for is not coming (refused, failed or stopped): the page shown stays.
    if (!loading) m_leaving = false;
}

void WebView::dialogAnswered() {
    m_pageDialogs.answered = RunLoop::main().now();
}

void WebView::turnAway(const ScriptDialog& dialog, DialogAnswer answer, const char* why, bool quiet) {
    if (!quiet) logDialog(dialog, why, request().url);
    answer({});
    dialogAnswered();
}

void WebView::turnAwayPaced(const ScriptDialog& dialog, DialogAnswer answer, const char* why) {
    // The first turned away says so, the next ones are answered without a word, and past
    // kTurnedAwayAtOnce of them only at a walking pace.
    PageDialogs& page = m_pageDialogs;
    ++page.turnedAway;
    if (page.turnedAway <= kTurnedAwayAtOnce || m_laterDialog)
        return turnAway(dialog, std::move(answer), why, page.turnedAway != 1);
    later(kTurnedAwayPace, dialog, std::move(answer), &WebView::dismissPaced);
}

void WebView::dismissPaced(const ScriptDialog&, DialogAnswer answer) {
    answer({});
    dialogAnswered();
}

void WebView::later(TimeInterval delay, ScriptDialog dialog, DialogAnswer answer,
                    void (WebView::*then)(const ScriptDialog&, DialogAnswer)) {
    m_laterDialog = LaterDialog{std::move(dialog), std::move(answer), then};
    m_later = Timer::scheduled(std::max(0.0, delay), Repeats::No, std::weak_ptr<const void>(self<WebView>()),
                               [this](Timer&) { laterCame(); });
}

void WebView::laterCame() {
    if (!m_laterDialog) return;
    LaterDialog waiting = std::move(*m_laterDialog);
    m_laterDialog.reset();
    (this->*waiting.then)(waiting.dialog, std::move(waiting.answer));
}

void WebView::runScriptDialog(const ScriptDialog& dialog, DialogAnswer answer) {
    PageDialogs& page = m_pageDialogs;
    const TimeInterval now = RunLoop::main().now();
    const bool rightAfter = page.answered && now - *page.answered <= kAskedRightAfter;
    if (rightAfter) ++page.askedRightAfter;
    if (m_leaving) return turnAwayPaced(dialog, std::move(answer), kLeftPage);
    if (page.askedRightAfter >= kDialogsRightAfter)
        return turnAwayPaced(dialog, std::move(answer),
                             "asked again right after each answer, answered at once as dismissed, as are "
                             "its next ones until the passenger opens another page");
    // Shown a moment after the answer before it, not at once: the passenger's tap on the way out,
    // which comes after the answer, finds the way open.
    if (rightAfter && !m_laterDialog)
        return later(*page.answered + kAskedRightAfter - now, dialog, std::move(answer),
                     &WebView::showScriptDialog);
    showScriptDialog(dialog, std::move(answer));
}

void WebView::showScriptDialog(const ScriptDialog& dialog, DialogAnswer answer) {
    // Nobody could answer it: a view out of sight, or, the page's script standing still while one
    // shows or waits to show, a second dialog.
    if (!isOnScreen())
        return turnAway(dialog, std::move(answer), "of a page not on screen, answered at once as dismissed",
                        false);
    if (m_dialog || m_laterDialog)
        return turnAway(dialog, std::move(answer), "while another shows, answered at once as dismissed",
                        false);
    auto alert = Alert::create("", dialog.message);
    std::weak_ptr<WebView> weak = self<WebView>();
    std::weak_ptr<Alert> weakAlert = alert;
    // Each button answers the page and lets the view forget the alert.
    auto reply = [weak, answer](bool confirmed, std::string text) {
        auto self = weak.lock();
        if (self) self->m_dialog.reset();
        answer({confirmed, std::move(text)});
        if (self) self->dialogAnswered();
    };
    if (dialog.kind != ScriptDialogKind::Alert)
        alert->addButton("取消", AlertActionStyle::Cancel, [reply] { reply(false, {}); });
    if (dialog.kind == ScriptDialogKind::Prompt) alert->addTextField(dialog.defaultText);
    alert->addButton("确定", AlertActionStyle::Default, [reply, weakAlert] {
        auto shown = weakAlert.lock();
        auto field = shown ? shown->textField() : nullptr;
        reply(true, field ? field->text() : std::string());
    });
    m_dialog = alert;
    alert->show(window());
}

Result<std::shared_ptr<Image>> WebView::snapshot() const {
    if (!m_engine) return Error{"WebView", 1, "WebView: no page loaded"};
    if (m_engine->isGivenBack()) {
        // Drawn, so maybe on screen again before the next look: the page comes back then.
        RunLoop::main().post([weak = std::weak_ptr<const WebView>(self<WebView>())] {
            if (auto view = std::const_pointer_cast<WebView>(weak.lock())) view->checkSight();
        });
        return Error{"WebView", 2, "WebView: the page comes back when shown"};
    }
    // NOTE: a page stopped at its dialog cannot draw: the engine answers at once meanwhile, instead
    // of holding every rendering of the screen for a time-out, and the page is drawn as it was.
    auto shot = m_engine->snapshot();
    if (shot.ok())
        m_lastDrawn = shot.value();
    else if (m_lastDrawn && m_engine->isHeldByDialog())
        return m_lastDrawn;
    return shot;
}

bool WebView::isHeldByDialog() const {
    return m_engine && m_engine->isHeldByDialog();
}

std::string WebView::inspectionLine() const {
    std::string url = request().url;
    return url.empty() ? View::inspectionLine() : "WebView " + url;
}

} // namespace platform

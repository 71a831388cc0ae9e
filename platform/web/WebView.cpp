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
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngine.h"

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
size_t g_liveViews = 0;
} // namespace

WebView::WebView(Rect frame) : View(frame) {
    [[maybe_unused]] static const bool checked = ProcessState::addLeftoverCheckForTesting(
        [] { return g_liveViews ? std::to_string(g_liveViews) + " web view(s) alive" : std::string(); });
    ++g_liveViews;
}

WebView::~WebView() {
    --g_liveViews;
    if (m_pace) m_pace->invalidate();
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
    callbacks.didFinish = [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr) delegate->webViewDidFinishLoad(*self);
    };
    callbacks.didFail = [weak](const Error& error) {
        auto self = weak.lock();
        if (auto delegate = self ? self->m_delegate.lock() : nullptr)
            delegate->webView_didFailLoadWithError(*self, error);
    };
    callbacks.shouldStart = [weak](const WebRequest& request, NavigationType type,
                                   std::shared_ptr<NavigationDecision> decision) {
        auto self = weak.lock();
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
        return;
    }
    auto started = engine();
    if (!started.ok()) return failLoad(started.error());
    started.value()->load(request);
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
    if (m_engine) m_engine->reload();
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
    if (m_engine) m_engine->goBack();
}

void WebView::goForward() {
    if (m_engine) m_engine->goForward();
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
        if (m_engine->isGivenBack()) m_engine->bringBack();
        return;
    }
    // A page never shown (a hidden log-on page) keeps its process while it loads: that is its work.
    // A page the passenger has left gives it back whatever it does.
    if (!m_outOfSightSince || (!m_shownOnce && m_engine->isLoading())) m_outOfSightSince = now;
    if (m_engine->isGivenBack() || m_dialog || m_engine->isHeldByDialog()) return;
    if (now - *m_outOfSightSince >= kGiveBackAfter) m_engine->giveBack();
}

void WebView::showIfOnScreen() {
    if (m_engine && !isHidden() && window()) m_engine->show();
}

bool WebView::isOnScreen() const {
    auto shownWindow = window();
    if (!shownWindow) return false;
    Rect shown = convertRect_toView(bounds(), shownWindow.get()).intersection(shownWindow->bounds());
    for (const View* v = this; v; v = v->superview().get()) {
        if (!v->isPresented()) return false;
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

void WebView::pageCommitted() {
    m_pageDialogs = {};
}

void WebView::dialogAnswered() {
    m_pageDialogs.answered = RunLoop::main().now();
}

void WebView::turnAway(const ScriptDialog& dialog, DialogAnswer answer, const char* why, bool quiet) {
    if (!quiet) logDialog(dialog, why, request().url);
    answer({});
    dialogAnswered();
}

void WebView::runScriptDialog(const ScriptDialog& dialog, DialogAnswer answer) {
    PageDialogs& page = m_pageDialogs;
    const TimeInterval now = RunLoop::main().now();
    if (page.answered && now - *page.answered <= kAskedRightAfter) ++page.askedRightAfter;
    if (page.askedRightAfter >= kDialogsRightAfter) {
        // The page asks one question after another: the first turned away says so, the next ones
        // are answered without a word, and past kTurnedAwayAtOnce of them only at a walking pace.
        ++page.turnedAway;
        const bool first = page.turnedAway == 1;
        if (page.turnedAway <= kTurnedAwayAtOnce || m_pacedAnswer)
            return turnAway(dialog, std::move(answer),
                            "asked again right after each answer, answered at once as dismissed, as are its "
                            "next ones until a page loads anew",
                            !first);
        m_pacedAnswer = std::move(answer);
        m_pace = Timer::scheduled(kTurnedAwayPace, Repeats::No, std::weak_ptr<const void>(self<WebView>()),
                                  [this](Timer&) {
                                      auto paced = std::move(m_pacedAnswer);
                                      m_pacedAnswer = nullptr;
                                      paced({});
                                      dialogAnswered();
                                  });
        return;
    }
    // Nobody could answer it: a view out of sight, or, the page's script standing still while one
    // shows, a second dialog.
    if (!isOnScreen())
        return turnAway(dialog, std::move(answer), "of a page not on screen, answered at once as dismissed",
                        false);
    if (m_dialog)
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

std::string WebView::inspectionLine() const {
    std::string url = request().url;
    return url.empty() ? View::inspectionLine() : "WebView " + url;
}

} // namespace platform

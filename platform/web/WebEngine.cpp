#include "platform/web/WebEngine.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebEngineError.h"
#include "platform/web/WebModule.h"

#include <cairo.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

Error engineError(int code, const std::string& description) {
    return Error{"WebEngine", code, description};
}

Error heldByDialog(const char* what) {
    return engineError(WebEngineError::kHeldByDialog,
                       std::string("WebEngine: no answer to ") + what + " while a page waits for its dialog");
}

// Runs the main loop until the call started by `start` completes or `timeout` real seconds pass.
// A page waiting at its dialog answers nothing until the passenger answers it (`held`): then the
// call fails at once (cancelled), and a dialog that opens meanwhile ends the wait. A call that
// times out leaves the page `stalled` (a script that never yields): the call is kept, and later
// calls fail at once instead of waiting out their time again, until its answer comes after all
// (or the page loads anew, see WebEngine).
template <typename T>
Result<T> waitFor(const char* what, double timeout, const std::function<bool()>& held,
                  const std::shared_ptr<bool>& stalled,
                  const std::function<WebBackendView::Cancel(std::function<void(Result<T>)>)>& start) {
    assert(RunLoop::isMainThread());
    if (held()) return heldByDialog(what);
    if (*stalled)
        return engineError(WebEngineError::kNoAnswer, std::string("WebEngine: no answer to ") + what +
                                                          ": the page has not answered yet");
    auto result = std::make_shared<std::optional<Result<T>>>();
    auto cancel = start([result, page = std::weak_ptr<bool>(stalled)](Result<T> answer) {
        *result = std::move(answer);
        if (auto flag = page.lock()) *flag = false;
    });
    RunLoop::main().runUntil([&] { return result->has_value() || held(); }, timeout);
    if (*result) return std::move(**result);
    if (held()) {
        cancel();
        return heldByDialog(what);
    }
    *stalled = true;
    return engineError(WebEngineError::kNoAnswer,
                       std::string("WebEngine: no answer to ") + what + " within " +
                           std::to_string(static_cast<int>(std::ceil(timeout))) + " s");
}

// Counts a synchronous call while it waits.
class Waiting {
public:
    explicit Waiting(int& waits) : m_waits(waits) { ++m_waits; }
    ~Waiting() { --m_waits; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    int& m_waits;
};

int pixels(double points) {
    return std::max(1, static_cast<int>(std::lround(points)));
}

} // namespace

namespace {

std::optional<Result<void>>& toolkitAnswer() {
    static std::optional<Result<void>> answer;
    return answer;
}

// The engines alive, each holding its page's web process. Main thread; still there at exit.
std::vector<WebEngine*>& liveEngines() {
    static NoDestructor<std::vector<WebEngine*>> engines;
    return *engines;
}

// A bind held back by a test: the answers waiting for the release.
struct HeldBind {
    bool held = false;
    std::vector<std::function<void()>> answers;
};

HeldBind& heldBind() {
    static HeldBind held;
    return held;
}

void answerBind(const std::function<void(const Result<void>&)>& done, const Result<void>& started) {
    if (heldBind().held) {
        heldBind().answers.push_back([done, started] { done(started); });
        return;
    }
    done(started);
}

} // namespace

Result<void> WebEngine::ensureToolkit() {
    assert(RunLoop::isMainThread());
    auto& answer = toolkitAnswer();
    if (answer) return *answer;
    RunLoop::main(); // the toolkit runs on the loop's main context
    auto backend = WebModule::backend();
    answer = backend.ok() ? backend.value()->startToolkit() : Result<void>(backend.error());
    // NOTE: registered after the statics the ending reads (the loop, the module, the answer), so it
    // runs before they go.
    if (answer->ok()) std::atexit([] { endAllProcesses(); });
    return *answer;
}

void WebEngine::endAllProcesses() {
    const auto& answer = toolkitAnswer();
    if (!RunLoop::isMainThread() || !answer || !answer->ok()) return;
    for (WebEngine* engine : liveEngines())
        engine->endPage();
    WebModule::backend().value()->endKeptProcesses();
}

bool WebEngine::isToolkitStarted() {
    return toolkitAnswer().has_value() && !heldBind().held;
}

bool WebEngine::isProcessKeptForTesting() {
    return isToolkitStarted() && toolkitAnswer()->ok() && WebModule::backend().value()->processKept();
}

bool WebEngine::isReadyForPage() {
    return isToolkitStarted() && toolkitAnswer()->ok() && WebModule::backend().value()->viewsPrepared();
}

void WebEngine::startToolkitInBackground(std::function<void(const Result<void>&)> done) {
    assert(RunLoop::isMainThread());
    if (auto& answer = toolkitAnswer();
        answer && (!answer->ok() || WebModule::backend().value()->viewsPrepared()))
        return answerBind(done, *answer);
    // Pending until the answer, so that waiting for idle waits for the whole bind.
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    WebModule::loadInBackground([done = std::move(done), pending] {
        // GTK starts in a turn of its own, after whatever the loop had queued meanwhile; WebKit's
        // shared context and hidden view are made in the next, and the caller's view in a turn after
        // the hidden view's web process has started: shorter holds of the main thread instead of one,
        // with input between them, and a first page that needs no process started for it.
        RunLoop::main().post([done, pending] {
            Result<void> started = ensureToolkit();
            RunLoop::main().post([done, pending, started] {
                auto answer = [done, pending, started] {
                    RunLoop::main().post([done, pending, started] {
                        *pending = {};
                        answerBind(done, started);
                    });
                };
                if (!started.ok()) return answer();
                WebModule::backend().value()->prepareViews(answer);
            });
        });
    });
}

void WebEngine::holdBindForTesting(bool held) {
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting([] { heldBind() = HeldBind(); });
    heldBind().held = held;
    if (held) return;
    auto answers = std::move(heldBind().answers);
    heldBind().answers.clear();
    for (auto& answer : answers)
        answer();
}

Result<std::shared_ptr<WebEngine>> WebEngine::create(Size size) {
    auto toolkit = ensureToolkit();
    if (!toolkit.ok()) return toolkit.error();
    std::shared_ptr<WebEngine> engine(new WebEngine());
    engine->m_size = size;
    const int scale = std::max(1, static_cast<int>(std::lround(Screen::main().scale())));
    engine->m_view =
        WebModule::backend().value()->createView(pixels(size.width), pixels(size.height), scale, *engine);
    liveEngines().push_back(engine.get());
    return engine;
}

WebEngine::~WebEngine() {
    std::erase(liveEngines(), this);
}

void WebEngine::backendLoadStarted() {
    *m_stalled = false; // the page runs
    auto protector = shared_from_this();
    m_loadFailed = false;
    auto callback = m_callbacks.didStart;
    if (callback) callback();
}

void WebEngine::backendLoadCommitted() {
    *m_stalled = false; // the page runs
    auto protector = shared_from_this();
    auto callback = m_callbacks.didCommit;
    if (callback) callback();
}

void WebEngine::backendLoadFinished() {
    *m_stalled = false; // the page runs
    auto protector = shared_from_this();
    bool failed = m_loadFailed;
    m_loadFailed = false;
    auto callback = m_callbacks.didFinish;
    if (!failed && callback) callback();
}

void WebEngine::backendLoadingChanged(bool loading) {
    auto protector = shared_from_this();
    m_loading = loading;
    recount();
    auto callback = m_callbacks.loadingChanged;
    if (callback) callback(loading);
}

void WebEngine::recount() {
    const bool counted = m_loading && m_openDialogs == 0;
    if (counted == m_loadCount.has_value()) return;
    if (counted)
        m_loadCount = PendingWork::begin();
    else
        m_loadCount.reset();
}

void WebEngine::backendLoadFailed(const Error& error) {
    auto protector = shared_from_this();
    m_loadFailed = true;
    auto callback = m_callbacks.didFail;
    if (callback) callback(error);
}

void WebEngine::backendDecideNavigation(const WebRequest& request, NavigationType type, bool byUser,
                                        std::function<void(bool)> answer) {
    auto protector = shared_from_this();
    auto callback = m_callbacks.shouldStart;
    if (!callback) return answer(true);
    // Answering after the engine has gone refuses.
    auto handle = NavigationDecision::create([weak = weak_from_this(), answer = std::move(answer)](
                                                 bool allow) { answer(allow && !weak.expired()); });
    callback(request, type, byUser, std::move(handle));
}

bool WebEngine::backendShouldShowResponse(const WebResponse& response) {
    auto protector = shared_from_this();
    auto callback = m_callbacks.shouldShowResponse;
    return !callback || callback(response);
}

void WebEngine::backendScriptDialog(const ScriptDialog& dialog,
                                    std::function<void(const ScriptDialogAnswer&)> answer) {
    auto protector = shared_from_this();
    auto callback = m_callbacks.scriptDialog;
    if (!callback) return answer({});
    // The dialog holds the page from here until its first answer, or until every copy of the answer
    // has been dropped (which dismisses it).
    class Open {
    public:
        Open(std::weak_ptr<WebEngine> engine, std::function<void(const ScriptDialogAnswer&)> answer)
            : m_engine(std::move(engine)), m_answer(std::move(answer)) {
            if (auto engine = m_engine.lock()) engine->opened(+1);
        }
        ~Open() { close(); }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        void give(const ScriptDialogAnswer& given) {
            if (!m_answer) return;
            auto answer = std::move(m_answer);
            m_answer = nullptr;
            close();
            answer(given);
        }

    private:
        void close() {
            if (auto engine = std::exchange(m_engine, {}).lock()) engine->opened(-1);
        }
        std::weak_ptr<WebEngine> m_engine;
        std::function<void(const ScriptDialogAnswer&)> m_answer;
    };
    auto open = std::make_shared<Open>(weak_from_this(), std::move(answer));
    callback(dialog, [open](const ScriptDialogAnswer& given) { open->give(given); });
}

void WebEngine::opened(int dialogs) {
    m_openDialogs += dialogs;
    assert(m_openDialogs >= 0);
    recount();
}

void WebEngine::load(const WebRequest& request) {
    if (request.hasURL()) m_view->load(request.url);
}

void WebEngine::reload() {
    m_view->reload();
}

void WebEngine::stopLoading() {
    m_view->stopLoading();
}

bool WebEngine::canGoBack() const {
    return m_view->canGoBack();
}

bool WebEngine::canGoForward() const {
    return m_view->canGoForward();
}

void WebEngine::goBack() {
    m_view->goBack();
}

void WebEngine::goForward() {
    m_view->goForward();
}

bool WebEngine::isLoading() const {
    return m_view->isLoading();
}

std::string WebEngine::currentURL() const {
    return m_view->currentURL();
}

void WebEngine::addUserScript(const std::string& source) {
    m_view->addUserScript(source);
}

void WebEngine::setSize(Size size) {
    m_size = size;
    m_view->setSize(pixels(size.width), pixels(size.height));
}

void WebEngine::show() {
    m_view->show();
}

void WebEngine::giveBack() {
    // A script or snapshot waited for in a nested loop keeps the page it asked.
    if (m_waits > 0) return;
    m_view->giveBack();
    *m_stalled = false; // the page comes back in a process of its own
}

void WebEngine::bringBack() {
    m_view->bringBack();
}

bool WebEngine::isGivenBack() const {
    return m_view->isGivenBack();
}

void WebEngine::endPage() {
    m_view->endPage();
}

Result<std::string> WebEngine::evaluateJavaScript(const std::string& script, double timeout) {
    auto protector = shared_from_this();
    Waiting waiting(m_waits);
    return waitFor<std::string>(
        "a script", timeout, [this] { return isHeldByDialog(); }, m_stalled,
        [&](auto done) { return m_view->evaluateJavaScript(script, std::move(done)); });
}

Result<std::shared_ptr<Image>> WebEngine::snapshot(double timeout) {
    auto protector = shared_from_this();
    Waiting waiting(m_waits);
    auto surface = waitFor<WebBackendView::Surface>(
        "a snapshot", timeout, [this] { return isHeldByDialog(); }, m_stalled,
        [&](auto done) { return m_view->snapshot(std::move(done)); });
    if (!surface.ok()) return surface.error();
    // The surface holds device pixels: the image keeps the page's size in points.
    const double scale =
        double(cairo_image_surface_get_width(surface.value().get())) / double(pixels(m_size.width));
    std::shared_ptr<Image> image = Image::fromSurface(surface.value().get(), std::max(1.0, scale));
    if (!image) return engineError(WebEngineError::kNoSnapshot, "WebEngine: snapshot could not be read");
    return image;
}

} // namespace platform

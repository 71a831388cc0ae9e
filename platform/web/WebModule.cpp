#include "platform/web/WebModule.h"

#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebEngineError.h"

#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#ifndef VELTROX_WEB_MODULE_PATH
#error "VELTROX_WEB_MODULE_PATH must name the built web module"
#endif

namespace platform {

namespace {

// NOTE: GCC 12's LeakSanitizer crashes while scanning the thread-local storage of libraries that came
// with dlopen once WebKit's threads run. A sanitizer build that did not map the module at start
// (see veltrox_maps_web_module_at_start in platform/CMakeLists.txt) runs its leak check now, before
// the first web view, instead of at exit: every leak made so far is still reported.
#if defined(__SANITIZE_ADDRESS__)
bool isMapped(const std::string& file) {
    void* mapped = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (mapped) dlclose(mapped);
    return mapped != nullptr;
}
#endif

void checkLeaksBeforeMapping([[maybe_unused]] const std::string& file) {
#if defined(__SANITIZE_ADDRESS__)
    if (isMapped(file)) return; // mapped at start: the check at exit is safe
    __lsan_do_leak_check();
#endif
}

// Whether a load must happen on the calling thread: a sanitizer build that did not map the module at
// start checks for leaks first, which takes seconds in a large test program; on the calling thread
// that time stays out of whatever the caller then waits for, as it always did.
bool loadsOnTheSpot([[maybe_unused]] const std::string& file) {
#if defined(__SANITIZE_ADDRESS__)
    return !isMapped(file);
#else
    return false;
#endif
}

} // namespace

Result<WebBackend*> WebModule::load(const std::string& file) {
    checkLeaksBeforeMapping(file);
    // RTLD_NODELETE: GTK and WebKit cannot be unloaded once started.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        return Error{"WebEngine", WebEngineError::kNoModule,
                     "WebEngine: cannot load the web module " + file + ": " + (reason ? reason : "")};
    }
    auto entry = reinterpret_cast<WebBackendEntryPoint>(dlsym(handle, kWebBackendEntryPoint));
    WebBackend* backend = entry ? entry() : nullptr;
    if (!backend)
        return Error{"WebEngine", WebEngineError::kNoModule, "WebEngine: " + file + " is not a web module"};
    return backend;
}

std::string WebModule::path() {
    const char* configured = std::getenv("VELTROX_WEB_MODULE");
    return configured && *configured ? configured : VELTROX_WEB_MODULE_PATH;
}

namespace {

// The one load of the module, kept by the main thread.
struct ModuleLoad {
    std::optional<Result<WebBackend*>> result;
    std::optional<std::shared_future<Result<WebBackend*>>> running; // begun by loadInBackground
    std::vector<std::function<void()>> waiting;                     // to run once it has ended
};

ModuleLoad& moduleLoad() {
    static ModuleLoad* const state = new ModuleLoad(); // never torn down: the thread may outlive main
    // NOTE: a test's reset drops the loop's posted tasks, the load's answer among them when it came
    // before the reset; what waited for that answer (a web view's bind, counted as pending work)
    // would then wait for ever, and every later test would find work pending. It goes with the test
    // that asked for it; the load itself is kept.
    [[maybe_unused]] static const bool registered = ProcessState::addResetForTesting([] {
        auto waiting = std::move(state->waiting);
        state->waiting.clear();
    });
    return *state;
}

} // namespace

Result<WebBackend*> WebModule::backend() {
    ModuleLoad& state = moduleLoad();
    if (!state.result) state.result = state.running ? state.running->get() : load(path());
    return *state.result;
}

bool WebModule::isLoaded() {
    ModuleLoad& state = moduleLoad();
    if (!state.result && state.running &&
        state.running->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        state.result = state.running->get();
    return state.result.has_value();
}

void WebModule::loadInBackground(std::function<void()> done) {
    // Ended already (also when the answer was posted and the loop dropped it: tests reset it).
    if (isLoaded()) {
        if (done) done();
        return;
    }
    ModuleLoad& state = moduleLoad();
    if (!state.running && loadsOnTheSpot(path())) {
        // The result (a failure too) is kept in the load state; the waiters read it from backend().
        (void)backend();
        if (done) done();
        return;
    }
    if (done) state.waiting.push_back(std::move(done));
    if (state.running) return;
    auto task =
        std::make_shared<std::packaged_task<Result<WebBackend*>()>>([file = path()] { return load(file); });
    state.running = task->get_future().share();
    // Pending until the answer is posted, so that waiting for idle waits for it.
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    BackgroundThreads::start("WebModule", [task, pending] {
        (*task)();
        RunLoop::main().post([] {
            ModuleLoad& loaded = moduleLoad();
            if (!loaded.result) loaded.result = loaded.running->get();
            auto waiting = std::move(loaded.waiting);
            loaded.waiting.clear();
            for (auto& callback : waiting)
                callback();
        });
        *pending = {};
    });
}

} // namespace platform

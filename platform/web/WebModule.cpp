#include "platform/web/WebModule.h"

#include "platform/web/WebBackend.h"

#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <optional>

#ifndef VELTROX_WEB_MODULE_PATH
#error "VELTROX_WEB_MODULE_PATH must name the built web module"
#endif

namespace platform {

namespace {

// NOTE: GCC 12's LeakSanitizer crashes while scanning the thread-local storage of libraries that came
// with dlopen once WebKit's threads run. A sanitizer build that did not map the module at start
// (see veltrox_maps_web_module_at_start in platform/CMakeLists.txt) runs its leak check now, before
// the first web view, instead of at exit: every leak made so far is still reported.
void checkLeaksBeforeMapping([[maybe_unused]] const std::string& file) {
#if defined(__SANITIZE_ADDRESS__)
    if (void* mapped = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        dlclose(mapped); // mapped at start: the check at exit is safe
        return;
    }
    __lsan_do_leak_check();
#endif
}

} // namespace

Result<WebBackend*> WebModule::load(const std::string& file) {
    checkLeaksBeforeMapping(file);
    // RTLD_NODELETE: GTK and WebKit cannot be unloaded once started.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        return Error{"WebEngine", 5,
                     "WebEngine: cannot load the web module " + file + ": " + (reason ? reason : "")};
    }
    auto entry = reinterpret_cast<WebBackendEntryPoint>(dlsym(handle, kWebBackendEntryPoint));
    WebBackend* backend = entry ? entry() : nullptr;
    if (!backend) return Error{"WebEngine", 5, "WebEngine: " + file + " is not a web module"};
    return backend;
}

std::string WebModule::path() {
    const char* configured = std::getenv("VELTROX_WEB_MODULE");
    return configured && *configured ? configured : VELTROX_WEB_MODULE_PATH;
}

Result<WebBackend*> WebModule::backend() {
    static std::optional<Result<WebBackend*>> loaded;
    if (!loaded) loaded = load(path());
    return *loaded;
}

} // namespace platform

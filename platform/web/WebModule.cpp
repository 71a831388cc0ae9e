#include "platform/web/WebModule.h"

#include "platform/web/WebBackend.h"

#include <dlfcn.h>

#include <cstdlib>
#include <optional>

#ifndef VELTROX_WEB_MODULE_PATH
#error "VELTROX_WEB_MODULE_PATH must name the built web module"
#endif

namespace platform {

Result<WebBackend*> WebModule::load(const std::string& file) {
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

// Loads the web engine's toolkit module (GTK and WebKitGTK, see WebBackend.h) on first use.
//
// The module is looked for at $VELTROX_WEB_MODULE when that is set, else where the build put it.
// It is loaded once per process and never unloaded; a failure is remembered and given again.
// Main thread only. NOTE: in sanitizer builds the programs made to show pages map the module at start;
// any other program runs its leak check just before loading it (platform/CMakeLists.txt).
#pragma once

#include "platform/foundation/Error.h"

#include <string>

namespace platform {

class WebBackend;

class WebModule {
public:
    // The loaded module's backend, or why it could not be loaded.
    static Result<WebBackend*> backend();
    // Where the module is looked for.
    static std::string path();
    // Loads the module at `file` (again: the loader counts references, nothing is mapped twice).
    static Result<WebBackend*> load(const std::string& file);
};

} // namespace platform

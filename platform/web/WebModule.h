// Loads the web engine's toolkit module (GTK and WebKitGTK, see WebBackend.h) on first use.
//
// The module is looked for at $VELTROX_WEB_MODULE when that is set, else where the build put it.
// It is loaded once per process and never unloaded; a failure is remembered and given again.
// Main thread only. NOTE: in sanitizer builds the programs made to show pages map the module at start;
// any other program runs its leak check just before loading it (platform/CMakeLists.txt).
#pragma once

#include "platform/foundation/Error.h"

#include <functional>
#include <string>

namespace platform {

class WebBackend;

class WebModule {
public:
    // The loaded module's backend, or why it could not be loaded. Waits for a load begun by
    // loadInBackground().
    static Result<WebBackend*> backend();
    // Begins loading the module on a thread of its own (mapping WebKit and the libraries it pulls
    // in takes a few hundred milliseconds) and runs `done` on the main thread once it is loaded or
    // has failed; at once when that is already known. Later calls share the one load.
    static void loadInBackground(std::function<void()> done);
    // Whether the module's load has ended (loaded or failed), so that backend() will not wait.
    static bool isLoaded();
    // Where the module is looked for.
    static std::string path();
    // Loads the module at `file` (again: the loader counts references, nothing is mapped twice).
    static Result<WebBackend*> load(const std::string& file);
};

} // namespace platform

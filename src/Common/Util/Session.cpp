#include "Common/Util/Session.h"

#include "Common/Util/DefaultsKeys.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteBatch.h"

namespace veltrox {

bool Session::isLoggedOn() {
    return !account().empty();
}

std::string Session::account() {
    return platform::UserDefaults::standard().stringForKey(DefaultsKey::account).value_or("");
}

void Defaults::store(std::shared_ptr<platform::UserDefaults> defaults) {
    // Within a batch (the start-up) the file is written once, with every change made by then. The
    // held write keeps its own handle: the caller's may be gone when the batch ends.
    const std::string name = "Defaults " + defaults->path();
    platform::WriteBatch::write(name, [defaults = std::move(defaults)] {
        if (auto stored = defaults->synchronize(); !stored.ok())
            platform::Log::error("Defaults: cannot store the user defaults: " + stored.error().description);
    });
}

void Defaults::store() {
    // The standard defaults live as long as the process: the handle owns nothing.
    store(std::shared_ptr<platform::UserDefaults>(std::shared_ptr<void>(),
                                                  &platform::UserDefaults::standard()));
}

} // namespace veltrox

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

void Defaults::store(platform::UserDefaults& defaults) {
    // Within a batch (the start-up) the file is written once, with every change made by then.
    platform::WriteBatch::write("Defaults " + defaults.path(), [&defaults] {
        if (auto stored = defaults.synchronize(); !stored.ok())
            platform::Log::error("Defaults: cannot store the user defaults: " + stored.error().description);
    });
}

void Defaults::store() {
    store(platform::UserDefaults::standard());
}

} // namespace veltrox

// The user's session as the user defaults keep it: a user is logged on while the stored account
// (DefaultsKey::account) is non-empty. UserService stores a session at log-on; log-off and a forced
// re-login empty it. Main thread.
//
//     if (Session::isLoggedOn()) upload(Session::account());
//     Defaults::store();   // after changing the defaults: writes them, logging a failure
#pragma once

#include "platform/foundation/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

struct Session {
    Session() = delete;

    // Whether a user is logged on: the stored account is non-empty.
    static bool isLoggedOn();
    // The stored account; the empty text when no one is logged on.
    static std::string account();
};

struct Defaults {
    Defaults() = delete;

    // Writes the defaults to disk; inside a platform::WriteBatch (the start-up), once at its end
    // (for the start-up, on the write queue), holding `defaults` until then; behind a queued write
    // of the same defaults, on the queue. A failure is logged and otherwise ignored: the values
    // stay in memory for this run, and the next store() writes them again.
    static void store(std::shared_ptr<platform::UserDefaults> defaults);
    // The same for the standard defaults.
    static void store();
};

} // namespace veltrox

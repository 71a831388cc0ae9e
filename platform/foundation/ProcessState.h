// The process-wide objects' way back to a fresh start, for tests. Each object that keeps state for
// the whole process (the shared application, the screen, the storyboard registry, the named-image
// cache, the app's shared banner...) registers, on first use, its resetForTesting(); the test
// environment (tests/support/TestEnvironment) runs them all at set-up and tear-down, together with
// the foundation's own (run loop, notification centre, simulated device, user defaults), so that
// no test sees what another left behind and no fixture resets globals itself.
//
//     Keyboard& Keyboard::shared() {
//         static NoDestructor<Keyboard> keyboard;
//         [[maybe_unused]] static const bool registered =
//             ProcessState::addResetForTesting([] { Keyboard::shared().resetForTesting(); });
//         return *keyboard;
//     }
//
// An object a test must not leave behind (a web view, which would keep loading into the next test)
// registers a check the same way; the test environment's end check runs them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ProcessState {
public:
    ProcessState() = delete;
    // Adds a reset; resets run in the order added. Thread-safe. Returns true, so that a
    // function-local static can register once:
    //     [[maybe_unused]] static const bool registered =
    //     ProcessState::addResetForTesting(&Foo::resetForTesting);
    static bool addResetForTesting(std::function<void()> reset);
    // Runs every reset added so far. Main thread.
    static void resetForTesting();
    // Adds a check of what a test must not leave behind: it answers what is left ("2 web view(s)
    // alive"), or an empty text. Thread-safe; returns true, as addResetForTesting does.
    static bool addLeftoverCheckForTesting(std::function<std::string()> check);
    // What the checks added so far find left, one text each. Main thread.
    static std::vector<std::string> leftoversForTesting();
};

} // namespace platform

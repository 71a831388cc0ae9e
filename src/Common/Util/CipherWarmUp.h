// OpenSSL's first use in a process, taken off the main thread. The first request envelope pays for
// the library's start (its configuration, the default provider, the random generator), the legacy
// provider and its DES-CBC, the key decoders and the RSA cipher: milliseconds each the first time
// and nothing after. begin() runs them on a queue of its own (with the server key the first
// requests use); requests made meanwhile wait for it instead of doing the same work on the main
// thread (ServiceRequest).
//
// States: not begun (nothing waits: a process without the app's start-up, such as a service test,
// builds its envelopes as it always did), running, done. Main thread, except what runs on queue().
// Running counts as pending work (PendingWork), so waiting until nothing is pending waits for it.
#pragma once

#include "platform/foundation/Forward.h"

#include <functional>
#include <string>

namespace veltrox {

class CipherWarmUp {
public:
    CipherWarmUp() = delete;
    // Starts the warm-up with the public key text (Base64 of a DER key) the first requests use,
    // unless it is running or done.
    static void begin(std::string publicKeyText);
    // Whether begin() has run and the warm-up has not yet finished.
    static bool isRunning();
    // Runs `work` once the warm-up has finished: in one turn of the main loop, in the order given;
    // at once when it is not running.
    static void whenDone(std::function<void()> work);
    // The queue the warm-up runs on (a test may hold it to see what waits for it).
    static platform::DispatchQueue& queue();
    // Back to "not begun", forgetting waiting work (tests: a fresh process).
    static void resetForTesting();
};

} // namespace veltrox

// The check every fixture that turns the main loop makes as its test ends: once the process-wide
// state is put back (the windows go, and the screens and views they held), the loop comes to rest
// within the real-time cap: no request, reply, bind or posted task pending. Work a test leaves in
// flight would otherwise arrive in the next test. The app's fixtures add that no web view is left
// alive (tests/apphelp/LeftIdle.h).
//
// A case's time limit (CASE_TIMEOUT in cmake/Veltrox.cmake) holds a wait of the test's own that ran
// out its cap and this check's wait after it, so a case that hangs is reported with what it left in
// flight instead of being cut short by the watchdog.
#pragma once

#include "tests/support/TestEnvironment.h"

namespace platform::test {

// Fails the running test (ADD_FAILURE) with what was left.
void expectLoopAtRest(TestEnvironment& env, double realTimeout = TestEnvironment::kRealTimeWait);

} // namespace platform::test

// The check every app fixture makes as its test ends: once the app's screens are gone (the
// process-wide state reset), the loop comes to rest within the real-time cap (no request, reply,
// bind or posted task pending) and no web view is left alive. Work a test leaves in flight would
// otherwise arrive in the next test, and a web view kept alive keeps loading into it.
#pragma once

#include "tests/support/TestEnvironment.h"

namespace veltrox::test {

// Fails the running test (ADD_FAILURE) with what was left.
void expectLeftIdle(platform::test::TestEnvironment& env);

} // namespace veltrox::test

// The check every app fixture makes as its test ends (AppHarness, ServiceRig, FeedbackRig, the
// re-login cases): the loop comes to rest (tests/support/LeftIdle.h) and no web view is left alive,
// as a web view kept alive keeps loading into the next test.
#pragma once

#include "tests/support/TestEnvironment.h"

namespace veltrox::test {

// Fails the running test (ADD_FAILURE) with what was left.
void expectLeftIdle(platform::test::TestEnvironment& env,
                    double realTimeout = platform::test::TestEnvironment::kRealTimeWait);

} // namespace veltrox::test

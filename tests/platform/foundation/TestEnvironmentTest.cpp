// Every test that holds a test environment ends with its end check, made by the environment's
// tear-down: a fixture gets it without asking, and one that made it itself does not get it twice.
#include "tests/support/TestEnvironment.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace platform::test {
namespace {

bool g_leaveOne = false;
[[maybe_unused]] const bool g_registered = ProcessState::addLeftoverCheckForTesting(
    [] { return g_leaveOne ? std::string("a planted leftover") : std::string(); });

TEST(TestEnvironmentEndCheck, TheTearDownReportsWhatATestLeft) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestEnvironment env;
            g_leaveOne = true;
        },
        "the test ended with a planted leftover");
    g_leaveOne = false;

    // Work in flight, found by a check the fixture made itself with a short cap; the tear-down
    // does not wait for it again.
    EXPECT_NONFATAL_FAILURE(
        {
            TestEnvironment env;
            PendingWork::Token token = PendingWork::begin();
            env.expectLeftIdle(0.05);
        },
        "the test ended with work in flight: 1 piece(s) of pending work");
}

} // namespace
} // namespace platform::test

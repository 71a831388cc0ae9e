// The per-case time limit of the test programs (tests/support/CaseWatchdog), which names the case
// that overran it: CTest runs a whole suite in one process and could only name the suite.
#include "tests/support/CaseWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace platform::test {
namespace {

const testing::TestInfo& thisCase() {
    return *testing::UnitTest::GetInstance()->current_test_info();
}

// Holds the calling thread until the watchdog ends the process (or a generous bound has passed).
void hang() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(CaseWatchdogDeathTest, AnOverrunningCaseEndsTheProgramUnderItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CaseWatchdog watchdog(0.05);
            watchdog.OnTestStart(thisCase());
            hang();
        },
        "CaseWatchdogDeathTest.AnOverrunningCaseEndsTheProgramUnderItsName did not finish within 0.05 s");
}

TEST(CaseWatchdogDeathTest, NothingIsLimitedAfterACaseEndsInTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CaseWatchdog watchdog(0.05);
            watchdog.OnTestStart(thisCase());
            watchdog.OnTestEnd(thisCase());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platform::test

/*
 * Checks that a capture collects log lines with their level in front, that quiet mode drops lines
 * for good, and that captures nest.
 */
#include "platform/foundation/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

TEST(Log, ACaptureSeesWarningsAndErrorsAndQuietDropsThem) {
    LogCapture log;
    Log::warn("Storyboard \"Main\": no scene \"nope\"");
    Log::error("SecurityDES: no cipher");
    // Quiet has to be switched off again, or the later warnings would be lost too.
    Log::setQuiet(true);
    Log::warn("dropped");
    Log::setQuiet(false);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"warning: Storyboard \"Main\": no scene \"nope\"",
                                                     "error: SecurityDES: no cipher"}));
    {
        LogCapture inner; // a nested capture takes the lines while it lives
        Log::warn("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    Log::warn("outer again");
    EXPECT_TRUE(log.contains("outer again"));
    // The inner capture kept its line to itself, even after it ended.
    EXPECT_FALSE(log.contains("inner"));
}

} // namespace
} // namespace platform::test

#include "platform/web/WebModule.h"
#include "platform/foundation/PendingWork.h"
#include "platform/web/WebBackend.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

TEST(WebModule, LoadsTheBuiltModuleOnceForTheProcess) {
    auto first = WebModule::backend();
    ASSERT_TRUE(first.ok()) << first.error().description;
    auto again = WebModule::load(WebModule::path());
    ASSERT_TRUE(again.ok()) << again.error().description;
    EXPECT_EQ(again.value(), first.value());
}

TEST(WebModule, AFileThatIsNoWebModuleGivesAnErrorNamingIt) {
    struct Case {
        std::string file;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"/nonexistent/libveltrox_webkit.so",
         "WebEngine: cannot load the web module /nonexistent/libveltrox_webkit.so: "},
        {"/etc/hostname", "WebEngine: cannot load the web module /etc/hostname: "},
        {"libm.so.6", "WebEngine: libm.so.6 is not a web module"}, // a library without the entry point
    };
    for (const auto& c : cases) {
        auto loaded = WebModule::load(c.file);
        ASSERT_FALSE(loaded.ok()) << c.file;
        EXPECT_EQ(loaded.error().domain, "WebEngine");
        EXPECT_EQ(loaded.error().code, 5);
        EXPECT_EQ(loaded.error().description.rfind(c.description, 0), 0u) << loaded.error().description;
    }
}

TEST(WebModule, TheEnvironmentChoosesAnotherModule) {
    const std::string built = WebModule::path();
    ASSERT_EQ(::setenv("VELTROX_WEB_MODULE", "/opt/other/libveltrox_webkit.so", 1), 0);
    EXPECT_EQ(WebModule::path(), "/opt/other/libveltrox_webkit.so");
    ASSERT_EQ(::setenv("VELTROX_WEB_MODULE", "", 1), 0);
    EXPECT_EQ(WebModule::path(), built); // empty: not set
    ASSERT_EQ(::unsetenv("VELTROX_WEB_MODULE"), 0);
    EXPECT_EQ(WebModule::path(), built);
}

namespace {

// A process's first load of the module, begun by a test that ends (its loop reset) after the
// load's answer was posted and before the loop ran it; the next test waits until nothing is
// pending. Exits 0 when it is soon idle.
[[noreturn]] void resetsBeforeTheAnswerRuns() {
    using platform::test::TestEnvironment;
    {
        TestEnvironment env;
        // What a web view's bind waits with: pending work until the answer comes.
        auto bind = std::make_shared<PendingWork::Token>(PendingWork::begin());
        WebModule::loadInBackground([bind] {});
        bind.reset();
        const auto cap =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(TestEnvironment::kRealTimeWait);
        while ((env.loop().pendingTaskCount() == 0 || PendingWork::count() != 1) &&
               std::chrono::steady_clock::now() < cap)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (env.loop().pendingTaskCount() == 0) {
            std::fprintf(stderr, "the load never answered\n");
            std::exit(2);
        }
    }
    TestEnvironment next;
    const bool idle = next.runUntilIdle();
    std::fprintf(stderr, "pending after the reset: %zu\n", PendingWork::count());
    std::exit(idle && WebModule::isLoaded() ? 0 : 1);
}

} // namespace

// The module's first load in a process of its own (a death test's child), on its thread as a
// first web view starts it.
TEST(WebModuleDeathTest, ATestEndingBeforeTheLoadAnsweredLeavesNothingPending) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(resetsBeforeTheAnswerRuns(), testing::ExitedWithCode(0), "pending after the reset: 0");
}

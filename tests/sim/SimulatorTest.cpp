#include "sim/Simulator.h"

#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace veltrox::sim {
namespace {

TEST(SimulatorScript, AnUnmetExpectOrABadCommandFailsTheRun) {
    platform::test::TestEnvironment env;
    SimOptions options;
    options.peer = true;
    Simulator simulator(options);
    std::ostringstream err;
    ASSERT_TRUE(simulator.boot(err)) << err.str();

    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"# a comment\n\nexpect launchJump\n", 0},
        {"expect 不在屏幕上\n", 1},
        {"frobnicate\n", 1},
        {"push {not json\n", 1},
        {"push {\"aps\": {\"alert\": \"新消息\"}}\n", 0}, // the app registered at start-up
        {"type 123\n", 1},                                // no input has the focus
        {"scroll sideways\n", 1},
        {"scroll down\n", 1}, // nothing scrolls on the launch scene
        {"tab 1\n", 1},       // no tab bar yet
        {"wait 2\nexpect launchJump\n", 0},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::ostringstream out;
        EXPECT_EQ(simulator.run(in, out, true), c.status) << c.script << out.str();
    }
    std::istringstream quit("quit\nexpect 不在屏幕上\n");
    std::ostringstream out;
    EXPECT_EQ(simulator.run(quit, out, true), 0);
    EXPECT_TRUE(simulator.quit());
}

TEST(SimulatorBoot, RefusesToStartWithoutAWholeBundle) {
    platform::test::TestEnvironment env;
    const auto built = platform::Bundle::main().root();
    const auto partial = env.sandbox().root() + "/partial-bundle";
    ASSERT_TRUE(platform::Files::createDirectories(partial).ok());
    ASSERT_TRUE(platform::Files::copy(built + "/Info.plist", partial + "/Info.plist").ok());
    struct Case {
        std::string root;
        const char* said;
    };
    const Case cases[] = {
        {"", "no app bundle found"},
        {env.sandbox().root() + "/nowhere", "has no Info.plist"},
        {partial, "has no settings.json"},
    };
    for (const auto& c : cases) {
        platform::Bundle::setMainRoot(c.root);
        Simulator simulator(SimOptions{});
        std::ostringstream err;
        EXPECT_FALSE(simulator.boot(err)) << c.root;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
    platform::Bundle::setMainRoot(built);
}

TEST(SimulatorArguments, UnknownOrIncompleteOptionsAreRefused) {
    SimOptions options;
    std::ostringstream err;
    const char* good[] = {"veltrox", "--peer", "--sandbox", "/tmp/x", "--script", "t.txt", "--shots", "s"};
    EXPECT_TRUE(parseArguments(8, const_cast<char**>(good), options, err));
    EXPECT_TRUE(options.peer);
    EXPECT_EQ(options.sandbox, "/tmp/x");
    EXPECT_EQ(options.shots, "s");
    const char* missing[] = {"veltrox", "--sandbox"};
    EXPECT_FALSE(parseArguments(2, const_cast<char**>(missing), options, err));
    const char* unknown[] = {"veltrox", "--fast"};
    EXPECT_FALSE(parseArguments(2, const_cast<char**>(unknown), options, err));
}

} // namespace
} // namespace veltrox::sim

#include "platform/web/WebModule.h"
#include "platform/web/WebBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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

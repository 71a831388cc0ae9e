// Start-up stays clear of the web engine: GTK and WebKit (some 170 libraries) are mapped by the
// first web view, never by the program's start or by the launch scene.
#include "tests/apphelp/AppHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace veltrox::test {
namespace {

const std::array<const char*, 3> kEngineLibraries = {"libwebkit2gtk", "libgtk-3", "libveltrox_webkit"};

// The first engine library named in `text`, or "".
std::string engineLibraryIn(const std::string& text) {
    for (const char* name : kEngineLibraries)
        if (text.find(name) != std::string::npos) return name;
    return "";
}

// What the loader maps when this program starts: the list ldd prints.
std::string librariesLoadedAtStart() {
    char self[4096] = {};
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return "";
    std::string command =
        "LD_TRACE_LOADED_OBJECTS=1 '" + std::string(self, static_cast<size_t>(length)) + "'";
    std::string list;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            list.append(buffer, n);
        ::pclose(pipe);
    }
    return list;
}

std::string librariesMappedNow() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

#ifdef VELTROX_WEB_MODULE_AT_START
#define SKIP_WHERE_THE_MODULE_COMES_AT_START()                                                               \
    GTEST_SKIP() << "sanitizer build: the web module is mapped at start (see platform/CMakeLists.txt)"
#else
#define SKIP_WHERE_THE_MODULE_COMES_AT_START() (void)0
#endif

TEST(WebEngineAtStartUp, TheProgramStartsWithoutGtkOrWebKit) {
    SKIP_WHERE_THE_MODULE_COMES_AT_START();
    std::string loaded = librariesLoadedAtStart();
    ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded; // the list was read at all
    EXPECT_EQ(engineLibraryIn(loaded), "") << loaded;
}

TEST(WebEngineAtStartUp, TheLaunchAndLogOnScenesLoadNoWebEngine) {
    SKIP_WHERE_THE_MODULE_COMES_AT_START();
    if (!engineLibraryIn(librariesMappedNow()).empty())
        GTEST_SKIP() << "an earlier test in this process opened a web view";
    AppHarness app;
    app.launch();
    EXPECT_EQ(app.rootSceneId(), "launch");
    app.advance(4.0);
    ASSERT_EQ(app.rootSceneId(), "logon");
    EXPECT_EQ(engineLibraryIn(librariesMappedNow()), "");
}

} // namespace
} // namespace veltrox::test

/*
 * Checks two things against real files: the app's folder tree, with its creation on demand, its
 * owner-only modes and its refusal to follow links, and the lookup of resources and Info.plist
 * values in a bundle. Each test first builds a TestEnvironment, whose root it works under, then
 * calls Sandbox, Files or Bundle and inspects the disk. Sandbox::current() is shared by the
 * process, so it is read only once the environment stands. One bundle test reads the built
 * Info.plist, the other lays out a small bundle of its own.
 */
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SetAside.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using platform::test::TestEnvironment;

TEST(Sandbox, FoldersAreMadeOnDemandUnderTheCurrentRoot) {
    TestEnvironment env;
    const std::string root = env.sandbox().root();
    EXPECT_EQ(Sandbox::current().root(), root);
    // Has to be asked before the first accessor below: documents() itself makes the folder.
    EXPECT_FALSE(Files::exists(root + "/Documents"));

    Sandbox sandbox = Sandbox::current();
    EXPECT_EQ(sandbox.documents(), root + "/Documents");
    EXPECT_EQ(sandbox.caches(), root + "/Library/Caches");
    EXPECT_EQ(sandbox.preferences(), root + "/Library/Preferences");
    EXPECT_EQ(sandbox.tmp(), root + "/tmp");
    for (const char* folder : {"/Documents", "/Library/Caches", "/Library/Preferences", "/tmp"})
        EXPECT_TRUE(Files::isDirectory(root + folder)) << folder;
}

TEST(Sandbox, ACopyKeepsItsRootWhenTheCurrentSandboxChanges) {
    TestEnvironment env;
    Sandbox before = Sandbox::current();
    // The path is given with a slash at its end and root() returns it without one, so that
    // appending "/Documents" does not yield a double slash.
    Sandbox::setCurrent(env.sandbox().root() + "/other/");
    EXPECT_EQ(Sandbox::current().root(), env.sandbox().root() + "/other");
    EXPECT_EQ(before.root(), env.sandbox().root());
}

TEST(Sandbox, WhatAnOlderInstallLeftOpenToOthersBecomesOwnerOnly) {
    TestEnvironment env;
    const std::string root = env.sandbox().root() + "/older";
    namespace fs = std::filesystem;
    for (const char* folder : {"/Documents/Log", "/Library/Caches/images", "/Library/Preferences"})
        fs::create_directories(root + folder);
    const std::vector<std::string> files = {"/Documents/area.db", "/Documents/Log/Error.log",
                                            "/Library/Caches/images/ab12", "/Library/Preferences/x.plist"};
    for (const auto& file : files) {
        { std::ofstream(root + file) << "x"; }
        // Set outright, since the mode of a new file depends on the umask of the process running
        // the test.
        fs::permissions(root + file, fs::perms(0644));
    }
    fs::permissions(root + "/Library/Caches/images", fs::perms(0755));
    fs::create_symlink(root + "/Documents/area.db", root + "/Documents/link");

    // The one call made on this older tree. Asking for tmp() must tighten folders and files it
    // does not name itself.
    EXPECT_EQ(Sandbox(root).tmp(), root + "/tmp");
    // lstat describes a link rather than its target. The fallback 07777 lies outside what the 0777
    // mask can give, so a path that is missing fails its comparison instead of matching by chance.
    auto mode = [](const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 07777u;
    };
    for (const auto& file : files)
        EXPECT_EQ(mode(root + file), 0600u) << file;
    EXPECT_EQ(mode(root + "/Library/Caches/images"), 0700u);
    EXPECT_EQ(mode(root + "/Documents/Log"), 0700u);
}

// A folder of the sandbox is the app's own: a link under its name, to a folder elsewhere, is damage.
// Whatever meets it first (an accessor, the making of a folder below it, the sweep of temporaries)
// sets it aside with one line in the log, and the folder starts anew: nothing out there is made
// owner-only, removed or written.
TEST(Sandbox, AFolderThatIsALinkIsSetAsideAndNothingIsDoneThroughIt) {
    TestEnvironment env;
    namespace fs = std::filesystem;
    const std::string root = env.sandbox().root();
    // A sibling of the root, not a folder below it, so the test has to remove it itself.
    const std::string outside = root + "-outside";
    // Shaped like a temporary the sweep would remove. If the sweep went through the link, this
    // file would be gone.
    const std::string temporary = "/.user.plist.tmp-a1B2c3";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"/Library/Caches", [] { (void)Sandbox::current().caches(); }},
        {"/Documents", [&] { (void)Files::createDirectories(root + "/Documents/Log"); }},
        {"/Documents/Log", [&] { Files::removeStaleTemporaries(root + "/Documents/Log"); }},
    };
    for (const auto& [folder, use] : cases) {
        SCOPED_TRACE(folder);
        const fs::path path = root + folder;
        fs::create_directories(outside);
        fs::permissions(outside, fs::perms(0755));
        { std::ofstream(outside + temporary) << "theirs"; }
        // Earlier cases leave folders behind: the second makes /Documents/Log anew, and the third
        // needs that place for its link. Hence the parent is ensured and whatever stands at the
        // path is cleared first.
        fs::create_directories(path.parent_path());
        fs::remove_all(path);
        fs::create_directory_symlink(outside, path);
        // Begun after the setup, so that the single line expected below can only come from use().
        test::LogCapture log;
        use();
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_TRUE(fs::exists(outside + temporary));
        EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0755));
        // Still the one planted file: the second case would add a "Log" folder here if it created
        // through the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
        const auto aside = test::setAsideBeside(path);
        ASSERT_EQ(aside.size(), 1u);
        // The link itself was renamed; its target was not copied or moved.
        EXPECT_TRUE(fs::is_symlink(aside[0]));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("kept it as " + aside[0]), std::string::npos) << log.lines()[0];
        // Removes the link alone, as fs::remove does not follow it; the target goes next, and the
        // following case makes both again.
        fs::remove(aside[0]);
        fs::remove_all(outside);
    }
}

TEST(Bundle, InfoValuesComeFromTheBuiltInfoPlist) {
    TestEnvironment env;
    // Stops the test here, because with no bundle root the checks below would say nothing about
    // the plist.
    ASSERT_FALSE(Bundle::main().root().empty()) << "VELTROX_BUNDLE_DIR is not set";
    EXPECT_EQ(Bundle::main().infoValue("CFBundleIdentifier"), "com.veltrox.wifi");
    EXPECT_EQ(Bundle::main().infoValue("CFBundleVersion"), "100");
    EXPECT_EQ(Bundle::main().infoValue("CFBundleShortVersionString"), "1.0.0");
    EXPECT_EQ(Bundle::main().infoValue("NoSuchKey"), std::nullopt);
    EXPECT_EQ(Bundle::main().pathForResource("Info", "plist"), Bundle::main().root() + "/Info.plist");
}

TEST(Bundle, ResourcesAreFoundInTheRootThenInSubfolders) {
    TestEnvironment env;
    const std::string root = env.sandbox().root() + "/bundle";
    ASSERT_TRUE(Files::createDirectories(root + "/images/tabs").ok());
    ASSERT_TRUE(Files::writeAtomically(root + "/area.db", std::string("db")).ok());
    ASSERT_TRUE(Files::writeAtomically(root + "/images/404.png", std::string("png")).ok());
    ASSERT_TRUE(Files::writeAtomically(root + "/images/tabs/TabBar_WiFi.png", std::string("png")).ok());
    // Written in both places so that the lookup order shows: "both.png" must give the copy in the
    // root.
    ASSERT_TRUE(Files::writeAtomically(root + "/images/both.png", std::string("deep")).ok());
    ASSERT_TRUE(Files::writeAtomically(root + "/both.png", std::string("top")).ok());
    // Really exists, one level above the bundle. The lookups that climb out must therefore return
    // nothing because they are refused, not because the file is absent.
    ASSERT_TRUE(Files::writeAtomically(env.sandbox().root() + "/secret", std::string("s")).ok());
    Bundle bundle(root);

    EXPECT_EQ(bundle.pathForResource("area", "db"), root + "/area.db");
    EXPECT_EQ(bundle.pathForResource("area.db"), root + "/area.db");
    EXPECT_EQ(bundle.pathForResource("area.db", "db"), root + "/area.db") << "the extension is not doubled";
    EXPECT_EQ(bundle.pathForResource("404", "png"), root + "/images/404.png");
    EXPECT_EQ(bundle.pathForResource("TabBar_WiFi.png"), root + "/images/tabs/TabBar_WiFi.png");
    EXPECT_EQ(bundle.pathForResource("both.png"), root + "/both.png") << "the root comes first";
    EXPECT_EQ(bundle.pathForResource("missing", "png"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("../secret"), std::nullopt);
    // Begins inside the bundle, but one ".." leaves images and the next leaves the root, ending at
    // the same file as "../secret".
    EXPECT_EQ(bundle.pathForResource("images/../../secret"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource(env.sandbox().root() + "/secret"), std::nullopt);
    // A bundle without the plist gives an error here, which infoValue turns into a plain absent
    // value.
    EXPECT_FALSE(bundle.infoDictionary().ok()) << "this bundle has no Info.plist";
    EXPECT_EQ(bundle.infoValue("CFBundleIdentifier"), std::nullopt);
}

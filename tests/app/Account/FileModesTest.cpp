// The app's files hold personal data (the error log, the feedback draft, the shake screenshot, the
// usage counts, the defaults): every file it creates is readable by the owner only, and so is every
// folder.
#include "Account/FeedbackDraft.h"
#include "Account/ShakeAndCutter.h"
#include "Common/Util/Common.h"
#include "Common/Util/WiFiUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/Account/FeedbackRig.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace veltrox::test {
namespace {

class FileModes : public testing::Test {
protected:
    // Declared before m_savedMask, so the rig is set up under the inherited mask, before the
    // constructor changes it.
    FeedbackRig rig;

    // With mask 022, a file created with the usual 0666 ends up 0644 and a folder 0755. A stricter
    // inherited mask such as 077 would make the test pass even if the app set no modes itself. The
    // mask belongs to the whole process, so the destructor puts the old one back.
    FileModes() : m_savedMask(::umask(022)) {}
    ~FileModes() override { ::umask(m_savedMask); }

private:
    mode_t m_savedMask;
};

TEST_F(FileModes, EverythingTheAppWritesIsOwnerOnly) {
    Common::writeErrorLogToFile("probe failed");
    Common::writeErrorLogToFile("and again"); // appended
    FeedbackDraft draft;
    draft.text = "换乘站连不上";
    draft.images[0] = rig.photo(platform::Color::rgb(255, 0, 0));
    draft.imgUrls = std::vector<std::string>{"key"};
    ASSERT_TRUE(draft.save().ok());
    ASSERT_TRUE(ShakeAndCutter::cutterViewToDocument().ok());
    WiFiUtil::plusWiFiTimeForTimes(60);
    platform::UserDefaults::standard().setString("SSID", "Veltrox");
    ASSERT_TRUE(platform::UserDefaults::standard().synchronize().ok());

    namespace fs = std::filesystem;
    // Counted so that a walk over an empty or half-filled sandbox cannot pass unnoticed.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(rig.env.sandbox().root())) {
        // perms::all covers the nine read, write and execute bits; masking with it leaves set-id
        // and sticky bits out of the comparison.
        const auto mode = fs::status(entry.path()).permissions() & fs::perms::all;
        if (entry.is_directory()) {
            EXPECT_EQ(mode, fs::perms::owner_all) << entry.path();
        } else {
            ++files;
            EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
        }
    }
    EXPECT_GE(files, 7);
}

TEST_F(FileModes, WhatAnOlderInstallLeftOpenBecomesOwnerOnlyWhenTheAppOpensIt) {
    namespace fs = std::filesystem;
    // A sandbox as an older install left it: folders 0755, files 0644.
    const std::string root = rig.env.sandbox().root() + "/older-install";
    for (const char* folder : {"Documents/Log", "Library/Caches", "Library/Preferences"})
        fs::create_directories(root + "/" + folder);
    // The defaults file is named after the bundle identifier. A missing and an empty identifier
    // both end up as "defaults".
    const std::string app = platform::Bundle::main().infoValue("CFBundleIdentifier").value_or("");
    const std::vector<std::string> files = {"Documents/Log/Error.log", "Library/Caches/content.txt",
                                            "Library/Preferences/" + (app.empty() ? "defaults" : app) +
                                                ".plist"};
    for (const auto& file : files) {
        // The temporary stream closes at the end of this statement, so the file is written in full
        // before its mode changes.
        std::ofstream(root + "/" + file) << (file.ends_with(".plist") ? "<plist><dict/></plist>" : "草稿");
        // permissions() replaces the mode by default and does not pass through the mask, so the
        // file is exactly 0644.
        fs::permissions(root + "/" + file, fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory())
            fs::permissions(entry.path(), fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    // The recursive walk does not yield its own starting folder, so the root is opened up
    // separately here and checked separately at the end.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);

    const std::string saved = platform::Sandbox::current().root();
    // The sandbox is switched before the defaults are reset, so that the read below starts afresh
    // under the older root. The same order is used to switch back.
    platform::Sandbox::setCurrent(root);
    platform::UserDefaults::resetForTesting();
    (void)platform::UserDefaults::standard().stringForKey("SSID"); // reads the defaults
    Common::writeErrorLogToFile("probe failed");                   // appends to the log
    // An expectation, not an assertion: a mismatch must not skip the lines that put the rig's
    // sandbox back.
    EXPECT_EQ(FeedbackDraft::load().text, "草稿");
    platform::Sandbox::setCurrent(saved);
    platform::UserDefaults::resetForTesting();

    // Walks the older root by its path, as the current sandbox is the rig's again.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto mode = fs::status(entry.path()).permissions() & fs::perms::all;
        EXPECT_EQ(mode, entry.is_directory() ? fs::perms::owner_all
                                             : fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }
    EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all);
}

} // namespace
} // namespace veltrox::test

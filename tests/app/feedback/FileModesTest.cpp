// The app's files hold personal data (the error log, the feedback draft, the shake screenshot, the
// usage counts, the defaults): every file it creates is readable by the owner only, and so is every
// folder.
#include "Account/FeedbackDraft.h"
#include "Account/ShakeAndCutter.h"
#include "Common/Util/Common.h"
#include "Common/Util/WiFiUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/feedback/FeedbackFixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace veltrox::test {
namespace {

class FileModes : public FeedbackFixture {
protected:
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
    draft.images[0] = photo(platform::Color::rgb(255, 0, 0));
    draft.imgUrls = std::vector<std::string>{"key"};
    ASSERT_TRUE(draft.save().ok());
    ASSERT_TRUE(ShakeAndCutter::cutterViewToDocument().ok());
    WiFiUtil::plusWiFiTimeForTimes(60);
    platform::UserDefaults::standard().setString("SSID", "Veltrox");
    ASSERT_TRUE(platform::UserDefaults::standard().synchronize().ok());

    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(env.sandbox().root())) {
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

} // namespace
} // namespace veltrox::test

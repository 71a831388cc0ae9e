/*
 * Checks how a setting gets its value: from the bundle, from a settings file laid over it, or from
 * an override in memory. The settings are one object for the whole process, and a new file takes
 * effect through reload(), so the tests reload after naming one. The file is named by an
 * environment variable or by setSettingsFile().
 */
#include "Common/Util/AppSettings.h"
#include "tests/app/Service/ServerTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrox {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // The settings themselves go back with the test environment.
    void TearDown() override { unsetenv("VELTROX_SETTINGS"); }
    platform::test::TestEnvironment env;
    test::TemporaryFolder folder;
};

TEST_F(AppSettingsTest, BundleHoldsEveryServerSetting) {
    AppSettings& settings = AppSettings::shared();
    ASSERT_TRUE(settings.reload().ok());
    for (const char* key : {"apiBaseUrl", "fileBaseUrl", "serverPublicKey", "desVector"})
        EXPECT_FALSE(settings.string(key).empty()) << key;
    // The cipher vector must fill one DES block, which is 8 bytes.
    EXPECT_EQ(settings.string("desVector").size(), 8u);
    EXPECT_TRUE(settings.value("shareKit").is_object());
    // An unknown name is no error: string() gives empty text and value() gives JSON null.
    EXPECT_EQ(settings.string("noSuchSetting"), "");
    EXPECT_TRUE(settings.value("noSuchSetting").is_null());
}

TEST_F(AppSettingsTest, SettingsFileReplacesOnlyTheMembersItNames) {
    // Read before any file is named, so the later comparison shows that a member missing from the
    // file keeps its earlier value.
    std::string bundleKey = AppSettings::shared().string("serverPublicKey");
    test::writeFile(folder.path() / "a.json", R"({"apiBaseUrl": "http://127.0.0.1:9000"})");
    test::writeFile(folder.path() / "b.json", R"({"apiBaseUrl": "http://127.0.0.1:9001"})");
    setenv("VELTROX_SETTINGS", (folder.path() / "a.json").c_str(), 1);
    ASSERT_TRUE(AppSettings::shared().reload().ok());
    EXPECT_EQ(AppSettings::shared().string("apiBaseUrl"), "http://127.0.0.1:9000");
    EXPECT_EQ(AppSettings::shared().string("serverPublicKey"), bundleKey);
    // The command line wins over the environment.
    AppSettings::setSettingsFile((folder.path() / "b.json").string());
    // The variable still names a.json here, so port 9001 can only come from the file set by the
    // call.
    ASSERT_TRUE(AppSettings::shared().reload().ok());
    EXPECT_EQ(AppSettings::shared().string("apiBaseUrl"), "http://127.0.0.1:9001");
}

TEST_F(AppSettingsTest, UnreadableSettingsFileIsReportedAndTheBundleStays) {
    std::string bundleBase = AppSettings::shared().string("apiBaseUrl");
    // The array is never closed, so parsing fails.
    test::writeFile(folder.path() / "bad.json", "[1, 2");
    AppSettings::setSettingsFile((folder.path() / "bad.json").string());
    auto result = AppSettings::shared().reload();
    ASSERT_FALSE(result.ok());
    // The error has to name the file.
    EXPECT_NE(result.error().description.find("bad.json"), std::string::npos);
    EXPECT_EQ(AppSettings::shared().string("apiBaseUrl"), bundleBase);
}

TEST_F(AppSettingsTest, OverrideLastsUntilReload) {
    std::string vector = AppSettings::shared().string("desVector");
    AppSettings::shared().overrideValue("desVector", "87654321");
    EXPECT_EQ(AppSettings::shared().string("desVector"), "87654321");
    (void)AppSettings::shared().reload();
    EXPECT_EQ(AppSettings::shared().string("desVector"), vector);
}

} // namespace
} // namespace veltrox

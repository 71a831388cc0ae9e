/*
 * Checks three simulated device services: opening URLs, the pasteboard and system sounds. They are
 * reached through shared instances that remember what was done to them, so every test first builds
 * a TestEnvironment to start from a clean state. One test checks that very promise, by leaving
 * traces in one environment and looking for them in the next.
 */
#include "platform/device/URLOpener.h"
#include "platform/device/Pasteboard.h"
#include "platform/device/SystemSound.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(URLOpener, WebAndSettingsOpenWithoutAnyApp) {
    test::TestEnvironment env;
    auto& opener = URLOpener::shared();
    // Web and settings URLs open with nothing installed, whatever the case of the scheme, while an
    // app's scheme needs its app. The last four rows have no usable scheme: it may not be missing
    // or empty, nor begin with a digit.
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"http://example.invalid/page", true},
        {"HTTPS://example.invalid", true},
        {"prefs:root=WIFI", true},
        {"weixin://", false},
        {"mqq://", false},
        {"no scheme here", false},
        {"", false},
        {"://x", false},
        {"1abc://x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(opener.canOpenURL(c.url), c.openable);
        EXPECT_EQ(opener.openURL(c.url), c.openable);
    }
    // Only the URLs that opened are recorded, in order and with their case untouched: nine rows
    // leave three entries.
    EXPECT_EQ(opener.openedURLs(), (std::vector<std::string>{"http://example.invalid/page",
                                                             "HTTPS://example.invalid", "prefs:root=WIFI"}));
}

TEST(URLOpener, InstalledAppsOpenTheirSchemeWhateverItsCase) {
    test::TestEnvironment env;
    SimulatedApps::install("WeiXin");
    EXPECT_TRUE(URLOpener::shared().canOpenURL("weixin://"));
    EXPECT_TRUE(URLOpener::shared().openURL("WEIXIN://app/send"));
    // Installed as "WeiXin" and removed as "weixin": case is ignored here as well.
    SimulatedApps::uninstall("weixin");
    EXPECT_FALSE(URLOpener::shared().canOpenURL("weixin://"));
    EXPECT_EQ(URLOpener::shared().openedURLs(), std::vector<std::string>{"WEIXIN://app/send"});
}

TEST(URLOpener, EachTestStartsWithoutAppsOrOpenedURLs) {
    {
        // This environment ends with the inner scope, before the second is built, so the checks
        // below see what survives the change.
        test::TestEnvironment env;
        SimulatedApps::install("mqq");
        (void)URLOpener::shared().openURL("mqq://");
        Pasteboard::general().setString("x");
        SystemSound::shared().play(1007);
    }
    test::TestEnvironment env;
    EXPECT_FALSE(SimulatedApps::isInstalled("mqq"));
    EXPECT_TRUE(URLOpener::shared().openedURLs().empty());
    EXPECT_FALSE(Pasteboard::general().string().has_value());
    EXPECT_TRUE(SystemSound::shared().playedSounds().empty());
}

TEST(Pasteboard, RoundTripKeepsEmptyApartFromAbsent) {
    test::TestEnvironment env;
    auto& board = Pasteboard::general();
    EXPECT_FALSE(board.string().has_value());
    board.setString("订单号 20261214001");
    EXPECT_EQ(board.string(), "订单号 20261214001");
    // An empty string is a stored value; only clear() takes the board back to holding none.
    board.setString("");
    ASSERT_TRUE(board.string().has_value());
    EXPECT_EQ(*board.string(), "");
    board.clear();
    EXPECT_FALSE(board.string().has_value());
}

TEST(SystemSound, RecordsSoundsInOrder) {
    test::TestEnvironment env;
    SystemSound::shared().play(1109);
    SystemSound::shared().play(1007);
    EXPECT_EQ(SystemSound::shared().playedSounds(), (std::vector<SystemSoundID>{1109, 1007}));
}

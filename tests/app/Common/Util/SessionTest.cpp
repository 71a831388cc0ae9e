/*
 * Ties the logged-on state to the account string in the standard user defaults, and checks when
 * stored values reach the disk. Values are set in memory, written with Defaults::store, then read
 * back after a reset of the shared defaults or through a new object on the same path, so that a
 * value still in memory cannot pass for a stored one.
 */
#include "Common/Util/Session.h"
#include "Common/Util/DefaultsKeys.h"
#include "Service/ReloginAlert.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteBatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace veltrox {
namespace {

class SessionTest : public ::testing::Test {
protected:
    // Declared before the reference so that the environment is in place when the next line calls
    // standard(); members are built in declaration order.
    platform::test::TestEnvironment env;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
};

TEST_F(SessionTest, AUserIsLoggedOnWhileTheStoredAccountIsNotEmpty) {
    struct Case {
        std::optional<std::string> stored;
        bool loggedOn;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{"", false}, Case{"13800138000", true}}) {
        if (c.stored)
            defaults.setString(DefaultsKey::account, *c.stored);
        else
            defaults.removeObject(DefaultsKey::account);
        EXPECT_EQ(Session::isLoggedOn(), c.loggedOn) << c.stored.value_or("(absent)");
        EXPECT_EQ(Session::account(), c.stored.value_or(""));
    }
}

TEST_F(SessionTest, AFailedStoreIsLoggedAndTheValuesAreWrittenByTheNextOne) {
    namespace fs = std::filesystem;
    const fs::path file = defaults.path();
    // A folder where the file belongs: the write cannot replace it.
    fs::create_directories(file);
    defaults.setString(DefaultsKey::account, "13800138000");
    {
        platform::test::LogCapture log;
        Defaults::store();
        EXPECT_TRUE(log.contains("Defaults: cannot store the user defaults"))
            << ::testing::PrintToString(log.lines());
    }
    EXPECT_EQ(Session::account(), "13800138000"); // kept for this run

    // Works on a folder because this one is empty. No value is set again after this, so the
    // account found on disk has to be the one the failed store left in memory.
    fs::remove(file);
    {
        platform::test::LogCapture log;
        Defaults::store();
        EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    }
    platform::UserDefaults::resetForTesting(); // read back from disk
    EXPECT_EQ(Session::account(), "13800138000");
}

TEST_F(SessionTest, AStoreHeldByABatchKeepsItsDefaultsAliveUntilTheBatchEnds) {
    const std::string path = platform::Sandbox::current().preferences() + "/other.plist";
    {
        platform::WriteBatch batch;
        auto other = std::make_shared<platform::UserDefaults>(path);
        other->setString(DefaultsKey::account, "13800138000");
        Defaults::store(other);
        other.reset(); // the caller's handle is gone before the held write runs
        // The batch is still open here, so nothing is written yet; once the handle is reset, the
        // held write is what keeps the object alive.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(platform::UserDefaults(path).stringForKey(DefaultsKey::account), "13800138000");
}

TEST(SessionEnd, ALogOffWithTheClockPast2069EndsTheStoredSession) {
    // 36525 days of 86400 seconds after 1970, beyond 2147483647, the largest signed 32-bit count
    // of seconds.
    platform::test::TestEnvironment env(3155760000.0); // 2070-01-01
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(DefaultsKey::account, "100001");
    defaults.setString(DefaultsKey::rsaPublicKey, "key");
    defaults.setString(DefaultsKey::phoneNumber, "13800138000");
    defaults.setString(DefaultsKey::wifiTimeGranted, "3600");
    Defaults::store();
    // The test's own store comes before this call, so the cleared values read below show that
    // resetSession writes its changes itself.
    ReloginAlert::resetSession();

    platform::UserDefaults::resetForTesting(); // the next start reads the file
    EXPECT_FALSE(Session::isLoggedOn());
    EXPECT_EQ(defaults.stringForKey(DefaultsKey::rsaPublicKey), "");
    EXPECT_EQ(defaults.stringForKey(DefaultsKey::phoneNumber), "");
    // The grant goes back to zero instead of being removed, and its time becomes the current
    // clock.
    EXPECT_EQ(defaults.stringForKey(DefaultsKey::wifiTimeGranted), "0");
    EXPECT_EQ(defaults.dateForKey(DefaultsKey::wifiTimeGrantedAt), 3155760000.0);
}

} // namespace
} // namespace veltrox

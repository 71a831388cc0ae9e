#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Files.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WriteHold.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;
using platform::test::DiskHold;
using platform::test::TestEnvironment;

namespace {

std::string defaultsPath(const TestEnvironment& env) {
    return env.sandbox().root() + "/Library/Preferences/com.veltrox.wifi.plist";
}

} // namespace

TEST(UserDefaults, LivesInPreferencesUnderTheBundleIdentifierReadableByTheOwnerOnly) {
    TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.path(), defaultsPath(env));
    defaults.setString("SSID", "Veltrox");
    ASSERT_TRUE(defaults.synchronize().ok());
    struct stat st {};
    ASSERT_EQ(::stat(defaults.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(UserDefaults, EveryTypeSurvivesAReloadAndAbsentStaysApartFromEmpty) {
    TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    defaults.setString("userAccount", "");
    defaults.setString("name", "张三");
    defaults.setInteger("wifiTimeSum", -42);
    defaults.setDouble("lastUseTime", 1797238800.5);
    defaults.setBool("canRemind", true);
    defaults.setDate("updateTime", 1797238800.0);
    defaults.setObject("deviceToken", PlistValue::Data{0xDE, 0xAD, 0x00});
    defaults.setObject("list", PlistValue::Array{"a", 1});
    defaults.setObject("pubHeader", PlistValue::Dictionary{{"imsi", "111111111111111"}});
    defaults.setString("removed", "x");
    defaults.removeObject("removed");
    ASSERT_TRUE(defaults.synchronize().ok());

    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults.stringForKey("userAccount"), "");
    EXPECT_EQ(defaults.stringForKey("neverSet"), std::nullopt);
    EXPECT_EQ(defaults.objectForKey("neverSet"), std::nullopt);
    EXPECT_EQ(defaults.objectForKey("removed"), std::nullopt);
    EXPECT_EQ(defaults.stringForKey("name"), "张三");
    EXPECT_EQ(defaults.integerForKey("wifiTimeSum"), -42);
    EXPECT_EQ(defaults.doubleForKey("lastUseTime"), 1797238800.5);
    EXPECT_TRUE(defaults.boolForKey("canRemind"));
    EXPECT_EQ(defaults.dateForKey("updateTime"), 1797238800.0);
    EXPECT_EQ(defaults.dataForKey("deviceToken"), (PlistValue::Data{0xDE, 0xAD, 0x00}));
    EXPECT_EQ(defaults.arrayForKey("list"), (PlistValue::Array{"a", 1}));
    EXPECT_EQ(defaults.dictionaryForKey("pubHeader"), (PlistValue::Dictionary{{"imsi", "111111111111111"}}));
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 9u);
}

TEST(UserDefaults, UnsynchronizedChangesAreNotOnDisk) {
    TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    defaults.setString("first", "1");
    ASSERT_TRUE(defaults.synchronize().ok());
    defaults.setString("later", "2");
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults.stringForKey("first"), "1");
    EXPECT_EQ(defaults.objectForKey("later"), std::nullopt);
}

// A defaults file nested past what any reader should follow.
static std::string deeplyNestedDefaults() {
    std::string open, close;
    for (int i = 0; i < 50000; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return "<plist version=\"1.0\"><dict><key>a</key>" + open + close + "</dict></plist>";
}

TEST(UserDefaults, ACorruptFileStartsEmptyAndIsKeptAside) {
    const std::string garbage[] = {"<plist><dict><key>SSID</key><str", "not a plist at all",
                                   // A valid property list whose top level is not a dictionary.
                                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>",
                                   deeplyNestedDefaults()};
    for (const auto& content : garbage) {
        TestEnvironment env;
        const std::string path = defaultsPath(env);
        ASSERT_TRUE(Files::writeAtomically(path, content).ok());
        UserDefaults::resetForTesting();
        auto& defaults = UserDefaults::standard();
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty());

        auto names = Files::list(env.sandbox().preferences()).value();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("com.veltrox.wifi.plist.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(Files::readText(env.sandbox().preferences() + "/" + names[0]).value(), content);

        defaults.setString("SSID", "pmxtest");
        ASSERT_TRUE(defaults.synchronize().ok());
        UserDefaults::resetForTesting();
        EXPECT_EQ(defaults.stringForKey("SSID"), "pmxtest");
    }
}

TEST(UserDefaults, TypedReadersConvertAsThePhoneDoes) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("yes", "YES");
    d.setString("true", "true");
    d.setString("no", "no");
    d.setString("one", " 1");
    d.setString("num", "  12abc");
    d.setInteger("int", 5);
    d.setDouble("real", 2.9);
    d.setBool("flag", true);
    d.setObject("data", PlistValue::Data{1});

    EXPECT_TRUE(d.boolForKey("yes"));
    EXPECT_TRUE(d.boolForKey("true"));
    EXPECT_FALSE(d.boolForKey("no"));
    EXPECT_TRUE(d.boolForKey("one"));
    EXPECT_TRUE(d.boolForKey("int"));
    EXPECT_FALSE(d.boolForKey("absent"));
    EXPECT_EQ(d.integerForKey("num"), 12);
    EXPECT_EQ(d.integerForKey("real"), 2);
    EXPECT_EQ(d.integerForKey("flag"), 1);
    EXPECT_EQ(d.integerForKey("data"), 0);
    EXPECT_DOUBLE_EQ(d.doubleForKey("num"), 12.0);
    EXPECT_EQ(d.stringForKey("int"), "5");
    EXPECT_EQ(d.stringForKey("flag"), std::nullopt);
    EXPECT_EQ(d.stringForKey("data"), std::nullopt);
    EXPECT_EQ(d.dictionaryForKey("int"), std::nullopt);
}

TEST(UserDefaults, AValueThatCannotBeStoredIsLeftOutAndTheOthersAreStored) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "Veltrox");
    ASSERT_TRUE(d.synchronize().ok());
    d.setString("bad", std::string("a\0b", 3));
    d.setObject("badInside", PlistValue::Array{"ok", std::string("a\0b", 3)});
    d.setString("userAccount", "");
    d.setString("wifiTimeSum", "0");
    auto stored = d.synchronize();
    EXPECT_FALSE(stored.ok()); // says what was left out
    EXPECT_NE(stored.error().description.find("NUL"), std::string::npos) << stored.error().description;
    EXPECT_TRUE(d.synchronize().ok()); // and is not tried again and again
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
    EXPECT_EQ(d.stringForKey("userAccount"), "");
    EXPECT_EQ(d.stringForKey("wifiTimeSum"), "0");
    EXPECT_EQ(d.objectForKey("bad"), std::nullopt);
    EXPECT_EQ(d.objectForKey("badInside"), std::nullopt);
}

TEST(UserDefaults, DatesOutsideTheFilesRangeAreStoredAsSecondsAndReadBackAsDates) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    const TimeInterval in2070 = 3155760000.0, in1900 = -2208988800.0, lastInRange = 3125790847.0;
    d.setDate("wifiTime", in2070);
    d.setDate("early", in1900);
    d.setDate("lastInRange", lastInRange);
    d.setObject("nested", PlistValue::Dictionary{{"at", PlistValue::Date{in2070}}});
    d.setString("userAccount", "");
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.dateForKey("wifiTime"), in2070);
    EXPECT_EQ(d.dateForKey("early"), in1900);
    EXPECT_EQ(d.dateForKey("lastInRange"), lastInRange);
    EXPECT_EQ(d.objectForKey("lastInRange"), PlistValue(PlistValue::Date{lastInRange})); // still a date
    EXPECT_EQ(d.dictionaryForKey("nested"), (PlistValue::Dictionary{{"at", in2070}}));
    EXPECT_EQ(d.stringForKey("userAccount"), "");
    EXPECT_EQ(d.dateForKey("userAccount"), std::nullopt);
}

TEST(UserDefaults, LargeTextsLiveInFilesOfTheirOwnAndASmallChangeRewritesOnlyTheList) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    const std::string reply(3 * 1024 * 1024, 'r');
    const std::string other(UserDefaults::kLargeText + 1, 'o');
    d.setString("getColumn", reply);
    d.setString("getTitleList&12", other);
    d.setString("backTime", "600");
    std::map<std::string, int> writes;
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        ++writes[target.substr(target.rfind('/') + 1)];
        return {};
    });
    ASSERT_TRUE(d.synchronize().ok());
    const std::string folder = d.valuesFolder();
    EXPECT_EQ(folder, env.sandbox().preferences() + "/com.veltrox.wifi.values");
    const std::string columnFile = "676574436f6c756d6e"; // "getColumn" in hex
    EXPECT_EQ(writes,
              (std::map<std::string, int>{
                  {"com.veltrox.wifi.plist", 1}, {columnFile, 1}, {"6765745469746c654c697374263132", 1}}));
    EXPECT_LT(Files::size(defaultsPath(env)).value(), 4096u);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder + "/" + columnFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A countdown: each second stores the seconds left and writes the small list alone.
    writes.clear();
    for (int left = 599; left > 590; --left) {
        d.setString("backTime", std::to_string(left));
        ASSERT_TRUE(d.synchronize().ok());
    }
    EXPECT_EQ(writes, (std::map<std::string, int>{{"com.veltrox.wifi.plist", 9}}));
    Files::setBeforeRenameHookForTesting(nullptr);

    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getColumn"), reply);
    EXPECT_EQ(d.stringForKey("getTitleList&12"), other);
    EXPECT_EQ(d.stringForKey("backTime"), "591");

    // Emptied (as a log-off empties the stored profile) and removed: the files go.
    d.setString("getColumn", "");
    d.removeObject("getTitleList&12");
    ASSERT_TRUE(d.synchronize().ok());
    EXPECT_TRUE(Files::list(folder).value().empty());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getColumn"), "");
    EXPECT_EQ(d.objectForKey("getTitleList&12"), std::nullopt);
}

TEST(UserDefaults, AValueFileTheListOutdatesOrThatIsNotOursIsNotRead) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("getUserInfo", "");
    ASSERT_TRUE(d.synchronize().ok());
    const std::string folder = d.valuesFolder();
    ASSERT_TRUE(Files::createDirectories(folder).ok());
    // Left by a write that stopped before the list was written: the list is newer.
    ASSERT_TRUE(Files::writeAtomically(folder + "/67657455736572496e666f", std::string(5000, 'x')).ok());
    ASSERT_TRUE(Files::writeAtomically(folder + "/not-hex", "x").ok());
    ASSERT_TRUE(Files::writeAtomically(folder + "/61", std::string(5000, 'a')).ok()); // "a"
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getUserInfo"), "");
    EXPECT_EQ(d.stringForKey("a"), std::string(5000, 'a'));
    EXPECT_EQ(d.objectForKey("not-hex"), std::nullopt);
    EXPECT_EQ(Files::list(folder).value(), (std::vector<std::string>{"61", "not-hex"}));
}

TEST(UserDefaults, ConcurrentWritersAndSynchronizeLoseNothing) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 50; ++i) {
                d.setInteger("k" + std::to_string(t) + "_" + std::to_string(i), i);
                if (i % 10 == 0) (void)d.synchronize();
            }
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.dictionaryRepresentation().size(), 200u);
    EXPECT_EQ(d.integerForKey("k3_49"), 49);
}

TEST(UserDefaults, SynchronizeWritesOnlyWhenTheValuesDifferFromTheFile) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    int writes = 0;
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        if (target == defaultsPath(env)) ++writes;
        return {};
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        int writesAfter;
    };
    const std::vector<Step> steps = {
        {"no file yet: even empty defaults are written", [] {}, 1},
        {"nothing changed", [] {}, 1},
        {"a new key", [&] { d.setString("SSID", "Veltrox"); }, 2},
        {"the same value again", [&] { d.setString("SSID", "Veltrox"); }, 2},
        {"a value changed and changed back",
         [&] {
             d.setString("SSID", "other");
             d.setString("SSID", "Veltrox");
         },
         2},
        {"read back from the file", [] { UserDefaults::resetForTesting(); }, 2},
        {"a key removed", [&] { d.removeObject("SSID"); }, 3},
    };
    for (const auto& step : steps) {
        step.change();
        ASSERT_TRUE(d.synchronize().ok()) << step.what;
        EXPECT_EQ(writes, step.writesAfter) << step.what;
    }
    Files::setBeforeRenameHookForTesting(nullptr);
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.objectForKey("SSID"), std::nullopt);
}

TEST(UserDefaults, AFailedWriteIsTriedAgainOnTheNextSynchronize) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "Veltrox");
    Files::setBeforeRenameHookForTesting([](const std::string&) -> Result<void> {
        return Error{"test", 1, "disk full"};
    });
    EXPECT_FALSE(d.synchronize().ok());
    Files::setBeforeRenameHookForTesting(nullptr);
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
}

TEST(UserDefaults, ReadersAndSettersDoNotWaitForAWriteOnTheDisk) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "Veltrox");
    d.setString("reply", std::string(UserDefaults::kLargeText + 1, 'r'));
    DiskHold disk(defaultsPath(env));
    Result<void> stored;
    std::thread writer([&] { stored = d.synchronize(); });
    EXPECT_TRUE(disk.waitForArrival());
    // The large text's file is written; the list is held on the disk.
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
    EXPECT_EQ(d.stringForKey("reply")->size(), UserDefaults::kLargeText + 1);
    d.setString("Push", "1");
    EXPECT_EQ(d.dictionaryRepresentation().size(), 3u);
    EXPECT_EQ(d.path(), defaultsPath(env));
    disk.open();
    writer.join();
    EXPECT_FALSE(disk.gaveUp()) << "a read or a change waited for the write";
    EXPECT_TRUE(stored.ok());
    // The write took the values as they were when it began; the next one takes the change.
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("Push"), "1");
    EXPECT_EQ(d.stringForKey("reply")->size(), UserDefaults::kLargeText + 1);
}

TEST(UserDefaults, ASynchronizeBegunWhileAnotherWritesLandsAfterItAndTheNewerValuesStay) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "older");
    std::optional<DiskHold> disk(std::in_place, defaultsPath(env));
    Result<void> first, second;
    std::thread older([&] { first = d.synchronize(); });
    EXPECT_TRUE(disk->waitForArrival());
    d.setString("SSID", "newer");
    std::thread newer([&] { second = d.synchronize(); });
    disk->open();
    older.join();
    newer.join();
    EXPECT_FALSE(disk->gaveUp());
    disk.reset();
    EXPECT_TRUE(first.ok());
    EXPECT_TRUE(second.ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("SSID"), "newer");
}

/*
 * Exercises the stored defaults through their full path: setters change values in memory,
 * synchronize() writes them, and resetForTesting() drops the memory so that later reads come from
 * disk. Small values share one property list in Preferences, while large texts get files of their
 * own in a values folder. UserDefaults::standard() is one object for the process, so each test
 * builds a TestEnvironment before using it. Failures are staged by planting files before a reset,
 * by a hook that runs before a write's rename, or by holding a write on the disk.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WriteHold.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;
using platform::test::DiskHold;
using platform::test::TestEnvironment;

namespace {

// Spelled out by hand instead of asked from UserDefaults, so that path() is checked against
// something independent.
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
    // Ends in a zero byte, so data handled as C text would come back shorter.
    defaults.setObject("deviceToken", PlistValue::Data{0xDE, 0xAD, 0x00});
    defaults.setObject("list", PlistValue::Array{"a", 1});
    defaults.setObject("pubHeader", PlistValue::Dictionary{{"imsi", "111111111111111"}});
    defaults.setString("removed", "x");
    defaults.removeObject("removed");
    ASSERT_TRUE(defaults.synchronize().ok());

    // Without this the checks would be answered from memory and prove nothing about the file. The
    // reference taken above stays usable after a reset.
    UserDefaults::resetForTesting();
    // A stored empty text comes back as "", while a key that was never set gives nullopt; callers
    // can tell the two apart.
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
    // Ten keys were set and one removed, which leaves nine; the removed one must not linger as an
    // empty entry.
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 9u);
}

TEST(UserDefaults, UnsynchronizedChangesAreNotOnDisk) {
    TestEnvironment env;
    auto& defaults = UserDefaults::standard();
    defaults.setString("first", "1");
    ASSERT_TRUE(defaults.synchronize().ok());
    defaults.setString("later", "2");
    // A reset does not write pending changes first, so it acts like a process that ended before
    // its next synchronize().
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults.stringForKey("first"), "1");
    EXPECT_EQ(defaults.objectForKey("later"), std::nullopt);
}

// A defaults file nested past what any reader should follow.
static std::string deeplyNestedDefaults() {
    std::string open, close;
    // Each level is opened and closed properly, so the text is well-formed and only its depth can
    // be the ground for refusing it. A reader that called itself once per level could run out of
    // stack here.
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
        // A new environment for each text, so every round finds a Preferences folder without the
        // files of the round before.
        TestEnvironment env;
        const std::string path = defaultsPath(env);
        ASSERT_TRUE(Files::writeAtomically(path, content).ok());
        test::LogCapture log;
        // The damaged file has to be in place before the reset, because the load that follows is
        // what must meet it.
        UserDefaults::resetForTesting();
        auto& defaults = UserDefaults::standard();
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty());

        auto names = Files::list(env.sandbox().preferences()).value();
        // A single name means that the damaged file was renamed, not copied, and that no fresh
        // list was written in its place merely by loading.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("com.veltrox.wifi.plist.corrupt-", 0), 0u) << names[0];
        // Kept byte for byte, so whatever was in it can still be looked at.
        EXPECT_EQ(Files::readText(env.sandbox().preferences() + "/" + names[0]).value(), content);
        // One line, saying whose it is once and where the file went.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_EQ(line.rfind("warning: UserDefaults: ", 0), 0u) << line;
        // "warning: " is 9 characters long, so the first "UserDefaults:" starts at 9. A search
        // from 20 begins past that start and finds only a second mention.
        EXPECT_EQ(line.find("UserDefaults:", 20), std::string::npos) << line;
        EXPECT_NE(line.find("kept it as " + env.sandbox().preferences() + "/" + names[0]), std::string::npos)
            << line;

        // The store has to be usable after the damage: a new list is written under the old name
        // and read back.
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
    // The blank in front is skipped before the text is judged, as it is for numbers.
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
    // Any type may be asked of any value. A nonzero integer reads as true, and an absent key as
    // false.
    EXPECT_TRUE(d.boolForKey("int"));
    EXPECT_FALSE(d.boolForKey("absent"));
    EXPECT_EQ(d.integerForKey("num"), 12);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(d.integerForKey("real"), 2);
    EXPECT_EQ(d.integerForKey("flag"), 1);
    // Data has no reading as a number, so the answer is 0, the same as for a missing key. Only the
    // readers that return an optional can show the difference.
    EXPECT_EQ(d.integerForKey("data"), 0);
    EXPECT_DOUBLE_EQ(d.doubleForKey("num"), 12.0);
    // Numbers turn into text, but booleans and data do not and give nullopt.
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
    // The length 3 is passed because a string built from the bare literal would end at the NUL and
    // hold just "a".
    d.setString("bad", std::string("a\0b", 3));
    // One bad element rules out the whole array; it is not stored with that element missing, as
    // the read at the end shows.
    d.setObject("badInside", PlistValue::Array{"ok", std::string("a\0b", 3)});
    d.setString("userAccount", "");
    d.setString("wifiTimeSum", "0");
    // An error here does not mean that nothing was written: the good values reach the disk in this
    // same call.
    auto stored = d.synchronize();
    EXPECT_FALSE(stored.ok()); // says what was left out
    EXPECT_NE(stored.error().description.find("NUL"), std::string::npos) << stored.error().description;
    // What was left out no longer counts as a pending change. If it did, every later synchronize()
    // would fail on the same value.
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
    // Seconds since 1970. The 2070 date lies just under 30 million seconds past lastInRange, and
    // the 1900 one is negative, so the range is overstepped at both ends.
    const TimeInterval in2070 = 3155760000.0, in1900 = -2208988800.0, lastInRange = 3125790847.0;
    d.setDate("wifiTime", in2070);
    d.setDate("early", in1900);
    d.setDate("lastInRange", lastInRange);
    d.setObject("nested", PlistValue::Dictionary{{"at", PlistValue::Date{in2070}}});
    d.setString("userAccount", "");
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    // The file holds a plain number for this key, and dateForKey accepts a number as a date, so
    // the caller sees no difference.
    EXPECT_EQ(d.dateForKey("wifiTime"), in2070);
    EXPECT_EQ(d.dateForKey("early"), in1900);
    EXPECT_EQ(d.dateForKey("lastInRange"), lastInRange);
    EXPECT_EQ(d.objectForKey("lastInRange"), PlistValue(PlistValue::Date{lastInRange})); // still a date
    // Inside a dictionary the change does show: the value went in as a Date and comes back as a
    // number, since no typed reader stands between it and the caller. Code that nests dates has to
    // accept both.
    EXPECT_EQ(d.dictionaryForKey("nested"), (PlistValue::Dictionary{{"at", in2070}}));
    EXPECT_EQ(d.stringForKey("userAccount"), "");
    EXPECT_EQ(d.dateForKey("userAccount"), std::nullopt);
}

TEST(UserDefaults, LargeTextsLiveInFilesOfTheirOwnAndASmallChangeRewritesOnlyTheList) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    const std::string reply(3 * 1024 * 1024, 'r');
    // One byte past kLargeText is enough for a text to get its own file.
    const std::string other(UserDefaults::kLargeText + 1, 'o');
    d.setString("getColumn", reply);
    d.setString("getTitleList&12", other);
    d.setString("backTime", "600");
    std::map<std::string, int> writes;
    // Counts each file about to be put in place, by the last part of its path. Returning an empty
    // result lets the write go on.
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        ++writes[target.substr(target.rfind('/') + 1)];
        return {};
    });
    ASSERT_TRUE(d.synchronize().ok());
    const std::string folder = d.valuesFolder();
    EXPECT_EQ(folder, env.sandbox().preferences() + "/com.veltrox.wifi.values");
    const std::string columnFile = "676574436f6c756d6e"; // "getColumn" in hex
    // One write for the list and one for each large text. The second name is "getTitleList&12" in
    // hex: its end, 26 31 32, stands for "&12". Hex keeps characters such as "&" or "/" in a key
    // out of the file name.
    EXPECT_EQ(writes,
              (std::map<std::string, int>{
                  {"com.veltrox.wifi.plist", 1}, {columnFile, 1}, {"6765745469746c654c697374263132", 1}}));
    // The list must not carry the large texts as well, or every small change would write megabytes
    // again.
    EXPECT_LT(Files::size(defaultsPath(env)).value(), 4096u);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder + "/" + columnFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A countdown: each second stores the seconds left and writes the small list alone.
    writes.clear();
    // From 599 down to 591, nine rounds with one changed value each.
    for (int left = 599; left > 590; --left) {
        d.setString("backTime", std::to_string(left));
        ASSERT_TRUE(d.synchronize().ok());
    }
    // Nine writes of the list and none of the large texts, which did not change.
    EXPECT_EQ(writes, (std::map<std::string, int>{{"com.veltrox.wifi.plist", 9}}));
    // Taken away before the test ends, because the hook refers to the local map.
    Files::setBeforeRenameHookForTesting(nullptr);

    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getColumn"), reply);
    EXPECT_EQ(d.stringForKey("getTitleList&12"), other);
    EXPECT_EQ(d.stringForKey("backTime"), "591");

    // Emptied (as a log-off empties the stored profile) and removed: the files go.
    d.setString("getColumn", "");
    d.removeObject("getTitleList&12");
    ASSERT_TRUE(d.synchronize().ok());
    // The emptied text is now small enough for the list, and the removed key has no value at all,
    // so neither keeps a file.
    EXPECT_TRUE(Files::list(folder).value().empty());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getColumn"), "");
    EXPECT_EQ(d.objectForKey("getTitleList&12"), std::nullopt);
}

TEST(UserDefaults, AValueFileTheListOutdatesOrThatIsNotOursIsNotRead) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    // Puts the key in the list with an empty text, which must win over the file planted for it
    // below.
    d.setString("getUserInfo", "");
    ASSERT_TRUE(d.synchronize().ok());
    const std::string folder = d.valuesFolder();
    // Nothing large has been stored, so the folder is made here for the planted files.
    ASSERT_TRUE(Files::createDirectories(folder).ok());
    // Left by a write that stopped before the list was written: the list is newer.
    ASSERT_TRUE(Files::writeAtomically(folder + "/67657455736572496e666f", std::string(5000, 'x')).ok());
    ASSERT_TRUE(Files::writeAtomically(folder + "/not-hex", "x").ok());
    ASSERT_TRUE(Files::writeAtomically(folder + "/61", std::string(5000, 'a')).ok()); // "a"
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("getUserInfo"), "");
    // The list does not know this key, so nothing there outdates the file and its text is taken
    // up.
    EXPECT_EQ(d.stringForKey("a"), std::string(5000, 'a'));
    EXPECT_EQ(d.objectForKey("not-hex"), std::nullopt);
    // The outdated file was deleted by the load, while the one whose name is not hex is left where
    // it is: it is ignored, not cleaned up.
    EXPECT_EQ(Files::list(folder).value(), (std::vector<std::string>{"61", "not-hex"}));
}

TEST(UserDefaults, ConcurrentWritersAndSynchronizeLoseNothing) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&d, t] {
            // Each thread has keys of its own, so no value is overwritten by design. With i at 0,
            // 10, 20, 30 and 40, every thread also synchronizes five times while the others are
            // still setting.
            for (int i = 0; i < 50; ++i) {
                d.setInteger("k" + std::to_string(t) + "_" + std::to_string(i), i);
                if (i % 10 == 0) (void)d.synchronize();
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Needed for the keys set after the last synchronize() inside the threads, such as k3_49.
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    // 4 threads times 50 keys; a smaller number means that a change was lost between a setter and
    // a write.
    EXPECT_EQ(d.dictionaryRepresentation().size(), 200u);
    EXPECT_EQ(d.integerForKey("k3_49"), 49);
}

TEST(UserDefaults, SynchronizeWritesOnlyWhenTheValuesDifferFromTheFile) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    int writes = 0;
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        // Only the list is counted; the steps below store nothing large.
        if (target == defaultsPath(env)) ++writes;
        return {};
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        // The running total after the step, not the writes of that step. A step that repeats the
        // number before it expects no write.
        int writesAfter;
    };
    // The steps build on each other and must keep their order. Changing a value and changing it
    // back expects no write, so it is the values that are compared with the file; a mark set by
    // every setter would give one write too many. The comparison also has to hold for values just
    // loaded from disk.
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
    // The hook runs when the new content is ready but not yet in place, so returning an error
    // makes this one write fail.
    Files::setBeforeRenameHookForTesting([](const std::string&) -> Result<void> {
        return Error{"test", 1, "disk full"};
    });
    EXPECT_FALSE(d.synchronize().ok());
    Files::setBeforeRenameHookForTesting(nullptr);
    // No setter ran in between. The store must still regard its values as different from the file,
    // or this call would report success with nothing on the disk.
    ASSERT_TRUE(d.synchronize().ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
}

TEST(UserDefaults, ReadersAndSettersDoNotWaitForAWriteOnTheDisk) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "Veltrox");
    // Large enough for its own file, so one synchronize() has two files to write while only the
    // list is held.
    d.setString("reply", std::string(UserDefaults::kLargeText + 1, 'r'));
    // Has to stand before the writer starts; otherwise the write could slip past it.
    DiskHold disk(defaultsPath(env));
    Result<void> stored;
    std::thread writer([&] { stored = d.synchronize(); });
    // From here on the write is known to be under way, so the calls below really run during it.
    EXPECT_TRUE(disk.waitForArrival());
    // The large text's file is written; the list is held on the disk.
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
    // Large texts too must be answered from memory while their files are being written.
    EXPECT_EQ(d.stringForKey("reply")->size(), UserDefaults::kLargeText + 1);
    d.setString("Push", "1");
    // The new key is visible at once: SSID, reply and Push.
    EXPECT_EQ(d.dictionaryRepresentation().size(), 3u);
    EXPECT_EQ(d.path(), defaultsPath(env));
    // Must come before the join, because the writer cannot finish while its write is held.
    disk.open();
    writer.join();
    EXPECT_FALSE(disk.gaveUp()) << "a read or a change waited for the write";
    // Read only after the join, since the writer thread assigns it.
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
    // An optional, so that the hold can be ended by reset() before the test is over; it is built
    // in place.
    std::optional<DiskHold> disk(std::in_place, defaultsPath(env));
    Result<void> first, second;
    std::thread older([&] { first = d.synchronize(); });
    EXPECT_TRUE(disk->waitForArrival());
    // Set while the older values are on their way to the disk, so the first write cannot contain
    // it.
    d.setString("SSID", "newer");
    std::thread newer([&] { second = d.synchronize(); });
    // The second thread may reach its write before or after this point. Either way its values must
    // land last; if the older write finished after it, "older" would come back on the reload.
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

TEST(UserDefaults, ATextUnderAKeyTooLongToNameAFileGetsAFileAsWell) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    // 143 characters make 286 hex digits, more than the 255 bytes common file systems allow for a
    // name. The plain hex name of the other tests cannot serve here.
    const std::string key = "getTitleList&" + std::string(130, '7'); // a reply under a long channel id
    const std::string reply(UserDefaults::kLargeText + 1, 'r');
    const std::string folder = d.valuesFolder();
    // As an older version stored it, inside the list: read back, then moved to a file of its own.
    ASSERT_TRUE(
        PropertyList::writeFile(defaultsPath(env), PlistValue(PlistValue::Dictionary{{key, reply}})).ok());
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.stringForKey(key), reply);
    // The small change gives the next synchronize() something to write, and that write also moves
    // the long text out of the list.
    d.setString("backTime", "600");
    ASSERT_TRUE(d.synchronize().ok());
    EXPECT_LT(Files::size(defaultsPath(env)).value(), 4096u);
    EXPECT_EQ(Files::list(folder).value().size(), 1u);

    // A countdown's seconds rewrite the small list alone.
    std::map<std::string, int> writes;
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        ++writes[target.substr(target.rfind('/') + 1)];
        return {};
    });
    for (int left = 599; left > 596; --left) {
        d.setString("backTime", std::to_string(left));
        ASSERT_TRUE(d.synchronize().ok());
    }
    Files::setBeforeRenameHookForTesting(nullptr);
    // Three rounds, 599 to 597, and three writes of the list: once moved, the long text is not
    // written again.
    EXPECT_EQ(writes, (std::map<std::string, int>{{"com.veltrox.wifi.plist", 3}}));

    UserDefaults::resetForTesting();
    // The key is recovered in full although the file name cannot hold its plain hex form.
    EXPECT_EQ(d.stringForKey(key), reply);
    d.removeObject(key);
    ASSERT_TRUE(d.synchronize().ok());
    // Removing the key must find the same file again, or the text would stay on the disk for good.
    EXPECT_TRUE(Files::list(folder).value().empty());
}

// A value held in `levels` arrays, one inside the other.
static PlistValue nested(int levels) {
    // Every pass wraps the value so far in one more array: nested(2) is [["x"]], and nested(0) is
    // the bare text.
    PlistValue value("x");
    for (int i = 0; i < levels; ++i)
        value = PlistValue(PlistValue::Array{std::move(value)});
    return value;
}

TEST(UserDefaults, AValueTheNextStartWouldRefuseIsLeftOutAndTheOthersAreReadBack) {
    struct Case {
        const char* name;
        PlistValue value;
        // Stands for two results at once: whether synchronize() succeeds and whether the value is
        // there after the reload.
        bool stored;
    };
    // The list itself is the first level.
    const Case cases[] = {
        {"as deep as a start reads", nested(PropertyList::kMaxDepth - 1), true},
        {"a level deeper", nested(PropertyList::kMaxDepth), false},
        {"300 levels", nested(300), false},
        {"longer than a start reads", PlistValue(PlistValue::Data(PropertyList::kLargestFile, 0x20)), false},
    };
    // The list adds one level, so kMaxDepth - 1 arrays end exactly at the limit and kMaxDepth
    // arrays are one too many. The data case has kLargestFile bytes before the list adds anything
    // around them, so the file would exceed what a start reads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment env;
        auto& d = UserDefaults::standard();
        d.setString("userAccount", "13800138000");
        d.setObject("time", c.value);
        EXPECT_EQ(d.synchronize().ok(), c.stored);
        UserDefaults::resetForTesting();
        // The point of refusing a value at the time of writing: had it gone into the list, the
        // next start would have turned down the whole file and lost this key too.
        EXPECT_EQ(d.stringForKey("userAccount"), "13800138000");
        EXPECT_EQ(d.objectForKey("time").has_value(), c.stored);
        // One plain list and no ".corrupt-" name beside it, so the reload found nothing to refuse.
        EXPECT_EQ(Files::list(env.sandbox().preferences()).value(),
                  std::vector<std::string>{"com.veltrox.wifi.plist"});
    }
}

TEST(UserDefaults, ValueFilesPastTheirBoundsAreNeitherWrittenNorReadAndDamageIsSetAside) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    const std::string folder = d.valuesFolder();
    const size_t largest = UserDefaults::kLargestValueFile;
    // The counts below rest on this ratio. "b" is small but not empty, so next to it only three
    // full files fit into the room for four; another ratio would need other keys.
    static_assert(UserDefaults::kLargestValueFiles / UserDefaults::kLargestValueFile == 4);
    // Counted in the files' names' order ("b" 62, "c1" 6331 ...): b and three full files fit, not a
    // fourth.
    d.setString("b", std::string(UserDefaults::kLargeText + 1, 'b'));
    // One byte past the bound for a single file, so it is refused whatever room the total has
    // left.
    d.setString("a", std::string(largest + 1, 'a'));
    for (const char* key : {"c1", "c2", "c3", "c4"})
        d.setString(key, std::string(largest, key[1]));
    auto stored = d.synchronize();
    ASSERT_FALSE(stored.ok()); // says what was left out, once
    EXPECT_TRUE(d.synchronize().ok());
    // 61, the name for "a", is missing because of its size, and 6334, for "c4", because of the
    // total. Going by name order makes the choice the same on every run.
    EXPECT_EQ(Files::list(folder).value(), (std::vector<std::string>{"62", "6331", "6332", "6333"}));
    UserDefaults::resetForTesting();
    EXPECT_EQ(d.objectForKey("a"), std::nullopt);
    EXPECT_EQ(d.objectForKey("c4"), std::nullopt);
    // value_or makes a missing value fail as size 0 instead of reading an empty optional.
    EXPECT_EQ(d.stringForKey("c3").value_or("").size(), largest);

    // Found on the disk: past the total ("c5"), past a file's bound ("d", none of it on the disk), a
    // FIFO ("e") and a link ("f").
    ASSERT_TRUE(Files::writeAtomically(folder + "/6335", std::string(largest, '5')).ok());
    ASSERT_TRUE(Files::writeAtomically(folder + "/64", std::string()).ok());
    // Lengthens the empty file to one byte past the bound without writing those bytes.
    ASSERT_EQ(::truncate((folder + "/64").c_str(), off_t(largest + 1)), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, so a load that simply
    // opened each entry would hang here.
    ASSERT_EQ(::mkfifo((folder + "/65").c_str(), 0600), 0);
    // Points at a valid value file, so being a link is the only reason to refuse it.
    ASSERT_EQ(::symlink((folder + "/62").c_str(), (folder + "/66").c_str()), 0);
    UserDefaults::resetForTesting();
    for (const char* key : {"c5", "d", "e", "f"})
        EXPECT_EQ(d.objectForKey(key), std::nullopt) << key;
    // The damaged entries must not cost the good ones: "c1" is still read.
    EXPECT_EQ(d.stringForKey("c1").value_or("").size(), largest);
    size_t setAside = 0;
    const auto names = Files::list(folder).value();
    for (const auto& name : names)
        setAside += name.find(".corrupt-") != std::string::npos;
    // All four were renamed, not deleted, and none of the good files was taken with them.
    EXPECT_EQ(setAside, 4u);
}

TEST(UserDefaults, APreferencesFileThatIsAFifoALinkOrTooLongIsSetAsideAndTheStartGoesOn) {
    // The text alone has kLargestFile characters, so with the tags around it the file is certainly
    // past the bound.
    const std::string tooLong =
        PropertyList::toXml(
            PlistValue(PlistValue::Dictionary{{"SSID", std::string(PropertyList::kLargestFile, 's')}}))
            .value();
    const std::pair<const char*, std::function<void(const std::string& path, const std::string& outside)>>
        cases[] = {
            {"fifo",
             [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
            {"link",
             [](const std::string& path, const std::string& outside) {
                 // The target is a valid list with an SSID of its own; a load that followed the
                 // link would show "theirs" instead of an empty store.
                 ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
             }},
            {"too long",
             [&](const std::string& path, const std::string&) {
                 ASSERT_TRUE(Files::writeAtomically(path, tooLong).ok());
             }},
        };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TestEnvironment env;
        // Lies beside the sandbox root, not in it, and is therefore removed by hand at the end of
        // each round.
        const std::string outside = env.sandbox().root() + "-outside.plist";
        ASSERT_TRUE(
            PropertyList::writeFile(outside, PlistValue(PlistValue::Dictionary{{"SSID", "theirs"}}), 0644)
                .ok());
        // Planted before the reset, so that the next load runs into it.
        make(defaultsPath(env), outside);
        UserDefaults::resetForTesting();
        auto& d = UserDefaults::standard();
        EXPECT_TRUE(d.dictionaryRepresentation().empty());
        auto names = Files::list(env.sandbox().preferences()).value();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("com.veltrox.wifi.plist.corrupt-", 0), 0u) << names[0];
        // Saving has to create a new list under the old name. Written through the link, it would
        // replace the text and mode of the file outside.
        d.setString("SSID", "ours");
        ASSERT_TRUE(d.synchronize().ok());
        struct stat st {};
        ASSERT_EQ(::stat(outside.c_str(), &st), 0);
        // Still 0644: the owner-only mode of the defaults was not applied to a file that is not
        // theirs.
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        EXPECT_EQ(PropertyList::readFile(outside).value(),
                  PlistValue(PlistValue::Dictionary{{"SSID", "theirs"}}));
        ::unlink(outside.c_str());
    }
}

TEST(UserDefaults, TemporariesAKilledWriteLeftAreRemovedAtTheNextStart) {
    TestEnvironment env;
    auto& d = UserDefaults::standard();
    d.setString("SSID", "Veltrox");
    d.setString("getColumn", std::string(UserDefaults::kLargeText + 1, 'c'));
    ASSERT_TRUE(d.synchronize().ok());
    const std::string preferences = env.sandbox().preferences();
    // A leftover is named by a dot, the name of the file being written, ".tmp-" and six
    // characters. One is planted for the list and one for a value file, as both folders have to be
    // swept.
    const std::string stale[] = {preferences + "/.com.veltrox.wifi.plist.tmp-Ab3dEf",
                                 d.valuesFolder() + "/.676574436f6c756d6e.tmp-x1Y2z3"};
    // The same shape but for a file the defaults do not write, so it must survive: going by
    // ".tmp-" alone would delete the work of others.
    const std::string notOurs = preferences + "/.other.plist.tmp-Ab3dEf";
    for (const auto& path : stale)
        ASSERT_TRUE(Files::writeAtomically(path, std::string(3 * 1024 * 1024, 'x')).ok());
    ASSERT_TRUE(Files::writeAtomically(notOurs, std::string("x")).ok());
    UserDefaults::resetForTesting();
    // Looked for before any value is read, so the removal must not wait for the first read.
    for (const auto& path : stale)
        EXPECT_FALSE(Files::exists(path)) << path;
    EXPECT_TRUE(Files::exists(notOurs));
    EXPECT_EQ(d.stringForKey("SSID"), "Veltrox");
}

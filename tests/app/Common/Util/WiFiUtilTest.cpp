/*
 * Exercises WiFiUtil in four areas: a daily count stored in user.plist, the size and clearing of
 * the caches directory, lists read from the bundle's configure.plist, and the labels for news
 * flags. The count tests move the rig's clock, call a counting method and read the stored record
 * back as one "day/time" string, so that a change of day and a change of number show up in the
 * same comparison. Tests that need a certain starting state write, link or damage the file
 * themselves before the first call.
 */
#include "Foundations.h"

#include "Common/Util/WiFiUtil.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace veltrox::test {
namespace {

using platform::PlistValue;

class WiFiUtilTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so one test's rig is not carried into the
    // next, and the tests rely on starting with no user.plist.
    Foundations rig;

    static constexpr platform::TimeInterval kDay = 86400;
    std::string userPlist() const { return rig.documents() + "/user.plist"; }
    // The stored record as "day/time", or "-" when there is none.
    static std::string record() {
        auto wifi = WiFiUtil::getWiFiTime();
        if (!wifi) return "-";
        // A missing or non-text field reads as "?", which keeps a damaged record apart from an
        // absent one: a record holding only the day 20261214 would read "20261214/?".
        auto text = [&](const char* key) {
            auto it = wifi->find(key);
            return it != wifi->end() && it->second.string() ? *it->second.string() : std::string("?");
        };
        return text("day") + "/" + text("time");
    }
};

TEST_F(WiFiUtilTest, FirstCountCreatesTheFile) {
    EXPECT_EQ(record(), "-");
    WiFiUtil::plusWiFiTimeForDay();
    auto plist = platform::PropertyList::readFile(userPlist());
    ASSERT_TRUE(plist.ok());
    // The whole file is compared, so an extra key would fail the test, and so would a count stored
    // as a number instead of the text "1".
    EXPECT_EQ(plist.value(), PlistValue(PlistValue::Dictionary{
                                 {"wifi", PlistValue::Dictionary{{"day", "20261214"}, {"time", "1"}}}}));
}

TEST_F(WiFiUtilTest, DailyCountAcrossMidnightAndAClockSetBack) {
    struct Step {
        platform::TimeInterval at; // seconds after 2026-12-14 17:00 CST
        enum { Plus, PlusTimes, Set } op;
        // Plus takes no argument and ignores this; its rows hold 1 because that is what the call
        // adds.
        int32_t seconds;
        const char* expected;
    };
    // The steps run in order on one stored record, so each expected value builds on the row
    // before: 2 plus 30 is 32, and one more at 23:59:59 is 33. The file remembers a single day. At
    // +kDay it is the 15th again, but the 41 counted for that day was overwritten when the clock
    // went back to the 14th, so 20 gives 20 and not 61.
    const Step steps[] = {
        {0, Step::Plus, 1, "20261214/1"},
        {1, Step::Plus, 1, "20261214/2"},
        {2, Step::PlusTimes, 30, "20261214/32"},
        {7 * 3600 - 1, Step::Plus, 1, "20261214/33"}, // 23:59:59
        {7 * 3600, Step::Plus, 1, "20261215/1"},      // midnight: a new day
        {7 * 3600 + 5, Step::PlusTimes, 40, "20261215/41"},
        {-3600, Step::Plus, 1, "20261214/1"}, // clock set back a day: that day starts afresh
        {-3599, Step::PlusTimes, 20, "20261214/21"},
        {kDay, Step::PlusTimes, 20, "20261215/20"}, // another day's record counts nothing
        {kDay + 1, Step::Set, 600, "20261215/600"},
        {kDay + 2, Step::Set, 0, "20261215/0"},
        {2 * kDay, Step::Set, 60, "20261216/60"},
    };
    for (const auto& step : steps) {
        // The time is set from the fixed start, not advanced from the last step, which is what
        // lets a negative offset put the clock back.
        rig.clock().setNow(Foundations::kStart + step.at);
        switch (step.op) {
        case Step::Plus:
            WiFiUtil::plusWiFiTimeForDay();
            break;
        case Step::PlusTimes:
            WiFiUtil::plusWiFiTimeForTimes(step.seconds);
            break;
        case Step::Set:
            WiFiUtil::setPlusWiFiTimeForDay(step.seconds);
            break;
        }
        EXPECT_EQ(record(), step.expected) << "at +" << step.at;
    }
}

TEST_F(WiFiUtilTest, TodaysRecordWithoutTimeAndOtherKeysKept) {
    // The day matches the rig's starting day, so the record counts as today's and its absent time
    // has to be taken as zero. The second key shows whether the update rewrites the whole root or
    // changes just its own entry.
    PlistValue::Dictionary root{{"wifi", PlistValue::Dictionary{{"day", "20261214"}}}, {"other", "kept"}};
    ASSERT_TRUE(platform::PropertyList::writeFile(userPlist(), root).ok());
    WiFiUtil::plusWiFiTimeForDay();
    EXPECT_EQ(record(), "20261214/1");
    auto plist = platform::PropertyList::readFile(userPlist());
    ASSERT_TRUE(plist.ok());
    ASSERT_NE(plist.value().find("other"), nullptr);
    EXPECT_EQ(*plist.value().find("other")->string(), "kept");
}

// A user.plist that is damage (a FIFO, a link, longer than a property list may be) or holds no
// dictionary is no record: the day's count starts afresh, and the file itself is kept beside it as
// "user.plist.corrupt-<time>" instead of being written over. A missing file is only missing.
TEST_F(WiFiUtilTest, AFileThatIsNoRecordIsKeptAsideAndTheDayStartsAfresh) {
    // The path is the sandbox root's name with a suffix, so the file lies beside the sandbox and
    // not in it. The test removes it itself at the end.
    const std::string outside = rig.env.sandbox().root() + "-outside.plist";
    // Today's day with a count of 99 makes a wrongly followed link visible: adding 5 would give
    // 104 where the test expects 5.
    const PlistValue::Dictionary theirs{
        {"wifi", PlistValue::Dictionary{{"day", "20261214"}, {"time", "99"}}}};
    ASSERT_TRUE(platform::PropertyList::writeFile(outside, theirs, 0644).ok());
    struct Case {
        const char* made;
        std::function<void(const std::string& path)> make;
    };
    // A plain open of a FIFO for reading blocks until a writer appears, so for that case a
    // careless read would hang the test and not just fail it.
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"no dictionary",
         [](const std::string& path) {
             ASSERT_TRUE(platform::PropertyList::writeFile(path, PlistValue("text")).ok());
         }},
        {"no property list",
         [](const std::string& path) { Foundations::writeText(path, "not a property list"); }},
        {"a link", [&](const std::string& path) { ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0); }},
        {"past its bound",
         [&](const std::string& path) {
             ASSERT_TRUE(platform::PropertyList::writeFile(path, theirs).ok());
             // truncate lengthens the file here, filling it with zero bytes up to one byte more
             // than the limit, so the size alone puts it out of bounds while its start is still a
             // valid list.
             ASSERT_EQ(::truncate(path.c_str(), off_t(platform::PropertyList::kLargestFile) + 1), 0);
         }},
        {"a fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    auto documents = [&] { return platform::Files::list(rig.documents()).value(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        // The prefix matches both user.plist and the copies set aside by the previous case. Left
        // in place, those copies would be counted again below.
        for (const auto& name : documents()) {
            if (name.starts_with("user.plist")) {
                ASSERT_TRUE(platform::Files::remove(rig.documents() + "/" + name).ok());
            }
        }
        c.make(userPlist());
        // lstat describes a link itself and not its target, so the inode and size compared later
        // are those of the entry that stood at this path.
        struct stat made {};
        const bool there = ::lstat(userPlist().c_str(), &made) == 0;
        EXPECT_EQ(record(), "-");
        WiFiUtil::plusWiFiTimeForTimes(5);
        EXPECT_EQ(record(), "20261214/5");
        std::vector<std::string> aside;
        for (const auto& name : documents())
            if (name.starts_with("user.plist.corrupt-")) aside.push_back(name);
        EXPECT_EQ(aside.size(), there ? 1u : 0u);
        // The missing case leaves nothing aside, so there is no entry to compare; after a failed
        // count, aside[0] might not exist either.
        if (aside.size() != 1) continue;
        // The very file that stood there, untouched.
        struct stat kept {};
        ASSERT_EQ(::lstat((rig.documents() + "/" + aside[0]).c_str(), &kept), 0);
        // An equal inode shows that the file was renamed, as a copy would have an inode of its
        // own.
        EXPECT_EQ(kept.st_ino, made.st_ino);
        EXPECT_EQ(kept.st_size, made.st_size);
    }
    auto left = platform::PropertyList::readFile(outside);
    ASSERT_TRUE(left.ok());
    EXPECT_EQ(left.value(), PlistValue(theirs)) << "the link's target is left alone";
    std::filesystem::remove(outside);
}

// 2147483600 + 100 is 2147483700, past the largest 32-bit signed value, so the count has to stop
// at 2147483647 and not wrap to a negative number.
TEST_F(WiFiUtilTest, CountStaysWithin32Bits) {
    WiFiUtil::setPlusWiFiTimeForDay(2147483600);
    WiFiUtil::plusWiFiTimeForTimes(100);
    EXPECT_EQ(record(), "20261214/2147483647");
}

TEST_F(WiFiUtilTest, CacheSizeAndClearing) {
    std::string caches = platform::Sandbox::current().caches();
    EXPECT_EQ(WiFiUtil::fileSizeAtPath(caches + "/missing"), 0u);
    EXPECT_EQ(WiFiUtil::folderSizeAtPath(caches + "/missing"), 0.0f);
    EXPECT_EQ(WiFiUtil::sumCaches(), 0.0f);
    ASSERT_TRUE(platform::Files::createDirectories(caches + "/images/a").ok());
    rig.writeText(caches + "/images/a/one.png", std::string(1048576, 'x'));
    rig.writeText(caches + "/two.bin", std::string(524288, 'y'));
    EXPECT_EQ(WiFiUtil::fileSizeAtPath(caches + "/two.bin"), 524288u);
    // Folders count with their own entries, as the file system gives them, not with what they hold.
    uint64_t folders = 0;
    // The size of a directory's own entry differs between file systems, so it is read with stat
    // and not written as a constant.
    for (const char* folder : {"/images", "/images/a"}) {
        struct stat info {};
        ASSERT_EQ(::stat((caches + folder).c_str(), &info), 0);
        EXPECT_EQ(WiFiUtil::fileSizeAtPath(caches + folder), uint64_t(info.st_size)) << folder;
        folders += uint64_t(info.st_size);
    }
    // If the entries had size zero, the sums below could not tell whether folders are counted at
    // all.
    ASSERT_GT(folders, 0u);
    // fileSizeAtPath gives bytes, while the folder sums are in units of 1048576 bytes: the two
    // files make 1.5, and the folder entries add a little. A folder's sum takes in the entries
    // below it but not its own, which is why the empty folder further down measures 0.
    EXPECT_FLOAT_EQ(WiFiUtil::sumCaches(), float(1048576 + 524288 + folders) / 1048576.0f);
    EXPECT_FLOAT_EQ(WiFiUtil::folderSizeAtPath(caches + "/images"),
                    float(1048576 + WiFiUtil::fileSizeAtPath(caches + "/images/a")) / 1048576.0f);
    ASSERT_TRUE(platform::Files::createDirectories(caches + "/empty").ok());
    EXPECT_EQ(WiFiUtil::folderSizeAtPath(caches + "/empty"), 0.0f);
    WiFiUtil::delCaches();
    EXPECT_EQ(WiFiUtil::sumCaches(), 0.0f);
    EXPECT_TRUE(platform::Files::isDirectory(caches));
    EXPECT_FALSE(platform::Files::exists(caches + "/images"));
}

TEST_F(WiFiUtilTest, ConfigureListsFromTheBundle) {
    // Asked before configure.plist exists, the key gives nothing. The same key is found once the
    // file is written, so the earlier miss must not be remembered.
    EXPECT_FALSE(WiFiUtil::getPlistDataForKey("profession"));
    PlistValue::Dictionary configure{{"profession", PlistValue::Array{"学生", "教师"}}};
    ASSERT_TRUE(platform::PropertyList::writeFile(rig.bundle() + "/configure.plist", configure).ok());
    auto profession = WiFiUtil::getPlistDataForKey("profession");
    ASSERT_TRUE(profession);
    EXPECT_EQ(*profession, PlistValue(PlistValue::Array{"学生", "教师"}));
    EXPECT_FALSE(WiFiUtil::getPlistDataForKey("step"));
}

TEST(WiFiUtil, NewsFlagLabels) {
    // A null label stands for a flag that has no text, for which the call must return an empty
    // optional and not an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "专题"},  {"2", "图集"},  {"5", "独家"},    {"8", "视频"},
        {"0", nullptr}, {"9", nullptr}, {"abc", nullptr}, {"", nullptr},
    };
    for (const auto& [flag, label] : cases) {
        auto text = WiFiUtil::getNewsFlg(flag);
        if (label)
            EXPECT_EQ(text.value_or("-"), label) << flag;
        else
            EXPECT_FALSE(text) << flag;
    }
    EXPECT_TRUE(WiFiUtil::isOkPWD(""));
}

} // namespace
} // namespace veltrox::test

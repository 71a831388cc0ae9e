/*
 * Exercises the app's error log and its date formatting against a real file in a fresh sandbox.
 * Entries go in through Common's write calls, and the result is checked both through Common's own
 * reader and by reading the file directly. The fixture's Foundations fixes the clock, the sandbox
 * and the time zone, so stamps can be written out literally: they read 17:00:00 until a test
 * advances the clock. Tests that switch the current sandbox or set the hook on file renames change
 * state the whole process shares, and put it back themselves.
 */
#include "Foundations.h"

#include "Common/Util/Common.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SetAside.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace veltrox::test {
namespace {

// Ten characters long, which the thread test relies on when it steps over a separator with a
// literal 10. It stands between two entries, not before the first or after the last.
constexpr const char* kSeparator = "@@@@@@@@@@";

class ErrorLogTest : public testing::Test {
protected:
    // gtest makes a new fixture object for each test, so this member brings a fresh sandbox and a
    // clock set back to kStart.
    Foundations rig;

    // Goes past Common, so that a mistake in its reader cannot hide one in its writer. A failed
    // read gives empty text, so tests that must tell a missing file from an empty one ask the file
    // system.
    std::string log() const { return rig.readText(rig.documents() + "/Log/Error.log"); }
};

TEST_F(ErrorLogTest, FirstEntryCreatesFolderAndFileWithoutSeparator) {
    // The folder has to be absent at first, or the write would not show that it makes it.
    ASSERT_FALSE(std::filesystem::exists(rig.documents() + "/Log"));
    Common::writeErrorLogToFile("probe failed");
    EXPECT_EQ(Common::getLogFilePath(), rig.documents() + "/Log/Error.log");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]probe failed");
}

TEST_F(ErrorLogTest, LaterEntriesArePrecededBySeparatorWithoutLineBreak) {
    // The line break is part of this entry's own text; the expected file shows that the logger
    // adds none of its own.
    Common::writeErrorLogToFile("first\n");
    // 3661 seconds are one hour, one minute and one second, which takes the stamp from 17-00-00 to
    // 18-01-01.
    rig.clock().advanceTo(Foundations::kStart + 3661);
    Common::writeErrorLogToFile("second");
    EXPECT_EQ(log(),
              std::string("[2026-12-14 17-00-00]first\n") + kSeparator + "[2026-12-14 18-01-01]second");
    EXPECT_EQ(Common::readErrorLogFromFile(), log());
}

TEST_F(ErrorLogTest, AfterDeletionNextEntryStartsNewFile) {
    EXPECT_EQ(Common::readErrorLogFromFile(), "");
    Common::writeErrorLogToFile("a");
    Common::deleteErrorLogFile();
    EXPECT_EQ(Common::readErrorLogFromFile(), "");
    Common::deleteErrorLogFile(); // no file: ignored
    Common::writeErrorLogToFile("b");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]b");
}

TEST_F(ErrorLogTest, AnEntryAfterItsFolderWentOrTheSandboxChangedStillLands) {
    Common::writeErrorLogToFile("a");
    // Removed without the logger being told: a writer that made its folder just once would lose
    // the next entry.
    std::filesystem::remove_all(rig.documents() + "/Log");
    Common::writeErrorLogToFile("b");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]b");

    // Now the parent is gone as well, so two levels have to be made again.
    std::filesystem::remove_all(rig.documents());
    Common::writeErrorLogToFile("c");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]c");
    // The mask drops the set-id and sticky bits, leaving the nine permission bits to compare with
    // 0700.
    EXPECT_EQ(std::filesystem::status(rig.documents() + "/Log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    const std::string first = platform::Sandbox::current().root();
    const std::string second = first + "-second";
    // The path follows the current sandbox on each write: "d" must land under the second root, and
    // "e" back in the first file, behind "c".
    platform::Sandbox::setCurrent(second);
    Common::writeErrorLogToFile("d");
    // Put back before the checks too, since log() finds its path through the current sandbox.
    platform::Sandbox::setCurrent(first);
    Common::writeErrorLogToFile("e");
    EXPECT_EQ(rig.readText(second + "/Documents/Log/Error.log"), "[2026-12-14 17-00-00]d");
    EXPECT_EQ(log(), std::string("[2026-12-14 17-00-00]c") + kSeparator + "[2026-12-14 17-00-00]e");
    // This root lies beside the rig's own sandbox, not in it, so the test removes it itself.
    std::filesystem::remove_all(second);
}

TEST_F(ErrorLogTest, ALinkOrAFifoInPlaceOfTheLogIsSetAsideAndTheEntryLandsInANewLog) {
    const std::string folder = rig.documents() + "/Log";
    const std::string path = folder + "/Error.log";
    // Outside the sandbox: the file a link would have the entry appended to and made owner-only.
    const std::string outside = platform::Sandbox::current().root() + "-outside.txt";
    // Each maker returns 0 on success, as symlink and mkfifo do. They capture the paths by
    // reference and so must run while these locals live.
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"link", [&] { return ::symlink(outside.c_str(), path.c_str()); }},
        {"fifo", [&] { return ::mkfifo(path.c_str(), 0600); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Emptied for each case, so that the one file counted as set aside below is this case's
        // own.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Text and mode are set afresh for each case, so that a write through the link, or a
        // change of mode, would show.
        rig.writeText(outside, "theirs");
        std::filesystem::permissions(outside, std::filesystem::perms(0644));
        ASSERT_EQ(make(), 0);
        platform::test::LogCapture warnings;
        Common::writeErrorLogToFile("probe failed");
        // symlink_status looks at the name itself. Plain status would follow a link, and a link to
        // a regular file would then pass.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(log(), "[2026-12-14 17-00-00]probe failed");
        EXPECT_EQ(rig.readText(outside), "theirs");
        EXPECT_EQ(std::filesystem::status(outside).permissions(), std::filesystem::perms(0644));
        const auto setAside = platform::test::setAsideBeside(path);
        ASSERT_EQ(setAside.size(), 1u);
        // Where it went is told once.
        ASSERT_EQ(warnings.lines().size(), 1u);
        EXPECT_NE(warnings.lines()[0].find("kept it as " + setAside[0]), std::string::npos)
            << warnings.lines()[0];
    }
    std::filesystem::remove(outside);
}

TEST_F(ErrorLogTest, TransportFailureIsLoggedAsPrettyJsonAfterStamp) {
    Common::writeToFileWithError({"NSURLErrorDomain", -1001, "请求超时。"}, "IF00051004");
    std::string text = log();
    // With a start position of 0, rfind can match only at the beginning, which makes it a prefix
    // test.
    ASSERT_EQ(text.rfind("[2026-12-14 17-00-00]{\n", 0), 0u) << text;
    EXPECT_NE(text.find("  \"tid\" : \"IF00051004\""), std::string::npos) << text;
    // The stamp is 21 characters: two brackets, ten for the date, a space and eight for the time.
    // The JSON starts right after it.
    auto body = nlohmann::json::parse(text.substr(21));
    // Equality leaves no room for further members: the error's domain and its code -1001 are not
    // logged.
    EXPECT_EQ(body, (nlohmann::json{{"tid", "IF00051004"}, {"error", "请求超时。"}}));
}

TEST_F(ErrorLogTest, RejectedReplyIsLoggedWholeAndNonContainersWriteNothing) {
    nlohmann::json reply = {{"header", {{"ret", "1"}, {"errMsg", "用户不存在"}}}, {"body", nullptr}};
    // Neither null nor a string is an object or an array. Both must leave no file at all, rather
    // than a stamp with nothing behind it.
    Common::writeErrorResponseToFile(nlohmann::json());
    Common::writeErrorResponseToFile("plain text");
    EXPECT_FALSE(std::filesystem::exists(Common::getLogFilePath()));
    Common::writeErrorResponseToFile(reply);
    EXPECT_EQ(nlohmann::json::parse(log().substr(21)), reply);
}

TEST_F(ErrorLogTest, TextThatIsNotUtf8WritesNothingAndUnreadableLogReadsEmpty) {
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte, so the whole entry
    // is refused.
    Common::writeErrorLogToFile("bad \xC3\x28 byte");
    EXPECT_FALSE(std::filesystem::exists(Common::getLogFilePath()));
    std::filesystem::create_directories(rig.documents() + "/Log");
    // Neither byte can occur in UTF-8. The reader answers with empty text, just as it does for a
    // missing file.
    rig.writeText(Common::getLogFilePath(), "\xFF\xFE");
    EXPECT_EQ(Common::readErrorLogFromFile(), "");
}

TEST_F(ErrorLogTest, UncaughtExceptionRecordCarriesBothTimes) {
    std::string record = Common::uncaughtExceptionRecord("NSRangeException", "index 3 beyond bounds",
                                                         {"0 Veltrox 0x1 main", "1 libc 0x2 start"});
    EXPECT_EQ(record,
              "<- 2026-12-14 17:00:00 ->[ Uncaught Exception ]\r\n"
              "Name: NSRangeException, Reason: index 3 beyond bounds\r\n"
              "[ Fe Symbols Start ]\r\n0 Veltrox 0x1 main\r\n1 libc 0x2 start\r\n[ Fe Symbols End ]\r\n\r\n");
    Common::writeErrorLogToFile(record);
    // The record goes in with its CRLF line ends unchanged and gets the usual stamp in front, so
    // the entry holds the time twice, once with dashes and once with colons.
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]" + record);
}

TEST_F(ErrorLogTest, WritersOnManyThreadsNeverInterleave) {
    constexpr int kThreads = 8, kEach = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                Common::writeErrorLogToFile("thread " + std::to_string(t) + " entry " + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    std::string text = log();
    int entries = 0;
    // Walks the log entry by entry. After the last one the position is set past the end, which
    // stops the loop. A separator at the very end would leave the position equal to the size, so
    // an empty entry would still be visited and fail the prefix check.
    for (size_t at = 0; at <= text.size(); ++entries) {
        size_t next = text.find(kSeparator, at);
        std::string entry = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        ASSERT_EQ(entry.rfind("[2026-12-14 17-00-00]thread ", 0), 0u) << entry;
        at = next == std::string::npos ? text.size() + 1 : next + 10;
    }
    // 8 threads with 40 entries each make 320; a lost entry would lower the count.
    EXPECT_EQ(entries, kThreads * kEach);
}

TEST_F(ErrorLogTest, DeletingUploadedTextKeepsEntriesWrittenMeanwhile) {
    Common::writeErrorLogToFile("one");
    // Stands for the text being uploaded; "two" is written after it was taken.
    std::string uploaded = Common::readErrorLogFromFile();
    Common::writeErrorLogToFile("two");
    Common::deleteUploadedErrorLog(uploaded);
    // The separator went together with the uploaded entry, so "two" now starts the file as a first
    // entry does.
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]two");
    // Text that is not in the log must leave it as it is.
    Common::deleteUploadedErrorLog("[something else]");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]two");
    Common::deleteUploadedErrorLog(Common::readErrorLogFromFile());
    // When nothing is left the file itself goes, and the next entry starts a new one without a
    // separator.
    EXPECT_FALSE(std::filesystem::exists(Common::getLogFilePath()));
    Common::writeErrorLogToFile("three");
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]three");
}

TEST_F(ErrorLogTest, AnOldLogPastTheCapIsCutToItsNewestEntriesBeforeItIsReadOrUploaded) {
    // An older install's log: 64 MB of a damaged start (a hole of NULs), then whole entries.
    std::string tail;
    // Each round adds about 1,045 bytes, some 418 KB in all. The tail must be about as long as
    // kTrimmedLogBytes or longer, or the lower bound on the size read below could not hold.
    for (int i = 0; i < 400; ++i)
        tail += std::string(kSeparator) + "[2026-12-01 08-00-00]old entry " + std::to_string(i) + " " +
                std::string(1000, 'o');
    const std::string path = Common::getLogFilePath();
    std::filesystem::create_directories(rig.documents() + "/Log");
    { std::ofstream(path) << "x"; }
    // Growing a file this way fills the new part with NUL bytes, without the test writing them
    // out.
    std::filesystem::resize_file(path, 64u * 1024 * 1024);
    { std::ofstream(path, std::ios::app) << tail; }

    const std::string read = Common::readErrorLogFromFile();
    EXPECT_LE(read.size(), Common::kTrimmedLogBytes);
    // The cut moves on to the next entry boundary, which costs less than one entry; 1100 is a
    // little more than an entry with its separator.
    EXPECT_GT(read.size(), Common::kTrimmedLogBytes - 1100);
    EXPECT_EQ(read.rfind("[2026-12-01 08-00-00]old entry ", 0), 0u) << "starts with a whole entry";
    EXPECT_TRUE(read.ends_with("old entry 399 " + std::string(1000, 'o')));
    EXPECT_EQ(log(), read) << "the file is cut to what was read";
    Common::writeErrorLogToFile("new");
    // This depends on the file having been cut as well: the text read is then what the file starts
    // with, and only the entry written since remains.
    Common::deleteUploadedErrorLog(read);
    EXPECT_EQ(log(), "[2026-12-14 17-00-00]new");

    // One damaged stretch without any entry boundary: nothing of it is kept or sent.
    Common::deleteErrorLogFile();
    { std::ofstream(path) << std::string(Common::kMaxLogBytes + 1, 'd'); }
    // With no separator to cut at there is no whole entry to keep, so the reader gives nothing and
    // removes the file.
    EXPECT_EQ(Common::readErrorLogFromFile(), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ErrorLogTest, DateHelpersFormatLocalTime) {
    struct Case {
        platform::TimeInterval time;
        const char* pattern;
        const char* expected;
    };
    // Seven hours after 17:00 is midnight of the next day, and the extra 0.9 seconds are dropped,
    // not rounded up to the next second.
    const Case cases[] = {
        {Foundations::kStart, "yyyy-MM-dd HH:mm:ss", "2026-12-14 17:00:00"},
        {Foundations::kStart + 7 * 3600 + 0.9, "[yyyy-MM-dd HH-mm-ss]", "[2026-12-15 00-00-00]"},
        {Foundations::kStart, "yyyy-MM-dd HH", "2026-12-14 17"},
        {Foundations::kStart, "YYYYMMdd", "20261214"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::getDateStringFromDate(c.time, c.pattern), c.expected) << c.pattern;
    rig.clock().advanceTo(Foundations::kStart + 59);
    EXPECT_EQ(Common::getNowDateStringWithFormat("HH:mm:ss"), "17:00:59");
}

TEST_F(ErrorLogTest, EntriesAreCutAndTheOldestDroppedAtTheCaps) {
    // A long entry is cut on a character boundary.
    Common::writeErrorLogToFile(std::string(Common::kMaxEntryBytes, 'x') + "汉字");
    EXPECT_LE(log().size(), Common::kMaxEntryBytes);
    // The ellipsis that marks a cut takes three bytes in UTF-8. It counts towards the cap, since
    // the size checked above is that of the whole file.
    EXPECT_EQ(log().substr(log().size() - 3), "…");

    // A rejected reply that is deep and wide writes one bounded entry.
    nlohmann::json reply = nlohmann::json::array();
    // Each round wraps the array so far in a new one beside 100 characters, giving 500 levels and
    // 50,000 characters of text.
    for (int i = 0; i < 500; ++i)
        reply = nlohmann::json::array({reply, std::string(100, 'y')});
    Common::deleteErrorLogFile();
    Common::writeErrorResponseToFile(reply);
    EXPECT_LE(log().size(), Common::kMaxEntryBytes);

    // Past the file's cap the oldest entries go first; the newest are kept whole.
    Common::deleteErrorLogFile();
    const std::string filler(1000, 'z');
    // The fillers of this many entries pass the cap by themselves; stamps and separators come on
    // top.
    const int count = int(Common::kMaxLogBytes / filler.size()) + 50;
    for (int i = 0; i < count; ++i)
        Common::writeErrorLogToFile("entry " + std::to_string(i) + " " + filler);
    const std::string text = log();
    EXPECT_LE(text.size(), Common::kMaxLogBytes);
    // A cut leaves a little less than kTrimmedLogBytes, as it falls on an entry boundary. Two
    // fillers' length allows for that.
    EXPECT_GT(text.size(), Common::kTrimmedLogBytes - 2 * filler.size());
    EXPECT_EQ(text.find("entry 0 "), std::string::npos);
    EXPECT_NE(text.find("entry " + std::to_string(count - 1) + " "), std::string::npos);
    EXPECT_EQ(text.substr(0, 1), "[") << "the file starts with a whole entry";
}

TEST_F(ErrorLogTest, AFullLogIsCutOnceToHalfItsCapNotRewrittenForEveryEntry) {
    const std::string filler(1000, 'z');
    int rewrites = 0;
    // Counts files put in place by a rename, which an append does without. The empty result lets
    // the rename go ahead.
    platform::Files::setBeforeRenameHookForTesting([&](const std::string&) -> platform::Result<void> {
        ++rewrites;
        return {};
    });
    int written = 0;
    // The first rename makes the file and the second is the first cut, so the loop stops right
    // after the entry that passed the cap.
    while (rewrites < 2)
        Common::writeErrorLogToFile("entry " + std::to_string(written++) + " " + filler);
    // The 64 bytes leave room for the newest entry's stamp, separator and words, 38 characters
    // plus its number.
    EXPECT_LE(log().size(), Common::kTrimmedLogBytes + filler.size() + 64) << "cut in one step, to half";
    // The freed half takes the next entries by appending.
    const int freedEntries = int(Common::kTrimmedLogBytes / (filler.size() + 40)) - 1;
    for (int i = 0; i < freedEntries; ++i)
        Common::writeErrorLogToFile("later " + std::to_string(i) + " " + filler);
    // Cleared before the test returns, because the hook refers to the local counter.
    platform::Files::setBeforeRenameHookForTesting(nullptr);
    EXPECT_EQ(rewrites, 2) << "the first entry made the file, the second cut it; the rest appended";
    EXPECT_NE(log().find("later " + std::to_string(freedEntries - 1) + " "), std::string::npos);
    EXPECT_EQ(log().substr(0, 1), "[");
}

} // namespace
} // namespace veltrox::test

// The first start's copy of area.db, its opening (the database, its journal and its WAL) and a
// write to the message list, with Documents swapped for a link to a folder outside the sandbox: at
// each instant one of these calls has checked a folder and goes on to use it, and over and over
// from a thread. Nothing out there may be made, written, removed or given another mode.
#include "Foundations.h"

#include "Common/Util/Common.h"
#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/LinkSwap.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

namespace veltrox::test {
namespace {

namespace fs = std::filesystem;
using platform::FileCalls;
using platform::Files;
using platform::test::LinkSwap;
using platform::test::treeSnapshot;

class DatabaseLinkSwapTest : public testing::Test {
protected:
    Foundations rig;
    std::string outside = rig.env.sandbox().root() + "-outside";

    void SetUp() override {
        platform::UserDefaults::standard().setString("userAccount", "13800138000");
        fs::copy_file(rig.builtBundle() + "/area.db", rig.bundle() + "/area.db");
        // What a swapped Documents would name: a database and a log folder open to others.
        fs::create_directories(outside + "/Log");
        fs::copy_file(rig.builtBundle() + "/area.db", outside + "/area.db");
        ::chmod(outside.c_str(), 0755);
        ::chmod((outside + "/Log").c_str(), 0755);
        ::chmod((outside + "/area.db").c_str(), 0644);
    }
    void TearDown() override {
        FileCalls::setFolderCheckedHookForTesting(nullptr);
        SQLiteUtil::sharedInstance().resetForTesting();
        fs::remove_all(outside);
    }

    // A first start's work on Documents: area.db copied in and opened, a message written and
    // listed, a line in the error log.
    static void firstStart() {
        SQLiteUtil& db = SQLiteUtil::sharedInstance();
        (void)DBUtil::copyFileFromResourceTOSandbox();
        if (db.openDataBase()) {
            db.insertPushInfo({"", "一", "false", "t1", "2026-12-14 17:00:00", ""});
            (void)db.getPushInfo();
            db.closeDataBase();
        }
        (void)Files::append(Common::getLogFilePath(), "a line\n");
        db.resetForTesting();
    }
    void startAfresh() {
        SQLiteUtil::sharedInstance().resetForTesting();
        fs::remove_all(rig.env.sandbox().root() + "/Documents");
        fs::remove_all(rig.env.sandbox().root() + "/Documents.link");
    }
};

TEST_F(DatabaseLinkSwapTest, DocumentsSwappedForALinkAtAnyCheckOfAFirstStartIsNeverFollowed) {
    const auto before = treeSnapshot(outside);
    // The swap comes at the first check, the second, and so on until a start checks no more.
    bool swappedLate = true;
    for (int at = 1; swappedLate && at < 60; ++at) {
        SCOPED_TRACE("swapped at check " + std::to_string(at));
        startAfresh();
        LinkSwap swap(rig.env.sandbox().root() + "/Documents", outside);
        int checks = 0;
        swappedLate = false;
        FileCalls::setFolderCheckedHookForTesting([&](const std::string&) {
            if (++checks == at) swappedLate = swap.swap();
        });
        firstStart();
        FileCalls::setFolderCheckedHookForTesting(nullptr);
        (void)swap.stopStorm();
        ASSERT_EQ(treeSnapshot(outside), before);
    }
    EXPECT_FALSE(swappedLate) << "the start went on checking past the last swap tried";
}

TEST_F(DatabaseLinkSwapTest, DocumentsSwappedForALinkOverAndOverWhileStartsRunIsNeverFollowed) {
    const auto before = treeSnapshot(outside);
    LinkSwap swap(rig.env.sandbox().root() + "/Documents", outside);
    swap.startStorm();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    for (; rounds < 150 && std::chrono::steady_clock::now() < end; ++rounds) {
        firstStart();
        (void)Files::remove(rig.env.sandbox().root() + "/Documents/area.db");
    }
    const uint64_t swaps = swap.stopStorm();
    EXPECT_GT(swaps, 1000u) << "Documents was hardly swapped";
    EXPECT_EQ(treeSnapshot(outside), before) << rounds << " rounds, " << swaps << " swaps";
}

TEST_F(DatabaseLinkSwapTest, ALinkUnderTheNameOfADatabaseFileIsSetAsideAndNeverFollowed) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        SCOPED_TRACE(std::string("area.db") + suffix);
        startAfresh();
        const std::string documents = rig.documents();
        ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
        const std::string theirs = outside + "/theirs" + suffix;
        Foundations::writeText(theirs, "theirs");
        ::chmod(theirs.c_str(), 0644);
        if (*suffix == '\0') fs::remove(documents + "/area.db");
        fs::create_symlink(theirs, documents + "/area.db" + suffix);
        const auto before = treeSnapshot(outside);
        SQLiteUtil& db = SQLiteUtil::sharedInstance();
        ASSERT_TRUE(db.openDataBase());
        db.insertPushInfo({"", "一", "false", "t1", "2026-12-14 17:00:00", ""});
        EXPECT_EQ(db.getPushInfo().size(), 1u);
        db.closeDataBase();
        db.resetForTesting();
        EXPECT_EQ(treeSnapshot(outside), before);
        EXPECT_FALSE(fs::is_symlink(documents + "/area.db" + suffix));
    }
}

} // namespace
} // namespace veltrox::test

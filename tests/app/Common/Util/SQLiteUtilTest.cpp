/*
 * Exercises the app's SQLite database on a real file in a fresh sandbox: copying area.db in,
 * opening and repairing it, and the reads and writes of regions, messages, favourites, read marks
 * and statistics. All tests share one SQLiteUtil with a use count, and those that need the file
 * opened anew call resetForTesting first. Which user's rows a call sees depends on the userAccount
 * default, emptied before each test. Disk faults come from a wrapper around SQLite's default file
 * system, which reaches only connections opened while it is installed.
 */
#include "Foundations.h"

#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteSandbox.h"
#include "Common/Util/SQLiteUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/LogCapture.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <thread>

namespace veltrox::test {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<SQLiteUtil::StatisticsRow>;

// A disk that fails: while installed as SQLite's default file system, in front of the app's own
// (SQLiteSandbox), the files it is told to fail cannot be opened, and reads or writes of every file
// answer the error it is told to give.
class FailingDisk {
public:
    // CannotOpenLog refuses just the files whose names end in -wal. ReadsFail and Full let files
    // open and then fail each read, or each write, whichever file it is for.
    enum class Fault { None, CannotOpenLog, ReadsFail, Full };

    // Starts from a copy of the real file system, so everything but the name, the file size and
    // xOpen stays as it was.
    FailingDisk() {
        // Installed first, so that the default looked up next is the app's own file system and its
        // handling of files is tested too.
        SQLiteSandbox::install();
        // A null name asks SQLite for the current default.
        s_real = sqlite3_vfs_find(nullptr);
        m_vfs = *s_real;
        m_vfs.zName = "failing-disk";
        // SQLite allocates szOsFile bytes for each file it opens. Asking for both sizes together
        // gives one block with the wrapper in front and the real file's data behind it.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.xOpen = &FailingDisk::open;
        // The 1 makes it the default, so that an open naming no file system comes here. SQLite
        // keeps the pointer, which is why m_vfs must stay in place until it is unregistered.
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // Connections opened through the wrapper must be closed by now, since they go on using m_vfs.
    // The tests do this with resetForTesting.
    ~FailingDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        // Registering the real one again with 1 makes it the default once more.
        sqlite3_vfs_register(s_real, 1);
        // The fault is static and would otherwise outlast this object.
        s_fault = Fault::None;
    }
    static void set(Fault fault) { s_fault = fault; }

private:
    // The real file follows this header in the memory SQLite gives for the file.
    struct File {
        // Must stay the first member: SQLite hands back a pointer to it, and the callbacks cast
        // that to File.
        sqlite3_file base;
        // One table for each open file, as it begins as a copy of that file's own. The pointer in
        // base leads here.
        sqlite3_io_methods methods;
        // One whole File further on is the first byte past this header, where the real file's part
        // of the block begins.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        // SQLite passes a null name for temporary files, and a std::string cannot be made from
        // null.
        const std::string path = name ? name : "";
        // Only the write-ahead log is refused. The database file still opens, so the caller meets
        // the fault after a good start.
        if (s_fault == Fault::CannotOpenLog && path.ends_with("-wal")) return SQLITE_CANTOPEN;
        int code = s_real->xOpen(s_real, name, wrapper->real(), flags, outFlags);
        if (code != SQLITE_OK) {
            // A null method table tells SQLite that there is no open file here to close.
            file->pMethods = nullptr;
            return code;
        }
        // The copy keeps the real file's version number, by which SQLite decides which methods it
        // may call. The functions must then all be replaced, as the real ones would take the
        // wrapper for their own file.
        wrapper->methods = *wrapper->real()->pMethods;
        // Closes only the real file; the memory of both belongs to SQLite.
        wrapper->methods.xClose = [](sqlite3_file* f) {
            auto* w = reinterpret_cast<File*>(f);
            return w->real()->pMethods->xClose(w->real());
        };
        // The fault is looked at on each call, so set() also acts on files that are already open.
        wrapper->methods.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            auto* w = reinterpret_cast<File*>(f);
            if (s_fault == Fault::ReadsFail) return SQLITE_IOERR_READ;
            return w->real()->pMethods->xRead(w->real(), buffer, amount, offset);
        };
        wrapper->methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            auto* w = reinterpret_cast<File*>(f);
            if (s_fault == Fault::Full) return SQLITE_FULL;
            return w->real()->pMethods->xWrite(w->real(), data, amount, offset);
        };
        // Every other method goes to the real file.
        forward(wrapper->methods);
        file->pMethods = &wrapper->methods;
        return SQLITE_OK;
    }
    // Each lambda exchanges the wrapper for the real file behind it. They capture nothing, because
    // the table holds plain C function pointers. The shared-memory and fetch entries are filled in
    // for any version; SQLite calls them only if the copied version number includes them.
    static void forward(sqlite3_io_methods& m) {
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int remove) {
            return real(f)->pMethods->xShmUnmap(real(f), remove);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        };
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    // Static because SQLite's callbacks carry no pointer to a FailingDisk. There can thus be only
    // one at a time.
    static inline sqlite3_vfs* s_real = nullptr;
    static inline Fault s_fault = Fault::None;
    sqlite3_vfs m_vfs{};
};

class DatabaseTest : public testing::Test {
protected:
    Foundations rig;

    // Each test starts as the user with the empty name, whose rows carry an empty user id.
    void SetUp() override { setUser(""); }
    static SQLiteUtil& db() { return SQLiteUtil::sharedInstance(); }
    static void setUser(const std::string& user) {
        // The database calls look the user up each time, so a test can switch users without
        // opening the database again.
        platform::UserDefaults::standard().setString("userAccount", user);
    }
    // The built database in this test's bundle, copied into Documents and opened.
    void openShippedDatabase() {
        ASSERT_TRUE(fs::exists(rig.builtBundle() + "/area.db")) << rig.builtBundle() + "/area.db";
        // copy_file refuses to overwrite, so this helper can run only once in a test.
        fs::copy_file(rig.builtBundle() + "/area.db", rig.bundle() + "/area.db");
        ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
        ASSERT_TRUE(db().openDataBase());
    }
    static std::vector<std::string> ids(const std::vector<CityInfo>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows)
            out.push_back(row.cid);
        return out;
    }
};

TEST_F(DatabaseTest, MissingResourceLeavesNoDatabaseAndStatementsFailQuietly) {
    // The test's bundle starts out empty, so there is nothing to copy.
    EXPECT_FALSE(DBUtil::copyFileFromResourceTOSandbox());
    EXPECT_FALSE(fs::exists(rig.documents() + "/area.db"));
    ASSERT_TRUE(db().openDataBase()); // creates an empty database
    EXPECT_TRUE(db().getLevel1CityInfo().empty());
    // -1 is the answer of a statement that failed; the DROP TABLE statements further down answer
    // 1.
    EXPECT_EQ(db().exec("DELETE FROM tb_msg", {}), -1);
    EXPECT_EQ(db().insert("INSERT INTO tb_favor (id, userId) VALUES (?, ?)", {"1", ""}), -1);
    auto statistics = db().getAllStatistics();
    // An open connection answers with an empty list here, while a closed one gives no value at
    // all, as the use count test shows.
    ASSERT_TRUE(statistics.has_value());
    EXPECT_TRUE(statistics->empty());
    db().updateStatisticsWithName("appUse", ""); // nothing to count into; no crash
}

TEST_F(DatabaseTest, CopyKeepsAnExistingDatabase) {
    // Copying does not look at the content, so two plain texts are enough to tell which file ended
    // up in Documents.
    rig.writeText(rig.bundle() + "/area.db", "shipped");
    rig.writeText(rig.documents() + "/area.db", "user's own");
    EXPECT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    EXPECT_EQ(rig.readText(rig.documents() + "/area.db"), "user's own");
    fs::remove(rig.documents() + "/area.db");
    EXPECT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    EXPECT_EQ(rig.readText(rig.documents() + "/area.db"), "shipped");
    // A source that is not there gives false and must not leave an empty file behind.
    EXPECT_FALSE(DBUtil::copyMissingFile(rig.bundle() + "/absent.db", rig.documents()));
    EXPECT_FALSE(fs::exists(rig.documents() + "/absent.db"));
}

TEST_F(DatabaseTest, UseCountKeepsConnectionOpenUntilLastClose) {
    openShippedDatabase();
    // The helper has already opened it once, so this is the second use and the first close must
    // leave the connection open.
    ASSERT_TRUE(db().openDataBase());
    db().closeDataBase();
    EXPECT_TRUE(db().isOpen());
    EXPECT_FALSE(db().getLevel1CityInfo().empty());
    db().closeDataBase();
    EXPECT_FALSE(db().isOpen());
    db().closeDataBase(); // without an open: nothing
    EXPECT_EQ(db().useCount(), 0);
    EXPECT_EQ(db().exec("DELETE FROM tb_msg", {}), -1);
    EXPECT_EQ(db().insert("INSERT INTO tb_favor (id, userId) VALUES (?, ?)", {"1", ""}), -1);
    EXPECT_FALSE(db().getAllStatistics().has_value());
    EXPECT_TRUE(db().getLevel1CityInfo().empty());
    ASSERT_TRUE(db().openDataBase());
    // Had the extra close taken the count to -1, this open would have brought it to 0.
    EXPECT_EQ(db().useCount(), 1);
}

TEST_F(DatabaseTest, AUseHoldsTheConnectionForItsLifetimeAndAMovedUseClosesOnce) {
    openShippedDatabase();
    // Brings the count to 0, so the numbers below come from the Use objects alone.
    db().closeDataBase();
    {
        auto use = SQLiteUtil::use();
        ASSERT_TRUE(use);
        EXPECT_FALSE(use->getLevel1CityInfo().empty());
        auto moved = std::move(use);
        // The moved-from object is empty and will close nothing when it is destroyed.
        EXPECT_FALSE(use);
        EXPECT_EQ(db().useCount(), 1);
        // Making a Use without arguments opens as well, hence the count of two.
        SQLiteUtil::Use other;
        EXPECT_EQ(db().useCount(), 2);
        other = std::move(moved); // the use it replaced is closed: one left
        EXPECT_EQ(db().useCount(), 1);
    }
    // Three objects were destroyed at the end of the block, but only one still held a use, so the
    // count went from 1 to 0 and not below.
    EXPECT_EQ(db().useCount(), 0);
    EXPECT_FALSE(db().isOpen());
}

TEST_F(DatabaseTest, OpenAfterTheFileWasReplacedUsesTheNewFile) {
    openShippedDatabase();
    // This row exists only in the old file; not finding it later proves that the new one is in
    // use.
    db().insertFavor("n1");
    db().closeDataBase();
    fs::remove(rig.documents() + "/area.db");
    // The log and its index belong to the old database and must not be left beside a different
    // one.
    fs::remove(rig.documents() + "/area.db-wal");
    fs::remove(rig.documents() + "/area.db-shm");
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    ASSERT_TRUE(db().openDataBase());
    EXPECT_TRUE(db().getFavor("n1").empty());
    EXPECT_EQ(db().getLevel1CityInfo().size(), 31u);
}

TEST_F(DatabaseTest, ADamagedFileIsKeptAsideAndReplacedByTheBundlesCopy) {
    openShippedDatabase();
    db().closeDataBase();
    const std::string shipped = rig.readText(rig.documents() + "/area.db");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Half a database, a file of the right length without SQLite's header, and a file with nothing
    // in it.
    const Case cases[] = {
        {"truncated", shipped.substr(0, shipped.size() / 2)},
        {"overwritten", std::string(shipped.size(), 'x')},
        {"emptied", ""},
    };
    for (const auto& c : cases) {
        // Clears away what the case before left, since its log would belong to another database.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(rig.documents() + "/area.db" + suffix);
        rig.writeText(rig.documents() + "/area.db", c.bytes);
        ASSERT_TRUE(db().openDataBase()) << c.name;
        EXPECT_EQ(db().getLevel1CityInfo().size(), 31u) << c.name;
        // Reading regions is not enough: the replacement has to take writes as well.
        db().insertFavor("n1");
        EXPECT_EQ(db().getFavor("n1").size(), 1u) << c.name;
        db().closeDataBase();
    }
    int aside = 0;
    // Each comparison adds 0 or 1, so this counts the files that were kept aside.
    for (const auto& entry : fs::directory_iterator(rig.documents()))
        aside += entry.path().filename().string().starts_with("area.db.corrupt-");
    EXPECT_EQ(aside, 2) << "an emptied file is a sound database without tables: it gets them in place";
}

TEST_F(DatabaseTest, ASoundFileThatCannotBeReadNowIsKeptAndTheFailureReported) {
    openShippedDatabase();
    db().insertFavor("n1");
    db().resetForTesting(); // the connection closes: the next open reads the file again
    // Comes after the connection was closed, because a connection stays with the file system it
    // was opened through.
    FailingDisk disk;
    using Fault = FailingDisk::Fault;
    for (Fault fault : {Fault::CannotOpenLog, Fault::ReadsFail}) {
        platform::test::LogCapture log;
        FailingDisk::set(fault);
        EXPECT_FALSE(db().openDataBase());
        // Reported ("cannot open" or "cannot read", as far as SQLite got), never as damage.
        EXPECT_TRUE(log.contains("SQLiteUtil: cannot")) << testing::PrintToString(log.lines());
        // Taking a passing read error for damage would exchange the user's rows for the bundle's
        // copy.
        EXPECT_FALSE(log.contains("damaged")) << testing::PrintToString(log.lines());
        // The disk stays installed and merely stops failing, so the next open meets the same file
        // under the same conditions.
        FailingDisk::set(Fault::None);
        ASSERT_TRUE(db().openDataBase());
        EXPECT_EQ(db().getFavor("n1").size(), 1u) << "the same file, with the user's rows";
        db().resetForTesting();
    }
    // No file was put aside in either round.
    for (const auto& entry : fs::directory_iterator(rig.documents()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("area.db.corrupt-")) << entry.path();
}

TEST_F(DatabaseTest, ASoundFileLackingTablesGetsThemAndKeepsItsRows) {
    openShippedDatabase();
    db().insertFavor("n1");
    // region is the table getLevel1CityInfo reads, and an answer of 1 means that the statement
    // ran.
    ASSERT_EQ(db().exec("DROP TABLE region", {}), 1);
    ASSERT_EQ(db().exec("DROP TABLE tb_statistics", {}), 1);
    db().resetForTesting();
    ASSERT_TRUE(db().openDataBase());
    // All 31 provinces are back: the missing table comes with the bundle's rows, not just its
    // columns.
    EXPECT_EQ(db().getLevel1CityInfo().size(), 31u);
    EXPECT_EQ(db().getFavor("n1").size(), 1u);
    db().updateStatisticsWithName("appUse", "");
    EXPECT_EQ(db().getAllStatistics()->size(), 1u);
    db().resetForTesting();

    // A full disk leaves the file as it was, and the connection open for the tables it has.
    ASSERT_TRUE(db().openDataBase());
    ASSERT_EQ(db().exec("DROP TABLE region", {}), 1);
    db().resetForTesting();
    {
        FailingDisk disk;
        // Reads still work, so the missing table is noticed, but each write is answered with
        // SQLITE_FULL.
        FailingDisk::set(FailingDisk::Fault::Full);
        platform::test::LogCapture log;
        ASSERT_TRUE(db().openDataBase());
        EXPECT_TRUE(log.contains("cannot add the missing tables")) << testing::PrintToString(log.lines());
        // region is still missing, so its reader finds nothing, while the favourites in the same
        // file can be read.
        EXPECT_TRUE(db().getLevel1CityInfo().empty());
        EXPECT_EQ(db().getFavor("n1").size(), 1u);
        // Must happen inside the block: the connection's files lead into the disk object, which
        // goes at its end.
        db().resetForTesting();
    }
    // With room on the disk again, this open adds the table the last one could not.
    ASSERT_TRUE(db().openDataBase());
    EXPECT_EQ(db().getLevel1CityInfo().size(), 31u);
}

TEST_F(DatabaseTest, TablesOfAnOlderShapeAreRebuiltKeepingTheRowsTheyCan) {
    openShippedDatabase();
    setUser("13800138000");
    db().updateStatisticsWithName("appUse", "");
    // An older install's tables: messages without their user, a statistics table without names, and
    // regions without their spellings.
    for (const char* sql :
         {"DROP TABLE tb_msg",
          "CREATE TABLE tb_msg (id INTEGER PRIMARY KEY AUTOINCREMENT, massage TEXT, isread TEXT, "
          "title TEXT, date TEXT)",
          "INSERT INTO tb_msg (massage, isread, title, date) VALUES ('旧', 'false', 't0', 'd0')",
          "DROP TABLE tb_statistics",
          "CREATE TABLE tb_statistics (sid INTEGER PRIMARY KEY, useraccount TEXT, touchcount TEXT)",
          "INSERT INTO tb_statistics (useraccount, touchcount) VALUES ('13800138000', '3')",
          "DROP INDEX region_parent", "ALTER TABLE region DROP COLUMN xName"})
        ASSERT_EQ(db().exec(sql, {}), 1) << sql;
    ASSERT_TRUE(db().getLevel1CityInfo().empty()); // the readers' statements fail on these
    db().resetForTesting();

    // Set up before the open, as the repair and its log lines happen there.
    platform::test::LogCapture log;
    ASSERT_TRUE(db().openDataBase());
    EXPECT_TRUE(log.contains("rebuilt the table tb_msg")) << testing::PrintToString(log.lines());
    EXPECT_EQ(db().getLevel1CityInfo().size(), 31u);
    db().insertPushInfo({"", "新", "false", "t1", "2026-12-14 17:00:00", ""});
    auto pushes = db().getPushInfo();
    // Only the new message belongs to this user. The old table had no user column, so its row
    // cannot be matched to one.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].massage, "新");
    setUser("");
    ASSERT_EQ(db().getPushInfo().size(), 1u) << "the old row is kept, with the empty user";
    EXPECT_EQ(db().getPushInfo()[0].massage, "旧");
    setUser("13800138000");
    // The old statistics row has no name. Had it been carried over for this user, two rows would
    // be listed below instead of one.
    db().updateStatisticsWithName("appUse", "");
    EXPECT_EQ(db().getAllStatistics()->size(), 1u) << "a row the new shape refuses is left out";
    db().resetForTesting();

    // A second open finds every table in shape and changes nothing.
    platform::test::LogCapture again;
    // The capture just made has not seen the first open, so "rebuilt" in it could only come from
    // this one.
    ASSERT_TRUE(db().openDataBase());
    EXPECT_FALSE(again.contains("rebuilt")) << testing::PrintToString(again.lines());
    EXPECT_EQ(db().getPushInfo().size(), 1u);
}

TEST_F(DatabaseTest, TheFilesAreOwnerOnlyWhoeverMadeThem) {
    // With this mask a file made with mode 0644 stays readable by others, so an owner-only result
    // cannot come from the mask of whoever runs the tests.
    const mode_t savedMask = ::umask(022);
    openShippedDatabase();
    db().insertFavor("n1");
    db().resetForTesting();
    // Loosened by hand while the connection is closed; the next open has to narrow the modes
    // again.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(rig.documents() + "/area.db" + suffix))
            ::chmod((rig.documents() + "/area.db" + suffix).c_str(), 0644);
    ASSERT_TRUE(db().openDataBase());
    // A write, so that the log's files are there to be looked at too.
    db().insertFavor("n2");
    int files = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!fs::exists(rig.documents() + "/area.db" + suffix)) continue;
        ++files;
        EXPECT_EQ(fs::status(rig.documents() + "/area.db" + suffix).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << suffix;
    }
    // The database and at least one file beside it, or the loop above would have checked too
    // little.
    EXPECT_GE(files, 2);
    // One SQLite makes itself, with its default mode.
    db().resetForTesting();
    fs::remove(rig.documents() + "/area.db");
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(rig.documents() + "/area.db" + suffix);
    ASSERT_TRUE(db().openDataBase());
    EXPECT_EQ(fs::status(rig.documents() + "/area.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ::umask(savedMask);
}

TEST_F(DatabaseTest, ProvincesBySpellCitiesInTableOrder) {
    openShippedDatabase();
    auto provinces = db().getLevel1CityInfo();
    ASSERT_EQ(provinces.size(), 31u);
    // Provinces are ordered by their spelling in Latin letters, which puts 安徽 first.
    EXPECT_TRUE(std::is_sorted(provinces.begin(), provinces.end(),
                               [](const CityInfo& a, const CityInfo& b) { return a.spell < b.spell; }));
    EXPECT_EQ(provinces.front().showName, "安徽");
    // The first and the last name stand for the whole order here: 11 cities from 石家庄市 to 衡水市.
    auto cities = db().getLevel2CityInfo("13");
    ASSERT_EQ(cities.size(), 11u);
    EXPECT_EQ(cities.front().showName, "石家庄市");
    EXPECT_EQ(cities.back().showName, "衡水市");
    EXPECT_EQ(db().getLevel2CityInfo("11").front().cid, "1101");
    EXPECT_TRUE(db().getLevel2CityInfo("99").empty());
}

TEST_F(DatabaseTest, RowIsDecodedByPosition) {
    openShippedDatabase();
    auto rows = db().getCity("130102");
    ASSERT_EQ(rows.size(), 1u);
    // Values in the order of CityInfo's members. A column read one place off would show up under
    // its neighbour.
    CityInfo expected{"130102", "1301",      "",    "长安区", "河北省石家庄市长安区", "长安区", "0",
                      "130102", "changanqu", "caq", "长安"};
    EXPECT_EQ(rows[0], expected);
    // The id is compared as a plain value. Put into the SQL text, its quotes would make the
    // condition true for every row.
    EXPECT_TRUE(db().getCity("1301' OR '1'='1").empty());
}

TEST_F(DatabaseTest, DistrictListHasTheCitysOwnRowExceptForMunicipalities) {
    openShippedDatabase();
    auto districts = db().getLevel3CityInfo("1301");
    ASSERT_GT(districts.size(), 1u);
    // A city's own row comes first in its list of districts.
    EXPECT_EQ(districts.front().cid, "1301");
    auto list = ids(districts);
    // Ids are ordered as text, so "1301" comes before "130102", which begins with it.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // Starts at the second row, because the first is the city itself and not its own child.
    EXPECT_TRUE(std::all_of(districts.begin() + 1, districts.end(),
                            [](const CityInfo& d) { return d.parentId == "1301"; }));
    // Chongqing's second city row is an ordinary one.
    EXPECT_EQ(db().getLevel3CityInfo("5002").front().cid, "5002");
    // For these four, each row listed names the id as its parent, so the city's own row is left
    // out.
    for (const char* id : {"1101", "1201", "3101", "5001"}) {
        auto rows = db().getLevel3CityInfo(id);
        EXPECT_FALSE(rows.empty()) << id;
        EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [&](const CityInfo& d) {
            return d.parentId == id;
        })) << id;
    }
    EXPECT_EQ(db().getLevel3CityInfo("110101").size(), 1u); // a district: only itself
}

TEST_F(DatabaseTest, CountingAStatistic) {
    openShippedDatabase();
    db().updateStatisticsWithName("advView", "ad1");
    // Counts are kept as text, hence "1" and not a number.
    EXPECT_EQ(*db().getAllStatistics(), (Rows{{"advView", "ad1", "1"}}));
    db().updateStatisticsWithName("advView", "ad1");
    // The same name and id raise the count in the row that is there; another id or name, as in the
    // next two calls, gets a row of its own.
    EXPECT_EQ(*db().getAllStatistics(), (Rows{{"advView", "ad1", "2"}}));
    db().updateStatisticsWithName("advView", "ad2");
    db().updateStatisticsWithName("appUse", "");
    EXPECT_EQ(*db().getAllStatistics(),
              (Rows{{"advView", "ad1", "2"}, {"advView", "ad2", "1"}, {"appUse", "", "1"}}));
    db().cleanAllStatistics();
    EXPECT_TRUE(db().getAllStatistics()->empty());
}

TEST_F(DatabaseTest, AppDownMergesTopicAndAppIds) {
    openShippedDatabase();
    db().updateAppdownStatisticsWithTopID("7", "11");
    db().updateAppdownStatisticsWithTopID("8", "12");
    // Both calls share a single row. The ids are joined by commas, with the second list where
    // other statistics have their count, and positions correspond: 7 goes with 11 and 8 with 12.
    EXPECT_EQ(*db().getAllStatistics(), (Rows{{"appDown", "7,8", "11,12"}}));
}

TEST_F(DatabaseTest, CountsFromManyThreadsAllLand) {
    openShippedDatabase();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 25; ++i)
                SQLiteUtil::sharedInstance().updateStatisticsWithName("wifi", "");
        });
    for (auto& thread : threads)
        thread.join();
    // Four threads counting 25 times each make 100. If two of them read the same old count before
    // writing, one step would be lost and the total would fall short.
    EXPECT_EQ(*db().getAllStatistics(), (Rows{{"wifi", "", "100"}}));
}

TEST_F(DatabaseTest, CleaningAnUploadKeepsWhatWasCountedMeanwhile) {
    openShippedDatabase();
    for (int i = 0; i < 3; ++i)
        db().updateStatisticsWithName("advView", "ad1");
    db().updateStatisticsWithName("wifi", "");
    db().updateAppdownStatisticsWithTopID("7", "11");
    // The snapshot holds advView at 3, wifi at 1 and appDown with the pair 7 and 11.
    Rows uploaded = *db().getAllStatistics();
    // While the upload is under way:
    db().updateStatisticsWithName("advView", "ad1");
    db().updateStatisticsWithName("share", "n9");
    db().updateAppdownStatisticsWithTopID("8", "12");
    // The 1 reports success and is no count of rows, since three were uploaded.
    EXPECT_EQ(db().cleanUploadedStatistics(uploaded), 1);
    // What was uploaded is subtracted: advView goes from 4 to 1, wifi reaches 0 and its row goes,
    // appDown loses only 7 and 11, and share was not in the upload and stays.
    EXPECT_EQ(*db().getAllStatistics(),
              (Rows{{"advView", "ad1", "1"}, {"appDown", "8", "12"}, {"share", "n9", "1"}}));
    // Nothing is counted between the read and the cleaning this time, so no row is left.
    EXPECT_EQ(db().cleanUploadedStatistics(*db().getAllStatistics()), 1);
    EXPECT_TRUE(db().getAllStatistics()->empty());
}

TEST_F(DatabaseTest, AnotherUsersRowsAreInvisible) {
    openShippedDatabase();
    // The last field is the user id. It is not stored as given: the row gets the current user's,
    // as the check for an empty id below shows.
    db().insertPushInfo({"", "消息", "false", "标题", "2026-12-14 17:00:00", "ignored"});
    db().insertFavor("n1");
    db().insertReaded("n1");
    db().updateStatisticsWithName("appUse", "");
    setUser("13800138000");
    EXPECT_TRUE(db().getPushInfo().empty());
    EXPECT_TRUE(db().getFavor("n1").empty());
    EXPECT_TRUE(db().getReaded("n1").empty());
    EXPECT_TRUE(db().getAllStatistics()->empty());
    // Deleting everything as the other user must not reach the first user's rows, which are looked
    // for again after switching back.
    db().deleAllPushs();
    db().deleFavor();
    db().cleanAllStatistics();
    setUser("");
    EXPECT_EQ(db().getPushInfo().size(), 1u);
    EXPECT_EQ(db().getPushInfo()[0].userId, "");
    EXPECT_EQ(db().getFavor("n1"), (std::vector<Favor>{{"n1", ""}}));
    EXPECT_EQ(db().getAllStatistics()->size(), 1u);
}

TEST_F(DatabaseTest, QuotesInValuesAreStoredAndComparedUnchanged) {
    openShippedDatabase();
    // Holds both kinds of quote and a whole statement. If it were put into the SQL text, the
    // single quote would end the literal early.
    const std::string text = "他说\"好\"; it's '; DROP TABLE tb_msg; --";
    const std::string id = "a'b\"c";
    // The user's name goes into these rows too, so it has a quote of its own.
    setUser("o'brien");
    db().insertPushInfo({"", text, "false", id, "2026-12-14 17:00:00", ""});
    db().insertFavor(id);
    db().insertReaded(id);
    auto pushes = db().getPushInfo();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].massage, text);
    EXPECT_EQ(pushes[0].title, id);
    EXPECT_EQ(pushes[0].userId, "o'brien");
    EXPECT_EQ(db().getFavor(id), (std::vector<Favor>{{id, "o'brien"}}));
    // This is the stored id cut off at its double quote; only the whole id may match.
    EXPECT_TRUE(db().getFavor("a'b").empty());
    EXPECT_EQ(db().getReaded(id).size(), 1u);
    db().updateStatisticsWithName("share", id);
    EXPECT_EQ(*db().getAllStatistics(), (Rows{{"share", id, "1"}}));
}

TEST_F(DatabaseTest, PushMessagesAreListedMarkedAndDeleted) {
    openShippedDatabase();
    setUser("13800138000");
    // The first field, the message's id, is left empty because the database assigns it; the two
    // rows below must get different ones.
    db().insertPushInfo({"", "一", "false", "t1", "2026-12-14 17:00:00", ""});
    db().insertPushInfo({"", "二", "false", "t2", "2026-12-14 17:01:00", ""});
    auto pushes = db().getPushInfo();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].massage, "一");
    EXPECT_NE(pushes[0].pId, pushes[1].pId);
    // Marks one message and deletes the other, so a call that ignored its id would show in the row
    // that is left.
    db().updateReadPush(pushes[1].pId);
    db().delPush(pushes[0].pId);
    pushes = db().getPushInfo();
    ASSERT_EQ(pushes.size(), 1u);
    // The id is taken from the result itself, since its value is the database's choice. The other
    // fields must match, with the read flag now the text "true".
    EXPECT_EQ(pushes[0], (PushInfo{pushes[0].pId, "二", "true", "t2", "2026-12-14 17:01:00", "13800138000"}));
    db().deleAllPushs();
    EXPECT_TRUE(db().getPushInfo().empty());
}

TEST_F(DatabaseTest, FavouritesAndReadMarks) {
    openShippedDatabase();
    db().insertFavor("n1");
    // The same favourite a second time adds no second row.
    db().insertFavor("n1");
    db().insertFavor("n2");
    EXPECT_EQ(db().getFavor("n1").size(), 1u);
    // Removes one favourite, while deleFavor further down removes all of the user's.
    db().deleFavorWithId("n1");
    EXPECT_TRUE(db().getFavor("n1").empty());
    EXPECT_EQ(db().getFavor("n2").size(), 1u);
    db().deleFavor();
    EXPECT_TRUE(db().getFavor("n2").empty());
    EXPECT_TRUE(db().getReaded("n5").empty());
    db().insertReaded("n5");
    EXPECT_EQ(db().getReaded("n5"), (std::vector<ReadedInfo>{{"n5", ""}}));
}

} // namespace
} // namespace veltrox::test

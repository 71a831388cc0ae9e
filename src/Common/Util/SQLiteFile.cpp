// Opening area.db: the file's health check, setting a damaged file aside for the bundle's copy, and
// giving a readable file the bundle's tables it lacks or has in another shape.
#include "Common/Util/SQLiteUtil.h"

#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteSandbox.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileCalls.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

namespace veltrox {

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// How long a statement waits for another connection's lock before it gives up.
constexpr int kBusyMilliseconds = 2000;

// What the health check makes of a file.
enum class Health {
    Sound,   // SQLite reads it and its quick check passes
    Damaged, // SQLite reads it as no database, or as a damaged one
    Failed,  // it could not be read at all (a full disk, a log file that cannot be opened, an I/O
             // error): nothing is known of its content
};

bool readsAsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs SQLite's quick check. `why` is SQLite's message when the answer is not Sound.
Health checkHealth(sqlite3* db, std::string& why) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    std::string verdict;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            verdict = SQLiteUtil::chr2Str(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (code == SQLITE_ROW && verdict == "ok") return Health::Sound;
    // A check that ran and found faults has read the file: it is damaged.
    if (code == SQLITE_ROW) {
        why = verdict;
        return Health::Damaged;
    }
    why = sqlite3_errmsg(db);
    return readsAsDamage(sqlite3_extended_errcode(db)) ? Health::Damaged : Health::Failed;
}

bool execute(sqlite3* db, const std::string& sql, const std::vector<std::string>& values = {}) {
    sqlite3_stmt* statement = nullptr;
    bool done = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (size_t i = 0; done && i < values.size(); ++i)
        done = sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1,
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    if (done) done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The rows of a query, each column as text.
std::vector<std::vector<std::string>> rows(sqlite3* db, const std::string& sql,
                                           const std::vector<std::string>& values = {}) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        bool bound = true;
        for (size_t i = 0; bound && i < values.size(); ++i)
            bound = sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1,
                                      SQLITE_TRANSIENT) == SQLITE_OK;
        while (bound && sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row.push_back(
                    SQLiteUtil::chr2Str(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
        }
    }
    sqlite3_finalize(statement);
    return out;
}

// The texts of a one-column query.
std::vector<std::string> column(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
    std::vector<std::string> out;
    for (auto& row : rows(db, sql, values))
        out.push_back(std::move(row.front()));
    return out;
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& table, const char* schema) {
    return column(db, "SELECT name FROM pragma_table_info(?1, ?2)", {table, schema});
}

// A bundle's table that the database holds in another shape.
struct Misshapen {
    std::string table;
    std::string type; // what stands in its name in the database: a "table", a "view" or an "index"
};

// The bundle's tables that the database has in another shape, so that the app's statements on
// them fail or are turned away: a table whose definition is not the copy's (an older install's
// table without some columns, or one with a column, a constraint or a trigger of its own), or a
// view or an index that stands in a table's name.
std::vector<Misshapen> misshapenTables(sqlite3* db) {
    std::vector<Misshapen> out;
    const char* list =
        "SELECT s.name, m.type FROM shipped.sqlite_master s "
        "JOIN main.sqlite_master m ON m.name = s.name COLLATE NOCASE "
        "WHERE s.type = 'table' AND s.sql IS NOT NULL AND s.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND m.type IN ('table', 'view', 'index') AND (m.type <> 'table' OR m.sql IS NOT s.sql "
        "OR EXISTS (SELECT 1 FROM main.sqlite_master t "
        "WHERE t.type = 'trigger' AND t.tbl_name = s.name COLLATE NOCASE)) "
        "ORDER BY s.rowid";
    for (auto& row : rows(db, list))
        out.push_back({std::move(row[0]), std::move(row[1])});
    return out;
}

// Puts what stands in `entry`'s name aside as the table `old`: a table is renamed (its indexes
// dropped; its triggers go when it is dropped), a view's rows are copied when the view can be
// read, an index is dropped.
bool setAside(sqlite3* db, const Misshapen& entry, const std::string& old) {
    const std::string name = "main." + quoted(entry.table);
    if (entry.type == "index") return execute(db, "DROP INDEX " + name);
    if (entry.type == "view") {
        // A view that cannot be read (one naming a table that is gone) has no rows to keep.
        (void)execute(db, "CREATE TABLE main." + old + " AS SELECT * FROM " + name);
        return execute(db, "DROP VIEW " + name);
    }
    for (const auto& index :
         column(db,
                "SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                "AND sql IS NOT NULL",
                {entry.table}))
        if (!execute(db, "DROP INDEX main." + quoted(index))) return false;
    return execute(db, "ALTER TABLE " + name + " RENAME TO " + old);
}

// Rebuilds a misshapen table as the bundle's copy defines it, with its indexes. A table that ships
// with rows (the regions) takes the copy's rows; the app's own tables keep their rows (a view's,
// when it can be read), in the columns both shapes have (a row the new shape refuses, lacking a
// value it needs, is left out).
bool rebuildTable(sqlite3* db, const Misshapen& entry) {
    const std::string& table = entry.table;
    const auto sql =
        column(db, "SELECT sql FROM shipped.sqlite_master WHERE type = 'table' AND name = ?1", {table});
    const std::string indexList = " FROM shipped.sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND "
                                  "sql IS NOT NULL ORDER BY rowid";
    const auto indexes = column(db, "SELECT sql" + indexList, {table});
    const auto indexNames = column(db, "SELECT name" + indexList, {table});
    if (sql.empty()) return false;
    const std::string oldName = table + " (older shape)";
    const std::string old = quoted(oldName);
    if (!setAside(db, entry, old)) return false;
    const auto have = columnsOf(db, oldName, "main");
    if (!execute(db, sql.front())) return false;
    std::string common;
    for (const auto& name : columnsOf(db, table, "shipped"))
        if (std::find(have.begin(), have.end(), name) != have.end())
            common += (common.empty() ? "" : ", ") + quoted(name);
    const bool ships = !column(db, "SELECT 1 FROM shipped." + quoted(table) + " LIMIT 1", {}).empty();
    bool done = true;
    if (ships)
        done = execute(db, "INSERT INTO main." + quoted(table) + " SELECT * FROM shipped." + quoted(table));
    else if (!common.empty())
        done = execute(db, "INSERT OR IGNORE INTO main." + quoted(table) + " (" + common + ") SELECT " +
                               common + " FROM main." + old);
    if (done) done = execute(db, "DROP TABLE IF EXISTS main." + old);
    // An index of the bundle's name on another table (the older table, renamed) gives way.
    for (const auto& index : indexNames)
        if (done) done = execute(db, "DROP INDEX IF EXISTS main." + quoted(index));
    for (const auto& index : indexes)
        if (done) done = execute(db, index);
    if (done) platform::Log::warn("SQLiteUtil: rebuilt the table " + table + ", found in another shape");
    return done;
}

// Gives a readable database the tables of the bundle's copy that it lacks, each with its indexes
// and the copy's rows (the region rows; the app's own tables ship empty), and rebuilds those it has
// in another shape (see misshapenTables and rebuildTable). Tables of the copy's shape are left as
// they are, rows and all. One transaction: a failure (a full disk) leaves the file as it was.
// Answers SQLite's message on failure.
std::optional<std::string> addMissingTables(sqlite3* db, const std::string& shipped) {
    if (!execute(db, "ATTACH DATABASE ? AS shipped", {shipped})) return std::string(sqlite3_errmsg(db));
    struct Entry {
        std::string type, name, table, sql;
    };
    std::vector<Entry> missing;
    // Tables first, then their indexes; SQLite's own tables are made by SQLite.
    const char* list = "SELECT type, name, tbl_name, sql FROM shipped.sqlite_master "
                       "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "AND lower(tbl_name) NOT IN (SELECT lower(name) FROM main.sqlite_master "
                       "WHERE type IN ('table', 'view', 'index')) "
                       "ORDER BY type = 'index', rowid";
    for (auto& row : rows(db, list))
        missing.push_back({std::move(row[0]), std::move(row[1]), std::move(row[2]), std::move(row[3])});
    const std::vector<Misshapen> misshapen = misshapenTables(db);
    std::optional<std::string> failure;
    if (!missing.empty() || !misshapen.empty()) {
        bool done = execute(db, "BEGIN IMMEDIATE");
        for (const auto& entry : missing) {
            if (!done) break;
            // The stored statement names no schema, so it creates in "main".
            done = execute(db, entry.sql);
            if (done && entry.type == "table")
                done = execute(db, "INSERT INTO main." + quoted(entry.name) + " SELECT * FROM shipped." +
                                       quoted(entry.name));
        }
        for (const auto& entry : misshapen) {
            if (!done) break;
            done = rebuildTable(db, entry);
        }
        if (done) done = execute(db, "COMMIT");
        if (!done) {
            failure = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    (void)execute(db, "DETACH DATABASE shipped"); // the connection closes next, which detaches it anyway
    return failure;
}

// The files of a database are the user's own data: owner-only, whatever an older install or
// SQLite's default mode left. SQLite gives the log files it makes the database file's mode.
void restrictToOwner(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        (void)platform::Files::restrictToOwner(path + suffix); // absent log files fail here, and need nothing
}

// A link under the name of one of the database's files is damage: it is set aside, so that SQLite,
// which follows none (SQLiteSandbox), starts that file anew instead of failing on it each time.
void setAsideLinks(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        if (struct stat st; platform::FileCalls::stat(file, st) == 0 && S_ISLNK(st.st_mode))
            (void)platform::Files::setAside(file,
                                            "SQLiteUtil: " + file + " is a link, not a file of the database");
    }
}

} // namespace

bool SQLiteUtil::reuseOrOpenFile() {
    // Named without making Documents. The handle kept is reused while the name is known to stand for
    // its file: the kernel tells of a change of the name or of its folder (the watch), and only then
    // is the file looked at again, its folder checked first (Sandbox): one swapped for a link is set
    // aside and made anew, and the database starts there again instead of opening one out there.
    std::string path = platform::Sandbox::current().root() + "/Documents/area.db";
    if (m_file && path == m_path && !m_watch.mayHaveChanged()) return true;
    (void)platform::Sandbox::current().documents();
    auto now = platform::Files::identity(path);
    if (m_file && now && path == m_path && m_identity && now->isSameFile(*m_identity)) {
        m_watch.watch(path);
        // Looked at after the watch begins, so that a change between the two is not missed.
        now = platform::Files::identity(path);
        if (now && now->isSameFile(*m_identity)) return true;
    }
    const bool exists = now.has_value();
    closeFile();
    // The database, its journal and its WAL reached from Documents by descriptor, through no link.
    SQLiteSandbox::install();
    setAsideLinks(path);
    auto open = [&path]() -> sqlite3* {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr) == SQLITE_OK) {
            restrictToOwner(path);
            // A connection still finishing its write (a repair, a statement on SQLQUEUE) holds the
            // file's lock for a moment: wait for it instead of failing at once as "database is locked".
            sqlite3_busy_timeout(db, kBusyMilliseconds);
            return db;
        }
        platform::Log::warn("SQLiteUtil: cannot open " + path + ": " +
                            (db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return nullptr;
    };
    sqlite3* db = open();
    if (!db) return false;
    // A damaged file is replaced by the bundle's copy (once: a bundle without one keeps what is
    // there). A file that could not be read is not known to be damaged: it is kept, and the
    // failure reported.
    const auto shipped = platform::Bundle::main().pathForResource("area", "db");
    std::string why;
    Health health = checkHealth(db, why);
    if (health == Health::Failed) {
        platform::Log::warn("SQLiteUtil: cannot read " + path + " (" + why + "); kept it as it is");
        sqlite3_close(db);
        return false;
    }
    if (exists && health == Health::Damaged && shipped) {
        sqlite3_close(db);
        // Kept for inspection, so the bundle's copy can take its place; its log files are only
        // litter.
        (void)platform::Files::setAside(path, "SQLiteUtil: " + path + " is damaged (" + why +
                                                  "), the bundle's copy takes its place");
        for (const char* suffix : {"-wal", "-shm"})
            if (platform::Files::exists(path + suffix)) (void)platform::Files::remove(path + suffix);
        DBUtil::copyFileFromResourceTOSandbox();
        db = open();
        if (!db) return false;
    }
    // A readable file that lacks some of the app's tables (an older or emptied file) gets them.
    if (shipped && health == Health::Sound) {
        if (auto failure = addMissingTables(db, *shipped))
            platform::Log::warn("SQLiteUtil: cannot add the missing tables to " + path + " (" + *failure +
                                "); kept it as it is");
    }
    // Write-ahead logging without waiting for the disk on each commit: a count costs an append to
    // the log. A crash of the app loses nothing; a power cut can lose the last counts but never
    // leaves a damaged file.
    sqlite3_exec(db,
                 "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                 nullptr, nullptr, nullptr);
    restrictToOwner(path);
    m_watch.watch(path); // before the look at the file, so that a change after it is seen
    m_file = db;
    m_path = path;
    m_identity = platform::Files::identity(path);
    return true;
}

} // namespace veltrox

/*
 * Keeps regions, push messages, read marks, favourites and usage counters in one SQLite file
 * behind a shared instance. Callers hold a counted use of the connection, and statements run only
 * while m_useCount is above zero. Writes go through step() and row reads such as queryRows()
 * through eachStep(); both take a cached statement, bind text values and run inside m_queue.sync.
 * Larger operations wrap several of these calls in one outer sync, so the queue must let a block
 * already running on it call sync again.
 */
#include "Common/Util/SQLiteUtil.h"

#include "Common/Util/Session.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <sqlite3.h>

#include <array>
#include <set>
#include <tuple>

namespace veltrox {

namespace {

// cities() appends its WHERE clause straight after this text, hence the trailing space, and reads
// the columns by position. A change of order here must be made there too.
constexpr const char* kCityColumns =
    "SELECT id, parentId, name, fullName, showName, isCapital, code, spell, shortSpell, xName FROM region ";
// Rows of tb_statistics under this name hold comma-separated lists in typeId and touchcount; rows
// under other names hold a single id and a decimal count.
constexpr const char* kAppDown = "appDown";
// Both callers bind massage, isread, title, date, userId in exactly this order.
constexpr const char* kInsertPush =
    "INSERT INTO tb_msg (massage, isread, title, date, userId) VALUES (?, ?, ?, ?, ?)";

// A column's text; NULL reads as the empty text.
const char* columnText(sqlite3_stmt* statement, int column) {
    // SQLite owns this text and may drop it at the next step of the statement, so callers copy it
    // at once.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// The leading decimal integer of a stored count; 0 when there is none.
int64_t countOf(const std::string& text) {
    return platform::Text::longLongValue(text);
}

// The (id, userId) rows of a read-mark or favourite table.
template <typename T>
std::vector<T> markRows(SQLiteUtil& db, const char* sql, const std::string& id, const std::string& user) {
    auto rows = db.query<T>(sql, {id, user}, [](const SQLiteUtil::Row& row) -> std::optional<T> {
        if (row.size() < 2) return std::nullopt;
        return T{row[0], row[1]};
    });
    // An unset result turns into an empty list, so the caller can't tell it from an id without a
    // mark.
    return rows.value_or(std::vector<T>());
}

// A statement of the connection's cache with its values bound; given back when it goes.
class Statement {
public:
    Statement(StatementCache& cache, sqlite3* db, const std::string& sql,
              const std::vector<std::string>& values)
        : m_lease(cache.take(db, sql)) {
        if (!m_lease) return;
        // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy each text,
        // so the values need not outlive the constructor. One value more than the statement has
        // parameters fails the bind, and ok() then keeps the statement from running half bound.
        for (size_t i = 0; i < values.size(); ++i)
            if (sqlite3_bind_text(m_lease.get(), static_cast<int>(i + 1), values[i].data(),
                                  static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
                m_bound = false;
                return;
            }
    }

    bool ok() const { return m_lease && m_bound; }
    sqlite3_stmt* get() const { return m_lease.get(); }

private:
    StatementCache::Lease m_lease;
    bool m_bound = true;
};

} // namespace

SQLiteUtil& SQLiteUtil::sharedInstance() {
    static SQLiteUtil instance;
    // A static, so the reset is registered once, on the first call. The instance is declared
    // before it and already exists by then.
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting([] { sharedInstance().resetForTesting(); });
    return instance;
}

SQLiteUtil::SQLiteUtil() = default;

// A failed open is remembered as m_open = false, so the destructor gives back only a use that was
// really counted.
SQLiteUtil::Use::Use() : m_open(sharedInstance().openDataBase()) {}

SQLiteUtil::Use::~Use() {
    if (m_open) sharedInstance().closeDataBase();
}

// The use held so far is given back before the other's is taken over. Clearing other.m_open passes
// the count along instead of lowering it twice.
SQLiteUtil::Use& SQLiteUtil::Use::operator=(Use&& other) noexcept {
    if (this != &other) {
        if (m_open) sharedInstance().closeDataBase();
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

SQLiteUtil::~SQLiteUtil() {
    m_queue.sync([this] { closeFile(); });
}

void SQLiteUtil::closeFile() {
    // Cached statements go first: sqlite3_close refuses with SQLITE_BUSY while a prepared
    // statement of the connection is not finalized.
    m_statements.clear();
    sqlite3_close(m_file);
    m_file = nullptr;
}

// Null while nobody holds a use, even if m_file is still open. It does no locking of its own, so
// call it from a block on the queue.
sqlite3* SQLiteUtil::connection() const {
    return m_useCount > 0 ? m_file : nullptr;
}

bool SQLiteUtil::openDataBase() {
    bool open = false;
    m_queue.sync([&] {
        // Only the first use has to get hold of the file; later ones just raise the count. On
        // failure the count stays as it was, so no matching closeDataBase() is due.
        if (m_useCount == 0 && !reuseOrOpenFile()) return;
        ++m_useCount;
        open = true;
    });
    return open;
}

void SQLiteUtil::closeDataBase() {
    m_queue.sync([this] {
        // Only the count goes down; the file stays open for reuseOrOpenFile() to find. The guard
        // keeps the count from going negative when a use outlives resetForTesting().
        if (m_useCount > 0) --m_useCount;
    });
}

// Unlike closeDataBase() this really closes the file, whatever uses are still held, and forgets
// its path.
void SQLiteUtil::resetForTesting() {
    m_queue.sync([this] {
        m_useCount = 0;
        closeFile();
        m_path.clear();
        m_watch.stop();
    });
}

// A snapshot: another thread may open or close as soon as the queue is left.
bool SQLiteUtil::isOpen() const {
    bool open = false;
    m_queue.sync([&] { open = m_useCount > 0; });
    return open;
}

int SQLiteUtil::useCount() const {
    int count = 0;
    m_queue.sync([&] { count = m_useCount; });
    return count;
}

// True only when the first step ends in SQLITE_DONE. A statement that yields a row, such as a
// SELECT with a match, counts as not done; an UPDATE that matches nothing counts as done.
bool SQLiteUtil::step(const std::string& sql, const std::vector<std::string>& values) {
    bool done = false;
    m_queue.sync([&] {
        sqlite3* db = connection();
        if (!db) return;
        Statement statement(m_statements, db, sql, values);
        done = statement.ok() && sqlite3_step(statement.get()) == SQLITE_DONE;
    });
    return done;
}

int64_t SQLiteUtil::insert(const std::string& sql, const std::vector<std::string>& values) {
    int64_t rowId = -1;
    // The outer sync keeps another thread's insert from coming between the step and the reading of
    // the row id. An INSERT OR IGNORE that skips its row would report the id of an earlier insert,
    // so those statements use exec().
    m_queue.sync([&] {
        if (step(sql, values)) rowId = sqlite3_last_insert_rowid(m_file);
    });
    return rowId;
}

// 1 means the statement ran to its end, not that a row changed; -1 covers a closed database as
// well as an SQL error.
int SQLiteUtil::exec(const std::string& sql, const std::vector<std::string>& values) {
    return step(sql, values) ? 1 : -1;
}

// The result says only whether the database was open. A statement that can't be prepared or bound
// gives true without a call to take, and an error between rows ends the loop just as the last row
// does.
bool SQLiteUtil::eachStep(const std::string& sql, const std::vector<std::string>& values,
                          const std::function<void(sqlite3_stmt*)>& take) {
    bool open = false;
    m_queue.sync([&] {
        sqlite3* db = connection();
        if (!db) return;
        open = true;
        Statement statement(m_statements, db, sql, values);
        if (!statement.ok()) return;
        while (sqlite3_step(statement.get()) == SQLITE_ROW)
            take(statement.get());
    });
    return open;
}

bool SQLiteUtil::eachRow(const std::string& sql, const std::vector<std::string>& values,
                         const std::function<void(const Row&)>& take) {
    // One row buffer for the whole statement: its texts keep their storage from row to row.
    Row row;
    return eachStep(sql, values, [&](sqlite3_stmt* statement) {
        const int columns = sqlite3_column_count(statement);
        row.resize(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row[static_cast<size_t>(i)].assign(columnText(statement, i));
        // The next row overwrites this buffer, so take must copy what it wants to keep, as
        // queryRows() does.
        take(row);
    });
}

// nullopt means the database is closed; an empty list means that no row was read.
std::optional<std::vector<SQLiteUtil::Row>> SQLiteUtil::queryRows(const std::string& sql,
                                                                  const std::vector<std::string>& values) {
    std::vector<Row> rows;
    if (!eachRow(sql, values, [&rows](const Row& row) { rows.push_back(row); })) return std::nullopt;
    return rows;
}

std::string SQLiteUtil::currentUser() {
    return Session::account();
}

std::vector<CityInfo> SQLiteUtil::cities(const std::string& sql, const std::vector<std::string>& values) {
    // Read straight from the columns into the model: a region list is read often (each picker step).
    std::vector<CityInfo> out;
    eachStep(kCityColumns + sql, values, [&out](sqlite3_stmt* statement) {
        if (sqlite3_column_count(statement) < 10) return;
        CityInfo& info = out.emplace_back();
        info.cid = columnText(statement, 0);
        info.parentId = columnText(statement, 1);
        info.name = columnText(statement, 2);
        info.fullName = columnText(statement, 3);
        info.showName = columnText(statement, 4);
        info.isCapital = columnText(statement, 5);
        info.code = columnText(statement, 6);
        info.spell = columnText(statement, 7);
        info.shortSpell = columnText(statement, 8);
        info.xName = columnText(statement, 9);
    });
    return out;
}

bool SQLiteUtil::isMunicipalityCityId(const std::string& id) {
    static constexpr std::array<const char*, 4> kIds = {"1101", "1201", "3101", "5001"};
    for (const char* municipality : kIds)
        if (id == municipality) return true;
    return false;
}

std::vector<CityInfo> SQLiteUtil::getLevel1CityInfo() {
    return cities("WHERE parentId = ? ORDER BY spell", {""});
}

std::vector<CityInfo> SQLiteUtil::getLevel2CityInfo(const std::string& id) {
    return cities("WHERE parentId = ? ORDER BY rowid", {id});
}

// ?1 stands twice in the second query but takes a single bound value. For "1101" only the rows
// below it come back; for an id outside the municipality list, say "3201", the region's own row is
// included too.
std::vector<CityInfo> SQLiteUtil::getLevel3CityInfo(const std::string& id) {
    if (isMunicipalityCityId(id)) return cities("WHERE parentId = ?1 ORDER BY id", {id});
    return cities("WHERE parentId = ?1 OR id = ?1 ORDER BY id", {id});
}

std::vector<CityInfo> SQLiteUtil::getCity(const std::string& id) {
    return cities("WHERE id = ?", {id});
}

void SQLiteUtil::insertPushInfo(const PushInfo& info) {
    insertPushInfoForUser(info, currentUser());
}

void SQLiteUtil::insertPushInfoForUser(const PushInfo& info, const std::string& userId) {
    insert(kInsertPush, {info.massage, info.isread, info.title, info.date, userId});
}

// Adds the messages whose title, text and date are not yet stored for this user and returns how
// many were added. The whole comparison and insertion is one block on the queue, so no other
// thread's statement slips into the transaction.
size_t SQLiteUtil::insertNewPushInfosForUser(const std::vector<PushInfo>& infos, const std::string& userId) {
    size_t added = 0;
    m_queue.sync([&] {
        std::set<std::tuple<std::string, std::string, std::string>> stored;
        if (!eachStep("SELECT title, massage, date FROM tb_msg WHERE userId = ?", {userId},
                      [&stored](sqlite3_stmt* statement) {
                          stored.emplace(columnText(statement, 0), columnText(statement, 1),
                                         columnText(statement, 2));
                      }))
            return;
        // One commit for the whole reply.
        const bool inTransaction = exec("BEGIN", {}) == 1;
        for (const PushInfo& info : infos) {
            // The set also takes in each new message, so a repeat within the same reply is
            // skipped: with A stored, a reply of A, B, B adds one row.
            if (!stored.emplace(info.title, info.massage, info.date).second) continue;
            if (insert(kInsertPush, {info.massage, info.isread, info.title, info.date, userId}) != -1)
                ++added;
        }
        // If BEGIN failed, there is no transaction of this block to commit and the inserts stand
        // on their own. If COMMIT fails, the rollback removes the rows, so the count returns to 0.
        if (inTransaction && exec("COMMIT", {}) != 1) {
            exec("ROLLBACK", {});
            added = 0;
        }
    });
    return added;
}

std::vector<PushInfo> SQLiteUtil::getPushInfo() {
    auto rows = query<PushInfo>(
        "SELECT id, massage, isread, title, date, userId FROM tb_msg WHERE userId = ? ORDER BY id",
        {currentUser()}, [](const Row& row) -> std::optional<PushInfo> {
            if (row.size() < 6) return std::nullopt;
            return PushInfo{row[0], row[1], row[2], row[3], row[4], row[5]};
        });
    return rows.value_or(std::vector<PushInfo>());
}

void SQLiteUtil::updateReadPush(const std::string& id) {
    // The userId condition keeps one account from marking another's message. isread is stored as
    // text, here the word "true".
    exec("UPDATE tb_msg SET isread = ? WHERE id = ? AND userId = ?", {"true", id, currentUser()});
}

void SQLiteUtil::delPush(const std::string& id) {
    exec("DELETE FROM tb_msg WHERE id = ? AND userId = ?", {id, currentUser()});
}

void SQLiteUtil::deleAllPushs() {
    exec("DELETE FROM tb_msg WHERE userId = ?", {currentUser()});
}

void SQLiteUtil::insertReaded(const std::string& id) {
    // A row that breaks a uniqueness constraint is dropped silently, and exec() still returns 1.
    exec("INSERT OR IGNORE INTO tb_readed (id, userId) VALUES (?, ?)", {id, currentUser()});
}

std::vector<ReadedInfo> SQLiteUtil::getReaded(const std::string& id) {
    return markRows<ReadedInfo>(*this, "SELECT id, userId FROM tb_readed WHERE id = ? AND userId = ?", id,
                                currentUser());
}

void SQLiteUtil::insertFavor(const std::string& id) {
    exec("INSERT OR IGNORE INTO tb_favor (id, userId) VALUES (?, ?)", {id, currentUser()});
}

std::vector<Favor> SQLiteUtil::getFavor(const std::string& id) {
    return markRows<Favor>(*this, "SELECT id, userId FROM tb_favor WHERE id = ? AND userId = ?", id,
                           currentUser());
}

void SQLiteUtil::deleFavor() {
    exec("DELETE FROM tb_favor WHERE userId = ?", {currentUser()});
}

void SQLiteUtil::deleFavorWithId(const std::string& id) {
    exec("DELETE FROM tb_favor WHERE id = ? AND userId = ?", {id, currentUser()});
}

void SQLiteUtil::countStatistic(const std::string& name, const std::string& typeId) {
    // The use lasts for this one statement; when the database can't be opened, the count is
    // dropped.
    if (auto db = use()) db->updateStatisticsWithName(name, typeId);
}

// User and sandbox root are captured now, not when the block runs, so a count queued before a
// change of account still goes to the account that made it. The closure holds the pending-work
// token through a shared pointer, so the token lives until the last copy of the closure is gone.
void SQLiteUtil::countStatisticLater(const std::string& name, const std::string& typeId) {
    auto pending = std::make_shared<platform::PendingWork::Token>(platform::PendingWork::begin());
    sharedInstance().queue().async(
        [name, typeId, user = currentUser(), root = platform::Sandbox::current().root(), pending] {
            if (platform::Sandbox::current().root() != root) return; // another app's files now
            if (auto db = use()) db->updateStatisticsWithName_forUser(name, typeId, user);
        });
}

void SQLiteUtil::updateStatisticsWithName(const std::string& name, const std::string& typeId) {
    updateStatisticsWithName_forUser(name, typeId, currentUser());
}

void SQLiteUtil::updateStatisticsWithName_forUser(const std::string& name, const std::string& typeId,
                                                  const std::string& user) {
    // One read-change-write on the queue, so two counts from different threads both land.
    m_queue.sync([&] {
        // Unset means no counter row yet, which is different from a stored count of 0. A stored
        // "4" becomes "5"; without a row one is inserted with "1".
        std::optional<int64_t> count; // the first counter's, by sid
        if (!eachStep(
                "SELECT touchcount FROM tb_statistics WHERE useraccount = ? AND name = ? AND typeId = ? "
                "ORDER BY sid LIMIT 1",
                {user, name, typeId},
                [&count](sqlite3_stmt* statement) { count = countOf(columnText(statement, 0)); }))
            return;
        if (!count) {
            insert("INSERT INTO tb_statistics (useraccount, name, typeId, touchcount) VALUES (?, ?, ?, ?)",
                   {user, name, typeId, "1"});
            return;
        }
        exec("UPDATE tb_statistics SET touchcount = ? WHERE useraccount = ? AND name = ? AND typeId = ?",
             {std::to_string(*count + 1), user, name, typeId});
    });
}

// Appends one download to the user's single row, with topic ids in typeId and app ids in
// touchcount at matching positions. A row of "7" and "31" followed by topic 9 and app 42 becomes
// "7,9" and "31,42". Both lists must grow together, since cleanUploadedRow() cuts them in
// parallel.
void SQLiteUtil::updateAppdownStatisticsWithTopID(const std::string& topicId, const std::string& appId) {
    std::string user = currentUser();
    m_queue.sync([&] {
        auto rows =
            queryRows("SELECT typeId, touchcount FROM tb_statistics WHERE useraccount = ? AND name = ? "
                      "ORDER BY sid",
                      {user, kAppDown});
        if (!rows) return;
        if (rows->empty() || rows->front().size() < 2) {
            insert("INSERT INTO tb_statistics (useraccount, name, typeId, touchcount) VALUES (?, ?, ?, ?)",
                   {user, kAppDown, topicId, appId});
            return;
        }
        const Row& row = rows->front();
        exec("UPDATE tb_statistics SET typeId = ?, touchcount = ? WHERE useraccount = ? AND name = ?",
             {row[0] + "," + topicId, row[1] + "," + appId, user, kAppDown});
    });
}

std::optional<std::vector<SQLiteUtil::StatisticsRow>> SQLiteUtil::getAllStatistics() {
    return query<StatisticsRow>("SELECT sid, useraccount, name, typeId, touchcount FROM tb_statistics WHERE "
                                "useraccount = ? ORDER BY sid",
                                {currentUser()}, [](const Row& row) -> std::optional<StatisticsRow> {
                                    if (row.size() < 5) return std::nullopt;
                                    // Name, typeId, touchcount: cleanUploadedRow() reads these
                                    // three back by the same positions.
                                    return StatisticsRow{row[2], row[3], row[4]};
                                });
}

void SQLiteUtil::cleanAllStatistics() {
    exec("DELETE FROM tb_statistics WHERE useraccount = ?", {currentUser()});
}

// Takes rows as getAllStatistics() gave them and removes just what they cover. The result is that
// of COMMIT: 1 on success, -1 if it fails or the database is closed. An empty list commits nothing
// and still gives 1.
int SQLiteUtil::cleanUploadedStatistics(const std::vector<StatisticsRow>& uploaded) {
    std::string user = currentUser();
    int result = -1;
    m_queue.sync([&] {
        if (!connection()) return;
        exec("BEGIN", {});
        for (const auto& row : uploaded)
            if (row.size() >= 3) cleanUploadedRow(user, row);
        result = exec("COMMIT", {});
        if (result != 1) exec("ROLLBACK", {});
    });
    return result;
}

// Runs inside the caller's transaction and queue block, so the row can't change between reading
// and writing it.
void SQLiteUtil::cleanUploadedRow(const std::string& user, const StatisticsRow& row) {
    const std::string& name = row[0];
    const std::string& typeId = row[1];
    const std::string& count = row[2];
    if (name == kAppDown) {
        auto rows =
            queryRows("SELECT typeId, touchcount FROM tb_statistics WHERE useraccount = ? AND name = ?",
                      {user, kAppDown});
        if (!rows || rows->empty() || rows->front().size() < 2) return;
        const Row& now = rows->front();
        // Unchanged lists go entirely. Otherwise both must begin with the uploaded part and a
        // comma: with "7" and "31" uploaded, "7,9" and "31,42" shrink to "9" and "42". The comma
        // keeps "7" from matching "71,9". If neither case holds, the row stays as it is.
        if (now[0] == typeId && now[1] == count) {
            exec("DELETE FROM tb_statistics WHERE useraccount = ? AND name = ?", {user, kAppDown});
        } else if (now[0].starts_with(typeId + ",") && now[1].starts_with(count + ",")) {
            // Taps recorded while the upload was under way stay for the next one.
            exec("UPDATE tb_statistics SET typeId = ?, touchcount = ? WHERE useraccount = ? AND name = ?",
                 {now[0].substr(typeId.size() + 1), now[1].substr(count.size() + 1), user, kAppDown});
        }
        return;
    }
    auto rows =
        queryRows("SELECT touchcount FROM tb_statistics WHERE useraccount = ? AND name = ? AND typeId = ? "
                  "ORDER BY sid",
                  {user, name, typeId});
    if (!rows || rows->empty() || rows->front().empty()) return;
    // Counts made since the upload was read survive: 8 stored and 5 uploaded leaves 3. At zero or
    // below the counter is deleted, and the next count starts a new one at "1".
    int64_t left = countOf(rows->front()[0]) - countOf(count);
    if (left <= 0)
        exec("DELETE FROM tb_statistics WHERE useraccount = ? AND name = ? AND typeId = ?",
             {user, name, typeId});
    else
        exec("UPDATE tb_statistics SET touchcount = ? WHERE useraccount = ? AND name = ? AND typeId = ?",
             {std::to_string(left), user, name, typeId});
}

} // namespace veltrox

// The app's one database helper: area.db in the documents folder, through SQLite's C API.
//
// Guarantees:
// - One connection for the process, with a use count: openDataBase() opens the connection when the
//   count is 0 and adds one; closeDataBase() takes one away and the connection is closed at 0 (every
//   operation then does nothing); a close without a matching open does nothing. One caller's close
//   never ends another caller's use.
//   NOTE: at 0 the SQLite handle itself is kept for the next open while Documents/area.db is the
//   same file, so the app's many open-count-close cycles do not pay for reopening the file.
// - Every call into the connection (open, close, each statement with its row loop, each
//   read-change-write of a use case) runs synchronously on the serial queue "SQLQUEUE", whatever
//   thread calls, so statements never interleave. The queue is re-entrant.
// - Every value travels as a bound parameter; none is ever spliced into a statement's text.
// - Rows are read whole and decoded by column position; a NULL column reads as the empty text.
// - User-scoped operations apply to the current user: the user default "userAccount", the empty
//   text when nobody is logged on.
// - A failed statement or a closed connection is silent: insert and exec answer -1, queries answer
//   nothing (closed) or an empty list (failed), use cases answer an empty list.
//
//     auto& db = SQLiteUtil::sharedInstance();
//     if (db.openDataBase()) {
//         db.updateStatisticsWithName("advView", advId);
//         db.closeDataBase();
//     }
#pragma once

#include "Common/Util/StatementCache.h"
#include "Model/CityInfo.h"
#include "Model/Favor.h"
#include "Model/PushInfo.h"
#include "Model/ReadedInfo.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileWatch.h"
#include "platform/foundation/Files.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veltrox {

class SQLiteUtil {
public:
    // A row as read: every column as text, in the table's order.
    using Row = std::vector<std::string>;
    // One counter as uploaded: name, typeId, touchcount.
    using StatisticsRow = std::vector<std::string>;

    static SQLiteUtil& sharedInstance();

    // One use of the connection for as long as it lives: openDataBase() when made, the matching
    // closeDataBase() when it goes (only if the open succeeded). It tests true while the
    // connection is open; move it into a completion to keep the connection until the reply has
    // been handled.
    //
    //     if (auto db = SQLiteUtil::use()) db->insertFavor(fId);
    class [[nodiscard]] Use {
    public:
        Use();
        ~Use();
        Use(Use&& other) noexcept : m_open(std::exchange(other.m_open, false)) {}
        Use& operator=(Use&& other) noexcept;
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        explicit operator bool() const { return m_open; }
        SQLiteUtil* operator->() const { return &sharedInstance(); }
        SQLiteUtil& operator*() const { return sharedInstance(); }

    private:
        bool m_open = false;
    };
    static Use use() { return Use(); }

    // True when the connection to Documents/area.db is open afterwards. Opening a missing file
    // creates an empty database. When the file is opened:
    // - one SQLite reads as damaged (no database, or its quick check finds faults) is moved aside
    //   as "area.db.corrupt-<unix time>" and the bundle's copy takes its place: what the user had
    //   stored in it is lost only when it was unreadable already;
    // - one that cannot be read at all (a full disk, a log file that cannot be opened, an I/O
    //   error) is kept as it is: the failure is logged and the answer is false;
    // - a sound one that lacks some of the bundle's tables (an emptied or older file) gets them,
    //   with their indexes and shipped rows; its own tables and rows stay. A table defined otherwise
    //   than the bundle's (other columns or constraints, triggers of its own), or a view or an index
    //   in a table's name, is rebuilt as the bundle defines it, keeping the rows that fit it.
    // The database and its log files are made owner-only (0600), whoever made them.
    bool openDataBase();
    // Ends one use of the connection.
    void closeDataBase();
    bool isOpen() const;
    int useCount() const;
    // Tests: every use ended and the connection closed; run by the test environment
    // (platform::ProcessState).
    void resetForTesting();
    // The queue every statement runs on.
    platform::DispatchQueue& queue() { return m_queue; }

    // The row key of the inserted row, or -1.
    int64_t insert(const std::string& sql, const std::vector<std::string>& values);
    // 1 on success, -1 on failure or a closed connection.
    int exec(const std::string& sql, const std::vector<std::string>& values);
    // The decoded rows in the database's order; a row the decoder answers nothing for is skipped.
    // Nothing when the connection is closed, an empty list when the statement cannot be prepared.
    template <typename T>
    std::optional<std::vector<T>> query(const std::string& sql, const std::vector<std::string>& values,
                                        const std::function<std::optional<T>(const Row&)>& decoder);
    static std::string chr2Str(const char* text) { return text ? std::string(text) : std::string(); }

    // Region table (read only). Provinces by spell; a city's cities in table order; a city's
    // districts with the city's own row (except for the four municipalities' city rows) by id.
    std::vector<CityInfo> getLevel1CityInfo();
    std::vector<CityInfo> getLevel2CityInfo(const std::string& id);
    std::vector<CityInfo> getLevel3CityInfo(const std::string& id);
    std::vector<CityInfo> getCity(const std::string& id);
    // The city rows of the municipalities, left out of their own district lists.
    static bool isMunicipalityCityId(const std::string& id);

    // Push messages of the current user.
    void insertPushInfo(const PushInfo& info);
    // Files the message under `userId`: the account that asked for it, which may have logged off
    // by the time the reply is stored.
    void insertPushInfoForUser(const PushInfo& info, const std::string& userId);
    // Files those of `infos` that `userId` does not have yet (no row with the same title, text and
    // date) under `userId`, in order, in one transaction. Answers how many rows were added.
    size_t insertNewPushInfosForUser(const std::vector<PushInfo>& infos, const std::string& userId);
    std::vector<PushInfo> getPushInfo();
    void updateReadPush(const std::string& id);
    void delPush(const std::string& id);
    void deleAllPushs();

    // Read marks and favourites of the current user.
    void insertReaded(const std::string& id);
    std::vector<ReadedInfo> getReaded(const std::string& id);
    void insertFavor(const std::string& id);
    std::vector<Favor> getFavor(const std::string& id);
    void deleFavor();
    void deleFavorWithId(const std::string& id);

    // Usage counters of the current user.
    void updateStatisticsWithName(const std::string& name, const std::string& typeId);
    // The same for `user`.
    void updateStatisticsWithName_forUser(const std::string& name, const std::string& typeId,
                                          const std::string& user);
    // Counts one event between an open and a close of its own (nothing when the database cannot open).
    static void countStatistic(const std::string& name, const std::string& typeId);
    // countStatistic() for the user logged on now, run on SQLQUEUE without waiting for it, so that
    // the file's first open (its health check, the tables it lacks) stays off the calling thread.
    // Whatever reads the counters through this helper afterwards sees the count: the queue is
    // serial. A count still queued when the sandbox changes is dropped.
    static void countStatisticLater(const std::string& name, const std::string& typeId);
    void updateAppdownStatisticsWithTopID(const std::string& topicId, const std::string& appId);
    // Nothing when the connection is closed.
    std::optional<std::vector<StatisticsRow>> getAllStatistics();
    void cleanAllStatistics();
    // Takes away exactly what an upload sent (rows read earlier with getAllStatistics) and keeps
    // what was counted since: a counter keeps its count minus the uploaded one, the "appDown" row
    // keeps the topic and app ids added after the uploaded ones. Answers 1, or -1 when closed.
    int cleanUploadedStatistics(const std::vector<StatisticsRow>& uploaded);

    SQLiteUtil(const SQLiteUtil&) = delete;
    SQLiteUtil& operator=(const SQLiteUtil&) = delete;

private:
    SQLiteUtil();
    ~SQLiteUtil();

    // Runs one statement to its end on the queue; false when closed or failed.
    bool step(const std::string& sql, const std::vector<std::string>& values);
    // Opens Documents/area.db, or keeps the handle already open on that same file.
    bool reuseOrOpenFile();
    // Closes m_file, its kept statements first.
    void closeFile();
    // The handle while the connection is open (use count above 0), else nullptr.
    sqlite3* connection() const;
    std::optional<std::vector<Row>> queryRows(const std::string& sql, const std::vector<std::string>& values);
    // Runs a query on the queue and hands each row to `take` as it is read (the same row object
    // each time, refilled). False when the connection is closed; a statement that cannot be
    // prepared hands no row.
    bool eachRow(const std::string& sql, const std::vector<std::string>& values,
                 const std::function<void(const Row&)>& take);
    // The same, handing the statement itself at each row, for decoders that read the columns they
    // need straight into their model.
    bool eachStep(const std::string& sql, const std::vector<std::string>& values,
                  const std::function<void(sqlite3_stmt*)>& take);
    std::vector<CityInfo> cities(const std::string& sql, const std::vector<std::string>& values);
    static std::string currentUser();
    void cleanUploadedRow(const std::string& user, const StatisticsRow& row);

    mutable platform::DispatchQueue m_queue{"SQLQUEUE"};
    // SQLQUEUE only:
    sqlite3* m_file = nullptr;
    std::string m_path;
    std::optional<platform::FileIdentity> m_identity; // what m_path stood for when it was opened
    platform::FileWatch m_watch;                      // whether m_path may name another file than m_file's
    StatementCache m_statements;                      // m_file's, cleared before it closes
    int m_useCount = 0;
};

template <typename T>
std::optional<std::vector<T>> SQLiteUtil::query(const std::string& sql,
                                                const std::vector<std::string>& values,
                                                const std::function<std::optional<T>(const Row&)>& decoder) {
    std::vector<T> decoded;
    if (!eachRow(sql, values, [&](const Row& row) {
            if (auto item = decoder(row)) decoded.push_back(std::move(*item));
        }))
        return std::nullopt;
    return decoded;
}

} // namespace veltrox

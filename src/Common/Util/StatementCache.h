// A connection's prepared statements, kept by their text for reuse: a statement the app runs again
// and again (each count of a statistic, each read of the area picker) is bound anew instead of
// compiled anew.
//
// - A kept statement is lent to one user at a time and handed back reset, its values cleared. A text
//   asked for while its statement is out gets a statement of its own, finalized when it comes back.
// - Up to kKept statements are kept; the one used longest ago goes first.
// - The statements belong to one connection: asked with another, the cache forgets the earlier
//   one's. clear() finalizes them and must run before their connection closes (SQLite does not
//   close a connection with statements left); one still out is finalized when it comes back.
// - Not thread-safe: the connection's queue serialises every use.
//
//     StatementCache cache;
//     if (auto statement = cache.take(db, "SELECT ..."))
//         while (sqlite3_step(statement.get()) == SQLITE_ROW) ...
//     cache.clear();
//     sqlite3_close(db);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veltrox {

class StatementCache {
public:
    static constexpr size_t kKept = 16;

    // A lent statement; given back when it goes.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        explicit operator bool() const { return m_statement != nullptr; }
        sqlite3_stmt* get() const { return m_statement; }

    private:
        friend class StatementCache;
        Lease(StatementCache* cache, sqlite3_stmt* statement, bool kept)
            : m_cache(cache), m_statement(statement), m_kept(kept) {}

        StatementCache* m_cache = nullptr;
        sqlite3_stmt* m_statement = nullptr;
        bool m_kept = false; // false: the lease's own, finalized when it goes
    };

    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // `sql` prepared on `db`, ready to bind; an empty lease when SQLite refuses the text.
    Lease take(sqlite3* db, const std::string& sql);
    // Finalizes every kept statement; one still out is finalized when it comes back.
    void clear();
    size_t size() const { return m_kept.size(); }

private:
    struct Kept {
        std::string sql;
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    void giveBack(sqlite3_stmt* statement);

    sqlite3* m_db = nullptr;
    std::vector<Kept> m_kept; // the one used longest ago first
};

} // namespace veltrox

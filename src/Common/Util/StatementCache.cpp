/*
 * Lends prepared SQLite statements from a list ordered by last use. take() finds or compiles one
 * and marks it lent; the lease's destructor sends it through giveBack(), or finalizes it when the
 * list never held it. Leases hold the statement pointer, not a list position, so entries may move
 * meanwhile.
 */
#include "Common/Util/StatementCache.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace veltrox {

StatementCache::Lease::Lease(Lease&& other) noexcept
    : m_cache(std::exchange(other.m_cache, nullptr)), m_statement(std::exchange(other.m_statement, nullptr)),
      m_kept(other.m_kept) {}

StatementCache::Lease::~Lease() {
    // Empty and moved-from leases stop here, so a statement goes back once.
    if (!m_statement) return;
    if (m_kept)
        m_cache->giveBack(m_statement);
    else
        sqlite3_finalize(m_statement);
}

StatementCache::~StatementCache() {
    clear();
}

StatementCache::Lease StatementCache::take(sqlite3* db, const std::string& sql) {
    // Connections are compared by address alone, so clear() must run before one closes: a later
    // one could reuse the address.
    if (db != m_db) {
        clear();
        m_db = db;
    }
    auto found = std::find_if(m_kept.begin(), m_kept.end(),
                              [&sql](const Kept& kept) { return !kept.lent && kept.sql == sql; });
    if (found != m_kept.end()) {
        // Taken out and appended, it becomes the newest: A, B, C turns into B, C, A.
        Kept kept = std::move(*found);
        m_kept.erase(found);
        kept.lent = true;
        m_kept.push_back(std::move(kept));
        return Lease(this, m_kept.back().statement, true);
    }
    sqlite3_stmt* statement = nullptr;
    // Text holding no statement, such as a comment, succeeds with a null statement.
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return {};
    }
    if (m_kept.size() >= kKept) {
        auto idle = std::find_if(m_kept.begin(), m_kept.end(), [](const Kept& kept) { return !kept.lent; });
        if (idle == m_kept.end()) return Lease(this, statement, false); // all out: this one is its own
        sqlite3_finalize(idle->statement);
        m_kept.erase(idle);
    }
    m_kept.push_back({sql, statement, true});
    return Lease(this, statement, true);
}

void StatementCache::giveBack(sqlite3_stmt* statement) {
    // Looked up by pointer, because two entries can share one text.
    auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                             [statement](const Kept& k) { return k.statement == statement; });
    if (kept == m_kept.end()) { // forgotten while out
        sqlite3_finalize(statement);
        return;
    }
    // Resetting leaves bound values in place, hence the second call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept->lent = false;
}

void StatementCache::clear() {
    // A statement still out is finalized when it comes back.
    for (auto& kept : m_kept)
        if (!kept.lent) sqlite3_finalize(kept.statement);
    m_kept.clear();
    m_db = nullptr;
}

} // namespace veltrox

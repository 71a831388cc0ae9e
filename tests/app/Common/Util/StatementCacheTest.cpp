/*
 * Checks a cache that lends out prepared SQLite statements by their text and takes them back when
 * the lease ends. Reuse shows in equal statement pointers, and clean-up shows in sqlite3_close,
 * which refuses with SQLITE_BUSY while a statement of that connection is unfinalized. Leases are
 * declared after their cache and so end before it does.
 */
#include "Common/Util/StatementCache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

// An in-memory connection; closing it fails while any of its statements is left unfinalized.
struct Connection {
    sqlite3* db = nullptr;
    Connection() { EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK); }
    // Accepts the null left by close(); with statements still alive it puts off the real closing
    // until they are finalized.
    ~Connection() { sqlite3_close_v2(db); }
    int close() { return sqlite3_close(std::exchange(db, nullptr)); }
};

// Steps once and does not reset, so the statement is left on its row. The text is copied into the
// string because SQLite's pointer may go stale with the next step, reset or finalize.
std::string selectOne(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_ROW) return "(no row)";
    const auto* text = sqlite3_column_text(statement, 0);
    return text ? reinterpret_cast<const char*>(text) : "(null)";
}

TEST(StatementCache, AStatementComesBackResetWithItsValuesClearedAndIsLentAgain) {
    Connection connection;
    StatementCache cache;
    sqlite3_stmt* first = nullptr;
    {
        auto lease = cache.take(connection.db, "SELECT ?");
        ASSERT_TRUE(lease);
        first = lease.get();
        sqlite3_bind_text(lease.get(), 1, "bound", -1, SQLITE_TRANSIENT);
        EXPECT_EQ(selectOne(lease.get()), "bound"); // stepped once, left mid-way
    }
    auto again = cache.take(connection.db, "SELECT ?");
    EXPECT_EQ(again.get(), first);
    // sqlite3_reset alone keeps bound values, so a NULL here shows that the bindings were cleared
    // as well.
    EXPECT_EQ(selectOne(again.get()), "(null)");
    EXPECT_EQ(cache.size(), 1U);
}

TEST(StatementCache, ATextAskedForWhileItsStatementIsOutGetsOneOfItsOwn) {
    Connection connection;
    {
        StatementCache cache;
        auto outer = cache.take(connection.db, "SELECT ?");
        sqlite3_bind_text(outer.get(), 1, "outer", -1, SQLITE_TRANSIENT);
        {
            auto inner = cache.take(connection.db, "SELECT ?");
            ASSERT_TRUE(inner);
            EXPECT_NE(inner.get(), outer.get());
            sqlite3_bind_text(inner.get(), 1, "inner", -1, SQLITE_TRANSIENT);
            EXPECT_EQ(selectOne(inner.get()), "inner");
        }
        EXPECT_EQ(selectOne(outer.get()), "outer");
    }
    EXPECT_EQ(connection.close(), SQLITE_OK) << "a statement was left unfinalized";
}

TEST(StatementCache, KeepsALimitedNumberAndClearingLetsTheConnectionClose) {
    Connection connection;
    StatementCache cache;
    auto out = cache.take(connection.db, "SELECT 'out'");
    for (size_t i = 0; i < StatementCache::kKept * 2; ++i) {
        auto lease = cache.take(connection.db, "SELECT " + std::to_string(i));
        ASSERT_TRUE(lease);
        EXPECT_EQ(selectOne(lease.get()), std::to_string(i));
    }
    EXPECT_EQ(cache.size(), StatementCache::kKept);
    EXPECT_EQ(selectOne(out.get()), "out") << "the statement that is out is never the one to go";
    cache.clear(); // while one is out: it goes when it comes back
    EXPECT_EQ(cache.size(), 0U);
    { auto gone = std::move(out); }
    // The lease came back just above, after clear(); a cache that still kept its statement would
    // make this close fail.
    EXPECT_EQ(connection.close(), SQLITE_OK) << "a statement was left unfinalized";
}

TEST(StatementCache, ATextSQLiteRefusesGivesAnEmptyLeaseAndAnotherConnectionForgetsTheFirstOnes) {
    Connection first, second;
    StatementCache cache;
    EXPECT_FALSE(cache.take(first.db, "SELEKT nothing"));
    // SQLite reports no error for an empty text but yields a null statement, and the lease has to
    // be empty here too.
    EXPECT_FALSE(cache.take(first.db, ""));
    { auto lease = cache.take(first.db, "SELECT 1"); }
    { auto lease = cache.take(second.db, "SELECT 1"); }
    // A statement runs on the connection that prepared it, so the first one's cannot be lent for
    // the same text on the second. This close comes before clear(), so the take on the second
    // connection must already have dropped it.
    EXPECT_EQ(first.close(), SQLITE_OK) << "the first connection's statement was kept";
    cache.clear();
    EXPECT_EQ(second.close(), SQLITE_OK);
}

} // namespace
} // namespace veltrox::test

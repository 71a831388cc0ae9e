// A phone whose area.db holds the message table in a shape the app does not write to: the table is
// rebuilt when the file is first opened, the messages the discover tab downloads show in the
// message centre, and the old rows that fit the table are kept.
#include "tests/apphelp/AppHarness.h"

#include "Common/Util/SQLiteUtil.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace veltrox::test {
namespace {

// Documents/area.db as the bundle ships it, changed by `statements` (":account" stands for the
// logged-on account).
void prepareDatabase(const std::vector<std::string>& statements, const std::string& account) {
    auto shipped = platform::Bundle::main().pathForResource("area", "db");
    ASSERT_TRUE(shipped);
    const std::string path = platform::Sandbox::current().documents() + "/area.db";
    // Without overwrite_existing, copy_file fails when Documents already holds an area.db.
    std::filesystem::copy_file(*shipped, path, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const auto& sql : statements) {
        // Each string has to hold a single statement: prepare compiles only the first and the tail
        // is not asked for. The trigger counts as one, with the semicolons inside its body.
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        // The index is 0 when a statement has no ":account", so the DROP and CREATE statements
        // skip the bind and only the inserts of an old row get the account.
        if (sqlite3_bind_parameter_index(statement, ":account"))
            sqlite3_bind_text(statement, sqlite3_bind_parameter_index(statement, ":account"), account.c_str(),
                              -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql;
        sqlite3_finalize(statement);
    }
    // Each statement is finalized before this point; with one still open, sqlite3_close would
    // return SQLITE_BUSY and leave the connection open.
    sqlite3_close(db);
}

TEST(StoredMessageTable, ATableOfAnotherShapeIsRebuiltAndMessagesShowWithTheOldRowsThatFit) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the news tab's web view needs an X display";
    // Left open at the end, so that each CREATE TABLE finishes the list with its own userId column
    // and whatever makes the shape differ.
    const std::string columns =
        "id INTEGER PRIMARY KEY AUTOINCREMENT, massage TEXT, isread TEXT, title TEXT, date TEXT, ";
    // Stops before the closing parenthesis because the first case adds its kind column there,
    // which is NOT NULL and has no default.
    const std::string oldRow = "INSERT INTO tb_msg (massage, isread, title, date, userId";
    struct Case {
        const char* shape;
        // Run in order, and the order counts: the trigger case stores the old row first, since its
        // BEFORE INSERT trigger would ignore that row too. In the check case dates compare as
        // text, so '2026-12-01 08:00:00' is below '2026-12-05' and goes in, while the message
        // dated '2026-12-13 08:00:00' would be refused.
        std::vector<std::string> statements;
        bool keepsOldRow = true; // an index has no rows of its own
    } cases[] = {
        {"an extra column that needs a value",
         {"DROP TABLE tb_msg",
          "CREATE TABLE tb_msg (" + columns + "userId TEXT NOT NULL DEFAULT '', kind TEXT NOT NULL)",
          oldRow + ", kind) VALUES ('旧的正文', 'true', '旧消息', '2026-12-01 08:00:00', :account, 'x')"}},
        {"a check the new messages fail",
         {"DROP TABLE tb_msg",
          "CREATE TABLE tb_msg (" + columns + "userId TEXT NOT NULL DEFAULT '', CHECK (date < '2026-12-05'))",
          oldRow + ") VALUES ('旧的正文', 'true', '旧消息', '2026-12-01 08:00:00', :account)"}},
        {"a trigger that drops the new messages",
         {oldRow + ") VALUES ('旧的正文', 'true', '旧消息', '2026-12-01 08:00:00', :account)",
          "CREATE TRIGGER tb_msg_closed BEFORE INSERT ON tb_msg BEGIN SELECT RAISE(IGNORE); END"}},
        {"an index in its name",
         {"ALTER TABLE tb_msg RENAME TO kept_msg", "CREATE INDEX tb_msg ON kept_msg (title)"},
         false},
        {"a view, with another table missing",
         {"DROP TABLE tb_msg", "DROP TABLE tb_favor", "CREATE TABLE kept_msg (" + columns + "userId TEXT)",
          "INSERT INTO kept_msg (massage, isread, title, date, userId) VALUES "
          "('旧的正文', 'true', '旧消息', '2026-12-01 08:00:00', :account)",
          "CREATE VIEW tb_msg AS SELECT * FROM kept_msg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        AppHarness app;
        app.storeSession();
        const std::string account =
            platform::UserDefaults::standard().stringForKey("userAccount").value_or("");
        // The account is read after storeSession and the file is put in place before launch, so
        // the old row belongs to the logged-on user and the app meets the changed table when it
        // first opens the file.
        prepareDatabase(c.statements, account);
        app.peer().script("IF00151002", peer::Script::body({{"pushList",
                                                             {{{"title", "新线开通"},
                                                               {"message", "地铁新线今日开通"},
                                                               {"pushDate", "2026-12-13 08:00:00"}}}}}));
        app.launch();
        app.advance(4.0);
        ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
        auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(
            platform::Window::keyWindow()->rootViewController());
        // Choosing this tab brings on the IF00151002 request awaited next; running until at rest
        // then lets the reply be applied before the message centre is opened.
        tabs->userSelectedIndex(2);
        ASSERT_TRUE(app.waitForRequests("IF00151002"));
        ASSERT_TRUE(app.runUntilAtRest());
        app.advance(4.0); // the shake tip goes
        ASSERT_TRUE(app.tap("消息")) << app.screen();
        app.advance(1.0);
        EXPECT_TRUE(app.screenShows("新线开通")) << app.screen();
        if (c.keepsOldRow) {
            EXPECT_TRUE(app.screenShows("旧消息")) << app.screen();
        }

        // Every table the bundle has is there again.
        ASSERT_TRUE(SQLiteUtil::sharedInstance().openDataBase());
        // The view case dropped tb_favor as well, so a favourite is written and read back: a
        // rebuild that restored only tb_msg would fail here.
        SQLiteUtil::sharedInstance().insertFavor("n1");
        EXPECT_EQ(SQLiteUtil::sharedInstance().getFavor("n1").size(), 1u);
        SQLiteUtil::sharedInstance().closeDataBase();
    }
}

} // namespace
} // namespace veltrox::test

#include "tests/apphelp/AppHarness.h"

#include "Account/FeedbackDraft.h"
#include "Common/Util/Common.h"
#include "Common/Util/SQLiteUtil.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/support/SetAside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace veltrox::test {
namespace {

void count(const std::string& name, const std::string& typeId, int times = 1) {
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    for (int i = 0; i < times; ++i)
        db.updateStatisticsWithName(name, typeId);
    db.closeDataBase();
}

std::vector<SQLiteUtil::StatisticsRow> rows() {
    auto& db = SQLiteUtil::sharedInstance();
    if (!db.openDataBase()) return {};
    auto all = db.getAllStatistics().value_or(std::vector<SQLiteUtil::StatisticsRow>{});
    db.closeDataBase();
    return all;
}

// Launches with the fixture account's session and lets the automatic log-on finish, with its own
// upload of what start-up counted; then forgets the requests. Virtual time is 4 s after launch.
void launchLoggedOn(AppHarness& app) {
    // Without channels the news tab counts no views of its own, so the counters are the test's.
    app.peer().script("IF00021005", peer::Script::body({{"add", nlohmann::json::array()}}).always());
    app.storeSession();
    app.launch();
    app.advance(4.0);
    ASSERT_TRUE(app.runUntil(
        [&] { return app.rootSceneId() == "main" && !app.peer().requests("IF00181001").empty(); }));
    // Once the start-up upload's reply has been applied, what start-up counted after the upload had
    // read the table (an advert seen when its reply came, earlier or later by the machine's load)
    // would wait for the next tick: it is cleared, so the counters are the test's.
    EXPECT_TRUE(app.runUntilAtRest());
    auto& db = SQLiteUtil::sharedInstance();
    ASSERT_TRUE(db.openDataBase());
    db.cleanAllStatistics();
    db.closeDataBase();
    ASSERT_TRUE(rows().empty());
    app.peer().clearRequests();
}

TEST(StatisticsUpload, NothingIsSentWhileNobodyIsLoggedOn) {
    AppHarness app;
    app.launch();
    Common::writeErrorLogToFile("entry");
    app.advance(600);
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_TRUE(app.peer().requests("IF00181001").empty());
    EXPECT_TRUE(app.peer().requests("IF00181002").empty());
}

TEST(StatisticsUpload, EveryThreeHundredSecondsTheCountersAndTheLogGo) {
    AppHarness app;
    launchLoggedOn(app);
    count("advView", "L2014001", 2);
    Common::writeErrorLogToFile("first entry");

    app.advance(295);
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_TRUE(app.peer().requests("IF00181001").empty());
    app.advance(1);
    ASSERT_TRUE(app.waitForRequests("IF00181001"));
    ASSERT_TRUE(app.waitForRequests("IF00181002"));
    auto sent = app.peer().requests("IF00181001").front().body["statistics"];
    EXPECT_EQ(sent, (nlohmann::json::array({{"advView", "L2014001", "2"}})));
    EXPECT_NE(app.peer().requests("IF00181002").front().body.value("logs", "").find("first entry"),
              std::string::npos);
    ASSERT_TRUE(app.runUntil([] { return rows().empty() && Common::readErrorLogFromFile().empty(); }));

    // The next tick sends an empty list, and no log request while the log is empty.
    app.advance(300);
    ASSERT_TRUE(app.waitForRequests("IF00181001", 2));
    EXPECT_EQ(app.peer().requests("IF00181001").back().body["statistics"], nlohmann::json::array());
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_EQ(app.peer().requests("IF00181002").size(), 1u);
}

TEST(StatisticsUpload, WhatIsCountedOrLoggedDuringAnUploadSurvivesIt) {
    AppHarness app;
    launchLoggedOn(app);
    count("advView", "L2014001", 2);
    Common::writeErrorLogToFile("before");
    app.peer().hold("IF00181001");
    app.peer().hold("IF00181002");

    const size_t sent = app.peer().requests("IF00181001").size();
    const size_t logsSent = app.peer().requests("IF00181002").size();
    app.advance(296); // the tick reads and sends; the replies wait at the server
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 2; }));
    count("advView", "L2014001");
    count("wifi", "");
    Common::writeErrorLogToFile("during");
    app.peer().release("IF00181001");
    app.peer().release("IF00181002");
    ASSERT_TRUE(app.waitForRequests("IF00181001", sent + 1));
    ASSERT_TRUE(app.waitForRequests("IF00181002", logsSent + 1));

    // Both replies are applied before anything is read: the log's may come first.
    ASSERT_TRUE(app.runUntilAtRest());
    auto left = rows();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<SQLiteUtil::StatisticsRow>{{"advView", "L2014001", "1"}, {"wifi", "", "1"}}));
    EXPECT_EQ(Common::readErrorLogFromFile().find("before"), std::string::npos);
    EXPECT_NE(Common::readErrorLogFromFile().find("during"), std::string::npos);
}

TEST(StatisticsUpload, AFailedUploadKeepsEverything) {
    AppHarness app;
    launchLoggedOn(app);
    count("advView", "L2014001");
    Common::writeErrorLogToFile("kept");
    app.peer().script("IF00181001", peer::Script::rejection("1", "失败").always());
    app.peer().script("IF00181002", peer::Script::rejection("1", "失败").always());
    app.advance(296);
    ASSERT_TRUE(app.waitForRequests("IF00181001"));
    ASSERT_TRUE(app.waitForRequests("IF00181002"));
    EXPECT_TRUE(app.runUntilAtRest());
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_NE(Common::readErrorLogFromFile().find("kept"), std::string::npos);
}

// A folder the app keeps a file in, swapped for a link to a folder elsewhere while the app runs.
struct Swap {
    const char* folder;                   // below the sandbox's root
    std::string file;                     // the app's file in it, planted out there
    std::string planted;                  // what the file out there holds
    std::function<void(AppHarness&)> use; // the app at work on that file
};

// Every file the app keeps goes through its folder checked at the time: a folder swapped for a link
// after the start is set aside where the app next uses it. Nothing out there is read, sent, removed,
// written or made owner-only, and the app's own file lands in a folder made anew in the sandbox.
TEST(SwappedFolder, IsSetAsideWhereTheAppNextUsesItAndNothingOutThereIsTouched) {
    namespace fs = std::filesystem;
    AppHarness app;
    launchLoggedOn(app);
    const std::string root = app.env().sandbox().root();
    const std::string outside = root + "-outside";
    // A database SQLite reads as sound: opened through the link, it would take the counts.
    const auto shipped = platform::Bundle::main().pathForResource("area", "db");
    ASSERT_TRUE(shipped);
    const Swap cases[] = {
        {"Documents/Log", "Error.log", "theirs",
         [](AppHarness& app) {
             // The statistics upload's tick reads the log, sends it and deletes what was sent.
             const size_t ticks = app.peer().requests("IF00181001").size();
             app.advance(300);
             ASSERT_TRUE(app.waitForRequests("IF00181001", ticks + 1));
             ASSERT_TRUE(app.runUntilAtRest());
             for (const auto& sent : app.peer().requests("IF00181002"))
                 EXPECT_EQ(sent.body.dump().find("theirs"), std::string::npos) << sent.body.dump();
             Common::writeErrorLogToFile("ours");
             EXPECT_NE(Common::readErrorLogFromFile().find("ours"), std::string::npos);
         }},
        {"Library/Preferences", fs::path(platform::UserDefaults::standard().path()).filename().string(),
         "theirs",
         [](AppHarness&) {
             auto& defaults = platform::UserDefaults::standard();
             defaults.setString("probe", "ours");
             EXPECT_TRUE(defaults.synchronize().ok());
         }},
        {"Library/Caches", "content.txt", "theirs",
         [](AppHarness&) {
             EXPECT_NE(FeedbackDraft::load().text, "theirs");
             FeedbackDraft draft;
             draft.text = "ours";
             EXPECT_TRUE(draft.save().ok());
         }},
        {"Documents", "area.db", platform::Files::readText(*shipped).valueOr(""),
         [](AppHarness&) { count("swapped", ""); }},
    };
    for (const auto& [folder, file, planted, use] : cases) {
        SCOPED_TRACE(folder);
        const fs::path path = root + "/" + folder;
        fs::create_directories(outside);
        fs::permissions(outside, fs::perms(0755));
        ASSERT_TRUE(platform::Files::writeAtomically(outside + "/" + file, planted, 0644).ok());
        fs::remove_all(path);
        fs::create_directory_symlink(outside, path);

        use(app);
        ASSERT_TRUE(app.runUntilAtRest());

        EXPECT_EQ(platform::Files::list(outside).valueOr({}), std::vector<std::string>{file});
        EXPECT_TRUE(platform::Files::readText(outside + "/" + file).valueOr("") == planted);
        EXPECT_EQ(fs::status(outside + "/" + file).permissions(), fs::perms(0644));
        EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0755));
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(path)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path / file)));
        const auto aside = platform::test::setAsideBeside(path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(fs::is_symlink(aside[0]));
        fs::remove(aside[0]);
        fs::remove_all(outside);
    }
}

TEST(AppUse, CountedAfterThirtyFiveMinutesWithoutActivation) {
    AppHarness app;
    app.storeSession();
    app.launch(); // the first activation counts
    auto appUse = [] {
        for (const auto& row : rows())
            if (row[0] == "appUse") return row[2];
        return std::string("0");
    };
    EXPECT_EQ(appUse(), "1");
    auto& application = platform::Application::shared();
    struct Step {
        double away;
        const char* expected;
    };
    for (const Step& step : {Step{2099, "1"}, Step{2100, "2"}, Step{2100, "3"}}) {
        application.enterBackground();
        app.env().clock().setNow(app.env().now() + step.away);
        application.enterForeground();
        EXPECT_EQ(appUse(), step.expected) << step.away;
    }
    application.enterBackground();
    app.env().clock().setNow(app.env().now() - 5000); // clock set back
    application.enterForeground();
    EXPECT_EQ(appUse(), "3");
}

} // namespace
} // namespace veltrox::test

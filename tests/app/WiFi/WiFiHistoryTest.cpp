/*
 * Opens the usage history from the WiFi tab and checks its paging, its pull to refresh and how its
 * rows look, with a scripted peer answering the requests. Each page is asked for by the date of
 * the last row already held, until the rows reach the count the server gives. Several tests hold
 * answers back to make a refresh and a load-more overlap, where the order of script, hold, pull
 * and release decides the outcome. The last test visits the help page.
 */
#include "tests/app/WiFi/WiFiTabFixture.h"
#include "tests/apphelp/OnScreen.h"

#include "WiFi/WiFiHistoryCell.h"
#include "WiFi/WiFiHistoryController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace veltrox::test {
namespace {

// Days run backwards from the 30th, newest first, and the figures follow the day, so a row tells
// which page it came from: day 9 is the 21st with 19 minutes and a flow of 9.5. Keep first + count
// at 21 or less, as later days would lose their two-digit form.
nlohmann::json rows(int first, int count) {
    auto list = nlohmann::json::array();
    for (int day = first; day < first + count; ++day)
        list.push_back({{"date", "2026-11-" + std::to_string(30 - day)},
                        {"totalTime", std::to_string(10 + day)},
                        {"totalFlow", std::to_string(day) + ".5"}});
    return list;
}

// total is the server's count of all rows, not of this page. The default 12 fits a first page of
// 10 and a second of 2.
nlohmann::json page(int first, int count, const char* total = "12") {
    return {{"time", "125"}, {"flow", "30.5"}, {"count", total}, {"UsageStatistics", rows(first, count)}};
}

class WiFiHistory : public testing::Test {
protected:
    WiFiTab wifi;
    AppHarness& app = wifi.app;
    void SetUp() override { ASSERT_TRUE(wifi.showTab()); }
    // Opens the history from the tab with the first page scripted; waits for it.
    void open(nlohmann::json firstPage) {
        // The answer is scripted before the tap, because opening the history sends the request by
        // itself.
        app.peer().script("IF00161001", peer::Script::body(std::move(firstPage)));
        ASSERT_TRUE(app.tap("使用记录"));
        app.advance(0.5);
        history = std::dynamic_pointer_cast<WiFiHistoryController>(
            wifi.tab->navigationController()->topViewController());
        ASSERT_TRUE(history);
        ASSERT_TRUE(list());
        // The first page is in when neither the refresh nor the load-more shows as running.
        ASSERT_TRUE(app.runUntil([&] { return !showsLoading(*list()); }));
    }
    // The list of days on the screen, and how many rows it holds.
    static std::shared_ptr<platform::TableView> list() {
        return platform::Inspector::find<platform::TableView>();
    }
    static int days() { return list()->numberOfRowsInSection(0); }
    // Once the last page is in, a pull sends nothing, and the wait ends at once because no loading
    // shows.
    void pullMore() {
        ASSERT_TRUE(pullUp(list()));
        app.runUntil([&] { return !showsLoading(*list()); });
    }
    std::shared_ptr<WiFiHistoryController> history;
};

TEST_F(WiFiHistory, PagesByTheLastRowsDateUntilTheServersCount) {
    open(page(0, 10));
    EXPECT_EQ(days(), 10);
    // There is no last row yet, so the first request goes out with an empty date.
    EXPECT_EQ(app.peer().requests("IF00161001").back().body["date"], "");

    app.peer().script("IF00161001", peer::Script::body(page(10, 2)));
    pullMore();
    // The first page holds days 0 to 9, and day 9 is dated 30 - 9 = 21.
    EXPECT_EQ(app.peer().requests("IF00161001").back().body["date"], "2026-11-21"); // the last row's day
    EXPECT_EQ(days(), 12);

    // With 12 of 12 rows held, the pull must show the end message and leave the number of requests
    // at 2.
    pullMore();
    EXPECT_EQ(app.peer().requests("IF00161001").size(), 2u);
    EXPECT_TRUE(wifi.shows("亲，您已看完全部内容哦"));

    // A pull on the list replaces both pages by the first.
    app.peer().script("IF00161001", peer::Script::body(page(0, 10)));
    ASSERT_TRUE(pullDown(list()));
    ASSERT_TRUE(app.runUntil([&] { return !showsLoading(*list()); }));
    EXPECT_EQ(days(), 10);
}

TEST_F(WiFiHistory, AFailedRefreshKeepsTheRowsAndEndsItself) {
    open(page(0, 10));
    app.peer().script("IF00161001", peer::Script::rejection("1", "查询失败"));
    ASSERT_TRUE(pullDown(list()));
    // Waits for the message, so the checks below run after the rejection has been handled. The
    // refresh must have ended by then, with the old rows still in place.
    ASSERT_TRUE(app.runUntil([&] { return wifi.shows("查询失败"); }));
    EXPECT_FALSE(showsLoading(*list()));
    EXPECT_EQ(days(), 10);
}

TEST_F(WiFiHistory, ALoadMoreDuringTheFirstPageIsDropped) {
    app.peer().script("IF00161001", peer::Script::body(page(0, 10)));
    // Holding the answer keeps the first page under way for as long as the test needs to pull.
    app.peer().hold("IF00161001");
    ASSERT_TRUE(app.tap("使用记录"));
    app.advance(0.5);
    history = std::dynamic_pointer_cast<WiFiHistoryController>(
        wifi.tab->navigationController()->topViewController());
    ASSERT_TRUE(history);
    ASSERT_EQ(headerText(*list()), "正在刷新数据中...");
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; })); // the first page is out
    ASSERT_TRUE(pullUp(list()));
    EXPECT_NE(footerText(*list()), "正在加载更多的数据...");
    app.peer().release("IF00161001");
    ASSERT_TRUE(app.runUntil([&] { return !showsLoading(*list()); }));
    // Runs the app to rest before counting, so that a load-more merely put off until the first
    // page came in would show up as a second request or as extra rows.
    app.runUntilAtRest();
    EXPECT_EQ(days(), 10);
    EXPECT_EQ(app.peer().requests("IF00161001").size(), 1u);
}

TEST_F(WiFiHistory, APullDuringALoadMoreEndsBothAndKeepsOnlyTheFirstPage) {
    open(page(0, 10));
    // Both are out together; the load-more's page answers first, the pull's after it.
    app.peer().hold("IF00161001");
    ASSERT_TRUE(pullUp(list()));
    EXPECT_TRUE(app.screenShows("正在加载更多的数据..."));
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 1; }));
    ASSERT_TRUE(pullDown(list()));
    // The pull takes down the load-more's footer straight away, before either answer has come.
    EXPECT_FALSE(app.screenShows("正在加载更多的数据..."));
    ASSERT_TRUE(app.runUntil([&] { return app.peer().heldAnswers() == 2; }));
    // The bodies are used in the order they are scripted, so the first answer released carries
    // days 10 and 11 and the second the first page.
    app.peer().script("IF00161001", peer::Script::body(page(10, 2)));
    app.peer().script("IF00161001", peer::Script::body(page(0, 10)));
    ASSERT_TRUE(app.peer().releaseOne("IF00161001"));
    // Replies are counted from the start of the test: the one from open was the first, so these
    // two are the second and the third.
    ASSERT_TRUE(wifi.waitForReplies("IF00161001", 2));
    ASSERT_TRUE(app.peer().releaseOne("IF00161001"));
    ASSERT_TRUE(wifi.waitForReplies("IF00161001", 3));
    ASSERT_TRUE(app.runUntil([&] { return !showsLoading(*list()); }));
    app.runUntilAtRest();
    EXPECT_FALSE(showsLoading(*list()));
    EXPECT_FALSE(app.screenShows("正在加载更多的数据..."));
    EXPECT_FALSE(app.screenShows("正在刷新数据中..."));
    // The load-more's late page is not put behind the first page.
    EXPECT_EQ(days(), 10);
}

TEST_F(WiFiHistory, TheListEndsAtTheBottomOfTheWindow) {
    open(page(0, 10));
    auto window = app.delegate()->window();
    // The table's bounds are in its own coordinates and must be converted to the window's before
    // the two bottom edges can be compared.
    const auto table = list()->convertRect_toView(list()->bounds(), window.get());
    EXPECT_EQ(table.maxY(), window->bounds().maxY());
}

TEST_F(WiFiHistory, TheSummaryAndTheRows) {
    auto first = page(0, 3);
    // A row of nulls must still make a cell: the date is left blank, and time and flow read as 0.
    first["UsageStatistics"][1] = {{"date", nullptr}, {"totalTime", nullptr}, {"totalFlow", nullptr}};
    open(first);
    auto label = std::dynamic_pointer_cast<platform::Label>(
        platform::Inspector::findText("您已累计使用VeltroxWiFi免费网络125分钟，累计节约30.5MB流量。"));
    ASSERT_TRUE(label);
    const auto& summary = label->attributedText();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->text, "您已累计使用VeltroxWiFi免费网络125分钟，累计节约30.5MB流量。");
    const platform::Color yellow{1, 1, 0, 1};
    // Each run is a start and a length in characters, not bytes: 125 begins at character 21 and is
    // 3 long, 30.5 begins at 31 and is 4 long. A change to the wording before them moves both.
    EXPECT_EQ(summary->runs, (std::vector<platform::AttributedString::Run>{{{21, 3}, std::nullopt, yellow},
                                                                           {{31, 4}, std::nullopt, yellow}}));
    // Layout comes first, so that the rows have their cells when they are asked for.
    list()->layoutIfNeeded();
    auto cell = [&](int row) {
        return std::dynamic_pointer_cast<WiFiHistoryCell>(list()->cellForRowAtIndexPath({0, row}));
    };
    ASSERT_TRUE(cell(0) && cell(1) && cell(2));
    EXPECT_EQ(textOf(*cell(0), "historyTime"), "10分钟");
    EXPECT_EQ(textOf(*cell(0), "historyFlow"), "0.5MB");
    EXPECT_EQ(textOf(*cell(1), "historyDate"), "");
    EXPECT_EQ(textOf(*cell(1), "historyTime"), "0分钟");
    EXPECT_EQ(textOf(*cell(1), "historyFlow"), "0MB");
    // Rows alternate by number: even ones are white and odd ones grey, whatever they hold.
    const double grey = 249 / 255.0;
    EXPECT_EQ(cell(0)->backgroundColor(), platform::Color::white());
    EXPECT_EQ(cell(1)->backgroundColor(), (platform::Color{grey, grey, grey, 1}));
    EXPECT_EQ(cell(2)->backgroundColor(), platform::Color::white());

    ASSERT_TRUE(app.tapId("navBack")); // the app's back arrow
    app.advance(0.5);
    EXPECT_EQ(wifi.tab->navigationController()->topViewController(), wifi.tab);
}

// Leaves by the swipe, where the summary test uses the back arrow, so both ways back to the tab
// are covered.
TEST_F(WiFiHistory, TheHelpPageIsReachedAndLeft) {
    ASSERT_TRUE(app.tap("使用帮助"));
    app.advance(0.5);
    EXPECT_TRUE(wifi.shows("如何连接免费WiFi？"));
    ASSERT_TRUE(platform::Inspector::swipeBack());
    app.advance(0.5);
    EXPECT_EQ(wifi.tab->navigationController()->topViewController(), wifi.tab);
}

} // namespace
} // namespace veltrox::test

/*
 * Runs the message list screen against the real SQLite store and reads the result off the
 * simulated display. A test stores rows, opens the screen through storyboard "Main", taps or
 * swipes through the Inspector, and then compares the visible cells, the bar button and the stored
 * rows. The setting "userAccount" decides whose messages are written and read, so it has to be
 * right before rows are stored and before the screen opens. The static time tests need no screen,
 * but they depend on the fixture's controlled clock.
 */
#include "SharedViews.h"
#include "tests/apphelp/OnScreen.h"

#include "Account/MsgDetailController.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Views/MsgListCell.h"
#include "Common/Views/MsgListController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

namespace veltrox::test {
namespace {

class MsgListControllerTest : public testing::Test {
protected:
    SharedViews ui;

    // The account comes first because both the inserts and the screen depend on it. The navigation
    // root has to exist before open(), which pushes onto it.
    void SetUp() override {
        platform::UserDefaults::standard().setString("userAccount", "u1001");
        ui.showNavigationRoot();
    }
    // The body is always "正文" plus the title, so a test can predict a row's text from its title.
    // `isread` is the text "true" or "false", not a bool. The account is not passed in: the row
    // belongs to whichever "userAccount" is set at the time of the call.
    static void store(const std::string& title, const std::string& date,
                      const std::string& isread = "false") {
        auto& db = SQLiteUtil::sharedInstance();
        db.openDataBase();
        db.insertPushInfo({"", "正文" + title, isread, title, date, ""});
        db.closeDataBase();
    }
    // Reads the table directly rather than through the screen, so a test can tell a change that
    // was saved from one that is merely displayed. The rows are held in a local so that the
    // database can be closed before they are returned.
    static std::vector<PushInfo> stored() {
        auto& db = SQLiteUtil::sharedInstance();
        db.openDataBase();
        auto rows = db.getPushInfo();
        db.closeDataBase();
        return rows;
    }
    // The message centre as the discover tab opens it.
    std::shared_ptr<MsgListController> open() {
        auto screen =
            platform::Storyboard::named("Main")->instantiate<MsgListController>("msgListController");
        ui.push(screen);
        return screen;
    }
    // The list as the screen shows it; none while it is hidden.
    static std::shared_ptr<platform::TableView> list() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("msgList"));
    }
    // Titles from top to bottom as displayed. The result is empty both when the list is hidden and
    // when it has no visible rows, so tests that care about the difference check list() as well.
    static std::vector<std::string> rowTitles() {
        std::vector<std::string> titles;
        if (auto table = list())
            for (const auto& cell : table->visibleCells())
                titles.push_back(shownText(*cell, "msgTitle"));
        return titles;
    }
    // Gives null while the list is hidden, which is why the tests assert on row() before
    // dereferencing it.
    static std::shared_ptr<platform::TableViewCell> row(int index) {
        auto table = list();
        return table ? table->cellForRowAtIndexPath({0, index}) : nullptr;
    }
    // The text a row shows under accessibility id `id` ("msgTitle", "msgTime", "msgText").
    static std::string shownText(const platform::View& row, const std::string& id) {
        // A missing label yields a marker such as "<no msgTime>", so a failed comparison names the
        // absent view instead of crashing on a null pointer.
        auto label = std::dynamic_pointer_cast<platform::Label>(idIn(row, id));
        return label ? label->text() : "<no " + id + ">";
    }
    static bool unread(const platform::View& row) { return idIn(row, "unreadDot") != nullptr; }
    // The title of the bar's right button; empty when there is none.
    static std::string editTitle(const std::shared_ptr<MsgListController>& screen) {
        auto item = screen->navigationItem()->rightBarButtonItem();
        return item ? item->title() : "";
    }
};

// Under a minute reads as just now. Later ages on the same day are rounded to the nearest unit: 59
// min 40 s gives 60 minutes and 90 min gives 2 hours. The calendar day outranks the age: 00:00:01
// is 16 h 59 min 59 s old and reads 17 hours, while 23:59:59, two seconds earlier, gets its date.
// A future time also gets its date, even on the same day.
TEST_F(MsgListControllerTest, RelativeTimeByAge) {
    // Now: 2026-12-14 17:00:00 China Standard Time.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-14 16:59:30", "刚刚"},
        {"2026-12-14 16:59:00", "1分钟前"},
        {"2026-12-14 16:00:20", "60分钟前"}, // 59 min 40 s
        {"2026-12-14 15:30:00", "2小时前"},  // 90 min
        {"2026-12-14 12:00:00", "5小时前"},
        {"2026-12-14 00:00:01", "17小时前"},
        {"2026-12-13 23:59:59", "12-13 23:59"},
        {"2026-12-14 17:30:00", "12-14 17:30"}, // in the future
        {"昨天", "刚刚"},                       // no date: counts as just now
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(MsgListController::timeStrBeforeNowWithDateStr(date), text) << date;
}

TEST_F(MsgListControllerTest, AcrossMidnightAnEarlierDayShowsItsDate) {
    // The clock starts at 17:00:00, and adding 7 h 10 min moves it to ten past midnight. 23:50 is
    // then just 20 minutes old but lies on the previous day, so it shows its date, while 00:05
    // still reads as 5 minutes ago.
    ui.clock().setNow(Foundations::kStart + 7 * 3600 + 10 * 60); // 2026-12-15 00:10:00
    EXPECT_EQ(MsgListController::timeStrBeforeNowWithDateStr("2026-12-14 23:50:00"), "12-14 23:50");
    EXPECT_EQ(MsgListController::timeStrBeforeNowWithDateStr("2026-12-15 00:05:00"), "5分钟前");
}

// Rows go in out of date order, so neither insertion order nor its reverse would give the expected
// list. The row dated "--" comes first, in line with an unreadable date counting as just now.
TEST_F(MsgListControllerTest, NewestFirstWhateverTheTableOrder) {
    store("前天", "2026-12-12 09:00:00");
    store("今天", "2026-12-14 16:30:00");
    store("无日期", "--");
    store("昨天", "2026-12-13 09:00:00");
    auto screen = open();
    ASSERT_TRUE(list());
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"无日期", "今天", "昨天", "前天"}));
    ASSERT_TRUE(row(1));
    // Row 1 is the message from 16:30, seen at 17:00.
    EXPECT_EQ(shownText(*row(1), "msgTime"), "30分钟前");
    EXPECT_EQ(shownText(*row(1), "msgText"), "正文今天");
    EXPECT_EQ(editTitle(screen), "编辑");
    EXPECT_TRUE(platform::Inspector::findText("编辑"));
}

TEST_F(MsgListControllerTest, OpeningAnUnreadMessageMarksItReadAndShowsTheDetail) {
    store("系统通知", "2026-12-14 16:00:00");
    store("已读", "2026-12-14 15:00:00", "true");
    open();
    auto table = list();
    ASSERT_TRUE(table && row(0) && row(1));
    EXPECT_TRUE(unread(*row(0)));
    EXPECT_FALSE(unread(*row(1)));
    ASSERT_TRUE(platform::Inspector::tapText("系统通知"));
    ui.settle();
    auto detail = std::dynamic_pointer_cast<MsgDetailController>(ui.navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->sceneIdentifier(), "msgDetailController");
    EXPECT_EQ(detail->pushInfo.title, "系统通知");
    // Index 0 is the tapped message whether rows come back by insertion or newest first, as it was
    // stored first and has the later date.
    EXPECT_EQ(stored().at(0).isread, "true");
    ui.navigation->popViewControllerAnimated(true);
    ui.settle();
    // Going back must reveal the same table object. The next check therefore proves that the
    // existing list refreshed its row, not that a new screen was built from the store.
    ASSERT_EQ(list(), table);
    EXPECT_FALSE(unread(*row(0)));
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

// One bar button serves both modes, and its title names the action the next tap will take.
// Deleting a row must not end editing, since the button still has to offer "完成" afterwards.
TEST_F(MsgListControllerTest, EditButtonTogglesEditingAndDeletesRows) {
    store("甲", "2026-12-14 16:00:00");
    store("乙", "2026-12-14 15:00:00");
    auto screen = open();
    auto table = list();
    ASSERT_TRUE(table);
    ASSERT_TRUE(platform::Inspector::tapText("编辑"));
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(editTitle(screen), "完成");
    // The swipe on section 0, row 0 merely uncovers the delete button. The row goes when "删除" is
    // tapped, from the list and from the store alike.
    ASSERT_TRUE(platform::Inspector::swipeToDelete(table, 0, 0));
    ASSERT_TRUE(platform::Inspector::tapText("删除"));
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"乙"});
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].title, "乙");
    ASSERT_TRUE(platform::Inspector::tapText("完成"));
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(editTitle(screen), "编辑");
}

// Emptying an open list differs from opening an empty one: here the table and the edit button
// stay, whereas a screen opened without messages has neither.
TEST_F(MsgListControllerTest, DeletingTheOnlyMessageLeavesAnEmptyTableAndTheEditButton) {
    store("唯一", "2026-12-14 16:00:00");
    auto screen = open();
    auto table = list();
    ASSERT_TRUE(table);
    ASSERT_TRUE(platform::Inspector::swipeToDelete(table, 0, 0));
    ASSERT_TRUE(platform::Inspector::tapText("删除"));
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list(), table) << "the empty list stays on the screen";
    EXPECT_EQ(editTitle(screen), "编辑");
}

TEST_F(MsgListControllerTest, NoMessagesShowNoTableAndNoEditButton) {
    // The row is written under another account and the setting is then switched back, so the table
    // holds data but none for the current user. This would fail if the screen read messages
    // without regard to the account.
    platform::UserDefaults::standard().setString("userAccount", "someoneElse");
    store("别人的", "2026-12-14 16:00:00");
    platform::UserDefaults::standard().setString("userAccount", "u1001");
    auto screen = open();
    EXPECT_FALSE(list());
    // Searches by type as well, so a table displayed without the id "msgList" would be caught too.
    EXPECT_FALSE(platform::Inspector::find<platform::TableView>());
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(platform::Inspector::findText("编辑"));
}

} // namespace
} // namespace veltrox::test

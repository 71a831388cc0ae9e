/*
 * Opens the account hub screen against a scripted peer and checks its counts, its row lines and
 * the screens its rows lead to, then checks the menu's static lookups without starting an app. A
 * fixture test scripts the counts reply first, opens the hub with show() and settles it with
 * awaitCounts() before it reads rows. The readers look the list up on screen at each call and hold
 * no cell between calls, so they still work after a reload or after coming back from another
 * screen.
 */
#include "tests/app/Shop/Lottery/LotteryFixture.h"
#include "tests/apphelp/OnScreen.h"

#include "Shop/MyAccountController.h"
#include "Shop/MyAccountMenu.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"

#include <chrono>

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kCounts = "IF00171020";

class MyAccountTest : public testing::Test {
protected:
    LotteryRig lottery;
    // Refers into lottery, so lottery has to stay declared above it: members are initialised in
    // declaration order.
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    // Returns void, as awaitCounts() does, because the ASSERT macros compile only in functions
    // that return nothing.
    void show() {
        hub = lottery.open<MyAccountController>("myAccountController");
        ASSERT_TRUE(hub);
    }
    // Serves rejected replies as well as good ones; the failure test waits with it too.
    void awaitCounts() {
        // The overlay fades out on the virtual clock once the reply is in.
        ASSERT_TRUE(lottery.waitForReply(kCounts, 1, [&] {
            app.env.advance(platform::ProgressHUD::fadeDuration);
            return !busy();
        }));
    }
    // The "加载中..." overlay, as the screen lists it.
    static bool busy() {
        return platform::Inspector::screenText().find("hud: 加载中...") != std::string::npos;
    }
    static std::shared_ptr<platform::TableView> list() { return listById("myAccountList"); }
    // Null when the list is not on screen; lineStart() and shown() turn a null row into a value
    // that fails the comparison instead of dereferencing it.
    static std::shared_ptr<platform::TableViewCell> row(int section, int row) {
        auto table = list();
        return table ? table->cellForRowAtIndexPath({section, row}) : nullptr;
    }
    // Where a row's bottom line starts from the row's left edge; -1 when none shows.
    static double lineStart(int section, int index) {
        auto cell = row(section, index);
        auto line = cell ? idIn(*cell, "accountRowLine") : nullptr;
        // Converted to the cell's coordinates, so the result does not depend on which view inside
        // the cell holds the line.
        return line ? line->convertRect_toView(line->bounds(), cell.get()).origin.x : -1;
    }
    // What a row shows: its title, and its count when it has one.
    std::set<std::string> shown(int section, int index) const {
        // The texts come back as a set, so a test compares what a row shows but not the order of
        // its labels.
        auto cell = row(section, index);
        return cell ? textsIn(*cell) : std::set<std::string>{"(no row)"};
    }
    using Texts = std::set<std::string>;

    std::shared_ptr<MyAccountController> hub;
};

TEST_F(MyAccountTest, TheCountsShowZeroUntilTheReplyThenTheServersTexts) {
    app.peer.script(kCounts, peer::Script::body({{"ticket_count", "12"}, {"luck_draw_count", "3"}}));
    // Held before the screen opens, so the reply cannot arrive before the zeros and the overlay
    // have been checked.
    app.peer.hold(kCounts);
    show();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    EXPECT_EQ(hub->title(), "我的账户");
    EXPECT_TRUE(busy());
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "0"}));
    EXPECT_EQ(shown(0, 2), (Texts{"我的抽奖", "0"}));
    app.peer.release(kCounts);
    awaitCounts();
    EXPECT_EQ(app.peer.requests(kCounts).back().body, json::object());
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "12"}));
    EXPECT_EQ(shown(0, 2), (Texts{"我的抽奖", "3"}));
    EXPECT_EQ(shown(0, 0), (Texts{"我的订单"}));
    EXPECT_EQ(shown(1, 0), (Texts{"收货地址"}));
    // The last row of a section has its line from the edge, 0; a row with another below it has it
    // indented by 16.
    EXPECT_EQ(lineStart(1, 0), 0);
    EXPECT_EQ(lineStart(0, 0), 16);

    // Rows made again show the counts kept from the reply.
    list()->reloadData();
    app.window->layoutIfNeeded();
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "12"}));
    EXPECT_EQ(shown(0, 2), (Texts{"我的抽奖", "3"}));

    // Back from a screen of the hub the counts are not asked again.
    ASSERT_TRUE(pressRow(*list(), {0, 1}));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "myVouchersController");
    app.pop();
    // Lets anything the return has started run to its end, so a second counts request would show
    // in the size checked next.
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kCounts).size(), 1u);
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "12"}));
}

// A good reply replaces both counts: the one it lacks goes from the initial 0 to no text, leaving
// the title alone. After a rejection both keep their 0.
TEST_F(MyAccountTest, ACountTheReplyLacksShowsEmpty) {
    app.peer.script(kCounts, peer::Script::body({{"ticket_count", "5"}}));
    show();
    awaitCounts();
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "5"}));
    EXPECT_EQ(shown(0, 2), (Texts{"我的抽奖"})) << "an empty count";
}

TEST_F(MyAccountTest, AfterAFailureTheCountsStayZeroAndEveryRowOpensItsScreen) {
    app.peer.script(kCounts, peer::Script::rejection("17020", "商城维护中"));
    show();
    awaitCounts();
    EXPECT_TRUE(app.shows("商城维护中"));
    EXPECT_EQ(shown(0, 1), (Texts{"我的消费券", "0"}));
    EXPECT_EQ(shown(0, 2), (Texts{"我的抽奖", "0"}));
    const std::pair<platform::IndexPath, const char*> rows[] = {{{0, 0}, "myOrdersController"},
                                                                {{0, 1}, "myVouchersController"},
                                                                {{0, 2}, "myLotteryController"},
                                                                {{1, 0}, "receiverListController"}};
    for (const auto& [path, sceneId] : rows) {
        SCOPED_TRACE(sceneId);
        ASSERT_TRUE(pressRow(*list(), path));
        app.advanceHalfSecond();
        EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), sceneId);
        app.pop();
        // The next pass presses a row of the hub's list again, so each pop has to land on the hub.
        EXPECT_EQ(app.nav->topViewController(), hub);
    }
}

TEST(MyAccountMenuTest, RowsTheirScenesCountsAndLines) {
    struct Case {
        platform::IndexPath path;
        const char* title;
        const char* icon;
        const char* scene;
        bool counted;
        // 16 for rows followed by another in their section, 0 for the last one: {0, 2} and {1, 0}.
        double lineLeading;
    };
    const Case cases[] = {
        {{0, 0}, "我的订单", "my_dingdan", "myOrdersController", false, 16},
        {{0, 1}, "我的消费券", "my_xiaofeiquan", "myVouchersController", true, 16},
        {{0, 2}, "我的抽奖", "my_choujiang", "myLotteryController", true, 0},
        {{1, 0}, "收货地址", "receive_address", "receiverListController", false, 0},
    };
    EXPECT_EQ(MyAccountMenu::sectionCount(), 2);
    EXPECT_EQ(MyAccountMenu::rowCount(0), 3);
    EXPECT_EQ(MyAccountMenu::rowCount(1), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const MyAccountMenu::Row* row = MyAccountMenu::row(c.path);
        // Fatal, since the lines below dereference the row.
        ASSERT_TRUE(row);
        EXPECT_STREQ(row->title, c.title);
        EXPECT_STREQ(row->icon, c.icon);
        EXPECT_EQ(MyAccountMenu::sceneForRow(c.path), c.scene);
        EXPECT_EQ(MyAccountMenu::isCounted(c.path), c.counted);
        EXPECT_EQ(MyAccountMenu::lineLeading(c.path), c.lineLeading);
    }
    // One past the end of each section (row 3 of 3, row 1 of 1), one past the last section, and a
    // negative section.
    for (platform::IndexPath outside : {platform::IndexPath{0, 3}, platform::IndexPath{1, 1},
                                        platform::IndexPath{2, 0}, platform::IndexPath{-1, 0}}) {
        EXPECT_FALSE(MyAccountMenu::row(outside));
        EXPECT_EQ(MyAccountMenu::sceneForRow(outside), "");
    }
}

} // namespace
} // namespace veltrox::test

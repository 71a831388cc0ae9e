#include "tests/app/Shop/Lottery/LotteryFixture.h"

#include "Shop/MyAccountCell.h"
#include "Shop/MyAccountController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ProgressHUD.h"

#include <chrono>

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kCounts = "IF00171020";

class MyAccountTest : public testing::Test {
protected:
    LotteryRig lottery;
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    void show() {
        hub = lottery.open<MyAccountController>("myAccountController");
        ASSERT_TRUE(hub);
    }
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
    std::shared_ptr<MyAccountCell> row(int section, int row) const {
        return std::dynamic_pointer_cast<MyAccountCell>(
            hub->myTableView->cellForRowAtIndexPath({section, row}));
    }

    std::shared_ptr<MyAccountController> hub;
};

TEST_F(MyAccountTest, TheCountsShowZeroUntilTheReplyThenTheServersTexts) {
    app.peer.script(kCounts, peer::Script::body({{"ticket_count", "12"}, {"luck_draw_count", "3"}}));
    app.peer.hold(kCounts);
    show();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    EXPECT_EQ(hub->title(), "我的账户");
    EXPECT_TRUE(busy());
    EXPECT_EQ(hub->myTicketLbl->text(), "0");
    EXPECT_EQ(hub->myLuckdrawLbl->text(), "0");
    app.peer.release(kCounts);
    awaitCounts();
    EXPECT_EQ(app.peer.requests(kCounts).back().body, json::object());
    EXPECT_EQ(row(0, 1)->count->text(), "12");
    EXPECT_EQ(row(0, 2)->count->text(), "3");
    EXPECT_FALSE(row(0, 1)->count->isHidden());
    EXPECT_TRUE(row(0, 0)->count->isHidden());
    EXPECT_TRUE(row(1, 0)->count->isHidden());
    EXPECT_EQ(row(1, 0)->title->text(), "收货地址");
    EXPECT_EQ(row(1, 0)->bottemLineLead->constant(), 0);
    EXPECT_EQ(row(0, 0)->bottemLineLead->constant(), 16);

    // Rows made again show the counts kept from the reply.
    hub->myTableView->reloadData();
    app.window->layoutIfNeeded();
    EXPECT_EQ(hub->myTicketLbl->text(), "12");
    EXPECT_EQ(row(0, 2)->count->text(), "3");

    // Back from a screen of the hub the counts are not asked again.
    ASSERT_TRUE(pressRow(*hub->myTableView, {0, 1}));
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "myVouchersController");
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kCounts).size(), 1u);
    EXPECT_EQ(row(0, 1)->count->text(), "12");
}

TEST_F(MyAccountTest, ACountTheReplyLacksShowsEmpty) {
    app.peer.script(kCounts, peer::Script::body({{"ticket_count", "5"}}));
    show();
    awaitCounts();
    EXPECT_EQ(hub->myTicketLbl->text(), "5");
    EXPECT_EQ(hub->myLuckdrawLbl->text(), "");
}

TEST_F(MyAccountTest, AfterAFailureTheCountsStayZeroAndEveryRowOpensItsScreen) {
    app.peer.script(kCounts, peer::Script::rejection("17020", "商城维护中"));
    show();
    awaitCounts();
    EXPECT_TRUE(app.shows("商城维护中"));
    EXPECT_EQ(hub->myTicketLbl->text(), "0");
    EXPECT_EQ(hub->myLuckdrawLbl->text(), "0");
    const std::pair<platform::IndexPath, const char*> rows[] = {{{0, 0}, "myOrdersController"},
                                                                {{0, 1}, "myVouchersController"},
                                                                {{0, 2}, "myLotteryController"},
                                                                {{1, 0}, "receiverListController"}};
    for (const auto& [path, sceneId] : rows) {
        SCOPED_TRACE(sceneId);
        ASSERT_TRUE(pressRow(*hub->myTableView, path));
        app.settle();
        EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), sceneId);
        app.pop();
        EXPECT_EQ(app.nav->topViewController(), hub);
    }
}

} // namespace
} // namespace veltrox::test

#include "tests/app/Shop/Lottery/LotteryFixture.h"

#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/Lottery/MyLotteryController.h"

#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kEntries = "IF00171007";

class MyLotteryTest : public testing::Test {
protected:
    LotteryRig lottery;
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    void show() {
        screen = lottery.open<MyLotteryController>("myLotteryController");
        ASSERT_TRUE(screen);
        awaitReply(1);
    }
    void awaitReply(size_t n) { ASSERT_TRUE(lottery.waitForPage(kEntries, n, *screen->myTableView)); }
    void loadMore() { screen->myTableView->refreshFooter()->beginRefreshing(); }
    std::shared_ptr<GoodsInfoCell> cell(int row) const {
        return std::dynamic_pointer_cast<GoodsInfoCell>(screen->myTableView->cellForRowAtIndexPath({0, row}));
    }
    static json entry(const std::string& pkId, const std::string& state) {
        return {{"pk_id", pkId},           {"goods_name", "扫地机器人"}, {"luck_draw_number", "100" + pkId},
                {"order_sn", "SN" + pkId}, {"luck_draw_state", state},   {"join_people", "88"}};
    }
    void scriptPage(const json& rows, const json& haveNext) {
        json body = {{"list", rows}};
        if (!haveNext.is_null()) body["haveNext"] = haveNext;
        app.peer.script(kEntries, peer::Script::body(body));
    }

    std::shared_ptr<MyLotteryController> screen;
};

TEST_F(MyLotteryTest, PagesFollowTheLastEntryWhileHaveNextIsNotZero) {
    // The peer's entries: three a page, four in all.
    show();
    EXPECT_EQ(screen->title(), "我的抽奖");
    EXPECT_EQ(app.peer.requests(kEntries).back().body, (json{{"start", ""}}));
    ASSERT_EQ(screen->myLuckDrawList.size(), 3u);
    loadMore();
    awaitReply(2);
    EXPECT_EQ(app.peer.requests(kEntries).back().body, (json{{"start", "L1003"}}));
    ASSERT_EQ(screen->myLuckDrawList.size(), 4u);
    EXPECT_EQ(screen->myLuckDrawList[3].pk_id, "L1004");

    // "0", absent, or more promised with no last entry to ask after: the end.
    json unnamed = entry("1", "1");
    unnamed.erase("pk_id");
    const std::pair<json, json> ends[] = {{json::array({entry("1", "1")}), "0"},
                                          {json::array({entry("1", "1")}), json()},
                                          {json::array(), "1"},
                                          {json::array({unnamed}), "1"}};
    for (const auto& [rows, haveNext] : ends) {
        SCOPED_TRACE(rows.dump() + " " + haveNext.dump());
        scriptPage(rows, haveNext);
        // Counted before the pull: the peer records a request once it has answered it, which may be
        // before beginRefreshing() returns.
        const size_t sent = app.peer.requests(kEntries).size() + 1;
        screen->myTableView->refreshHeader()->beginRefreshing();
        awaitReply(sent);
        loadMore();
        EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_EQ(app.peer.requests(kEntries).size(), sent);
    }
}

TEST_F(MyLotteryTest, RowsShowTheNumberAndTheStateOfTheEntry) {
    scriptPage(json::array({entry("1", "1"), entry("2", "2"), entry("3", "3")}), "0");
    show();
    struct Expected {
        const char* text;
        platform::Color color;
    };
    const Expected states[] = {{"未开奖", ScreenKit::orange()},
                               {"已中奖", platform::Color::rgb(57, 180, 74)},
                               {"未中奖", platform::Color::rgb(110, 110, 110)}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto shown = cell(row);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->lotteryCount->text(), states[row].text);
        EXPECT_EQ(shown->lotteryCount->textColor(), states[row].color);
        EXPECT_FALSE(shown->lotteryCount->isHidden());
    }
    auto first = cell(0);
    EXPECT_EQ(first->name->text(), "【抽奖】扫地机器人");
    EXPECT_EQ(first->price->text(), "抽奖号：1001");
    EXPECT_EQ(first->joinCount->text(), "已有88人参与");
    EXPECT_TRUE(first->marketPrice->isHidden());
    EXPECT_TRUE(first->priceUnitLbl->isHidden());

    // A state the app does not know clears the label the row had before.
    json unknown = entry("1", "7");
    unknown["join_people"] = "很多";
    scriptPage(json::array({unknown}), "0");
    screen->myTableView->refreshHeader()->beginRefreshing();
    awaitReply(2);
    auto reused = cell(0);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->lotteryCount->text(), "");
    EXPECT_EQ(reused->joinCount->text(), "已有0人参与");
}

TEST_F(MyLotteryTest, AnEmptyListSaysSoAndATapOpensTheDrawResult) {
    scriptPage(json::array(), "0");
    show();
    EXPECT_EQ(screen->refreshMark, 1);
    EXPECT_FALSE(screen->nodataView->isHidden());
    EXPECT_EQ(screen->nodataView->tipsLbl.lock()->text(), "暂无抽奖");

    scriptPage(json::array({entry("5", "2")}), "0");
    screen->myTableView->refreshHeader()->beginRefreshing();
    awaitReply(2);
    EXPECT_TRUE(screen->nodataView->isHidden());
    ASSERT_TRUE(pressRow(*screen->myTableView, {0, 0}));
    app.settle();
    auto result = std::dynamic_pointer_cast<LotteryResultController>(app.nav->topViewController());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->order_sn, "SN5");
    ASSERT_TRUE(app.waitForRequests("IF00171008", 1));
    EXPECT_EQ(app.peer.requests("IF00171008").back().body, (json{{"order_sn", "SN5"}}));

    // Back from the result the list stays as it was.
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kEntries).size(), 2u);
    EXPECT_EQ(screen->myLuckDrawList.size(), 1u);
}

TEST_F(MyLotteryTest, AFailureKeepsTheRowsShown) {
    show();
    app.peer.script(kEntries, peer::Script::rejection("17007", "请先登录商城"));
    screen->myTableView->refreshHeader()->beginRefreshing();
    awaitReply(2);
    EXPECT_TRUE(app.shows("请先登录商城"));
    EXPECT_EQ(screen->myLuckDrawList.size(), 3u);
    EXPECT_EQ(screen->myTableView->numberOfRowsInSection(0), 3);
}

} // namespace
} // namespace veltrox::test

#include "tests/app/Shop/Lottery/LotteryFixture.h"

#include "Common/Views/NoDataView.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/Lottery/LotteryController.h"

#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kList = "IF00171002";

class LotteryListTest : public testing::Test {
protected:
    LotteryRig lottery;
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    void show() {
        screen = lottery.open<LotteryController>("lotteryController");
        ASSERT_TRUE(screen);
        awaitReply(1);
    }
    void awaitReply(size_t n) { ASSERT_TRUE(lottery.waitForPage(kList, n, *screen->myTableView)); }
    void pull(size_t n) {
        screen->myTableView->refreshHeader()->beginRefreshing();
        awaitReply(n);
    }
    void loadMore() { screen->myTableView->refreshFooter()->beginRefreshing(); }
    std::vector<std::string> goodsIds() const {
        std::vector<std::string> ids;
        for (const auto& goods : screen->lotteryList)
            ids.push_back(goods.goods_id);
        return ids;
    }
    std::shared_ptr<GoodsInfoCell> cell(int row) const {
        return std::dynamic_pointer_cast<GoodsInfoCell>(screen->myTableView->cellForRowAtIndexPath({0, row}));
    }
    static json row(const std::string& goodsId, const std::string& ptId = "901") {
        json made = {{"goods_id", goodsId},    {"goods_name", "手机"}, {"price", "1"},
                     {"market_price", "2999"}, {"store", "3"},         {"unit", "台"},
                     {"join_people", "12"},    {"goods_img_url", ""}};
        if (!ptId.empty()) made["ptId"] = ptId;
        return made;
    }
    void scriptPage(const json& rows, const std::string& haveNext) {
        app.peer.script(kList, peer::Script::body({{"haveNext", haveNext}, {"list", rows}}));
    }

    std::shared_ptr<LotteryController> screen;
};

TEST_F(LotteryListTest, PagesFollowTheLastGoodsUntilHaveNextIsNoLongerOne) {
    // The peer's list: four goods a page, six in all, and "haveNext" "2" on the last page.
    show();
    EXPECT_EQ(screen->title(), "抽奖");
    EXPECT_EQ(app.peer.requests(kList).back().body, (json{{"start", ""}, {"ptId", ""}}));
    EXPECT_EQ(goodsIds(), (std::vector<std::string>{"7101", "7102", "7103", "7104"}));
    EXPECT_EQ(screen->myTableView->numberOfRowsInSection(0), 4);

    loadMore();
    awaitReply(2);
    EXPECT_EQ(app.peer.requests(kList).back().body, (json{{"start", "7104"}, {"ptId", "901"}}));
    EXPECT_EQ(goodsIds(), (std::vector<std::string>{"7101", "7102", "7103", "7104", "7105", "7106"}));
    EXPECT_EQ(screen->haveNext, "2");

    // "2" would mean more on the flash-sale screen; here it ends the list.
    loadMore();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_FALSE(screen->myTableView->refreshFooter()->isRefreshing());
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kList).size(), 2u);

    // A pull starts again from the first page.
    pull(3);
    EXPECT_EQ(goodsIds().size(), 4u);
}

TEST_F(LotteryListTest, LoadMoreWithoutACursorEndsTheList) {
    // "haveNext" 1, but no rows, or a last row without its goods or period, leaves nothing to ask after.
    const std::pair<const char*, json> pages[] = {
        {"no rows", json::array()},
        {"no period", json::array({row("1"), row("2", "")})},
        {"no goods", json::array({json{{"ptId", "901"}}})},
    };
    size_t sent = 0;
    for (const auto& [what, rows] : pages) {
        SCOPED_TRACE(what);
        scriptPage(rows, "1");
        ++sent;
        if (screen) {
            pull(sent);
        } else {
            show();
        }
        loadMore();
        EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
        EXPECT_FALSE(screen->myTableView->refreshFooter()->isRefreshing());
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_EQ(app.peer.requests(kList).size(), sent);
    }
}

TEST_F(LotteryListTest, RowsShowPrizeQuantityAndPeopleAndOpenTheGoodsPage) {
    json odd = row("2");
    odd["store"] = "许多";
    odd["join_people"] = "";
    odd["price"] = "免费";
    scriptPage(json::array({row("1"), odd}), "0");
    show();
    auto first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name->text(), "【抽奖】手机");
    EXPECT_EQ(first->price->text(), "1.00");
    EXPECT_EQ(first->marketPrice->text(), "原价:2999.00元");
    EXPECT_FALSE(first->lotteryCount->isHidden());
    EXPECT_EQ(first->lotteryCount->text(), "奖品数量：3台");
    EXPECT_FALSE(first->joinCount->isHidden());
    EXPECT_EQ(first->joinCount->text(), "已有12人参与");
    auto second = cell(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->lotteryCount->text(), "奖品数量：0台");
    EXPECT_EQ(second->joinCount->text(), "已有0人参与");
    EXPECT_EQ(second->price->text(), "0.00");

    ASSERT_TRUE(pressRow(*screen->myTableView, {0, 1}));
    app.settle();
    auto goods = std::dynamic_pointer_cast<GoodsDetailController>(app.nav->topViewController());
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->goods_id, "2");
    EXPECT_EQ(goods->ptId, "901");
    EXPECT_EQ(goods->flag, "1");

    // Back from the goods page the list stays as it was: no second load.
    app.pop();
    EXPECT_EQ(app.nav->topViewController(), screen);
    EXPECT_EQ(app.peer.requests(kList).size(), 1u);
}

TEST_F(LotteryListTest, EmptyPagesAndFailures) {
    scriptPage(json::array({row("1")}), "1");
    show();
    EXPECT_TRUE(screen->nodataView->isHidden());

    // An empty later page keeps the rows; an empty first page empties the list and says so.
    scriptPage(json::array(), "0");
    loadMore();
    awaitReply(2);
    EXPECT_EQ(screen->lotteryList.size(), 1u);
    EXPECT_TRUE(screen->nodataView->isHidden());
    scriptPage(json::array(), "0");
    pull(3);
    EXPECT_EQ(screen->myTableView->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->nodataView->isHidden());
    EXPECT_EQ(screen->nodataView->tipsLbl.lock()->text(), "暂无活动");

    // A failure says why and changes nothing.
    scriptPage(json::array({row("1")}), "1");
    pull(4);
    app.peer.script(kList, peer::Script::rejection("17002", "活动太火爆了"));
    loadMore();
    awaitReply(5);
    EXPECT_TRUE(app.shows("活动太火爆了"));
    EXPECT_EQ(screen->lotteryList.size(), 1u);
    EXPECT_EQ(screen->haveNext, "1");
}

TEST_F(LotteryListTest, AFailedFirstLoadLoadsAgainWhenTheListShowsAgain) {
    app.peer.script(kList, peer::Script::rejection("17002", "网络繁忙"));
    show();
    EXPECT_EQ(screen->refreshMark, 0);
    EXPECT_TRUE(screen->nodataView->isHidden());
    app.push(platform::ViewController::create());
    app.pop();
    awaitReply(2);
    EXPECT_EQ(screen->refreshMark, 1);
    EXPECT_EQ(screen->lotteryList.size(), 4u);
}

} // namespace
} // namespace veltrox::test

#include "tests/app/Shop/Lottery/LotteryFixture.h"
#include "tests/apphelp/OnScreen.h"

#include "Shop/GoodsDetailController.h"
#include "Shop/Lottery/LotteryController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <set>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kList = "IF00171002";
constexpr const char* kEmpty = "lotteryGoodsListEmpty"; // the empty list's view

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
    // The list as shown.
    static std::shared_ptr<platform::TableView> list() { return listById("lotteryGoodsList"); }
    void awaitReply(size_t n) {
        ASSERT_TRUE(list());
        ASSERT_TRUE(lottery.waitForPage(kList, n, *list()));
    }
    void pull(size_t n) {
        ASSERT_TRUE(list());
        list()->refreshHeader()->beginRefreshing();
        awaitReply(n);
    }
    void loadMore() { ASSERT_TRUE(pullUp(list())); }
    // The goods names the rows show, after their "【抽奖】".
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& text : rowTexts(*list(), 0, "【抽奖】"))
            out.push_back(text.substr(std::string("【抽奖】").size()));
        return out;
    }
    // The texts the row `row` shows.
    std::set<std::string> rowShows(int row) const {
        auto shown = list()->cellForRowAtIndexPath({0, row});
        return shown ? textsIn(*shown) : std::set<std::string>{"(row not shown)"};
    }
    static json row(const std::string& goodsId, const std::string& ptId = "901") {
        json made = {{"goods_id", goodsId}, {"goods_name", "手机" + goodsId},
                     {"price", "1"},        {"market_price", "2999"},
                     {"store", "3"},        {"unit", "台"},
                     {"join_people", "12"}, {"goods_img_url", ""}};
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
    const std::vector<std::string> firstPage = {"1元抽蓝牙耳机", "1元抽年卡月票", "1元抽智能手环",
                                                "1元抽扫地机器人"};
    EXPECT_EQ(names(), firstPage);
    EXPECT_EQ(list()->numberOfRowsInSection(0), 4);

    loadMore();
    awaitReply(2);
    EXPECT_EQ(app.peer.requests(kList).back().body, (json{{"start", "7104"}, {"ptId", "901"}}));
    auto both = firstPage;
    both.insert(both.end(), {"1元抽充电宝", "1元抽电影票两张"});
    EXPECT_EQ(names(), both);

    // The last page's "haveNext" "2" would mean more on the flash-sale screen; here it ends the list.
    loadMore();
    EXPECT_TRUE(app.shows("亲~您已看完全部内容"));
    EXPECT_FALSE(list()->refreshFooter()->isRefreshing());
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kList).size(), 2u);

    // A pull starts again from the first page.
    pull(3);
    EXPECT_EQ(names(), firstPage);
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
        EXPECT_FALSE(list()->refreshFooter()->isRefreshing());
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
    EXPECT_EQ(rowShows(0), (std::set<std::string>{"【抽奖】手机1", "1.00", "元", "原价:2999.00元",
                                                  "奖品数量：3台", "已有12人参与"}));
    EXPECT_EQ(rowShows(1), (std::set<std::string>{"【抽奖】手机2", "0.00", "元", "原价:2999.00元",
                                                  "奖品数量：0台", "已有0人参与"}));

    ASSERT_TRUE(pressRow(*list(), {0, 1}));
    app.advanceHalfSecond();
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

// The prize quantity and the number taking part take the room the prices leave on their lines:
// large counts are read whole, not cut at a fixed column.
TEST_F(LotteryListTest, LargeCountsShowWholeBesideThePrices) {
    json big = row("1");
    big["store"] = "100000";
    big["join_people"] = "123456789";
    scriptPage(json::array({big}), "0");
    show();
    for (const std::string text : {"奖品数量：100000台", "已有123456789人参与"}) {
        auto label = platform::Inspector::findText(text);
        ASSERT_TRUE(label) << text;
        for (const auto& mark : platform::Inspector::marks())
            EXPECT_NE(mark.view, label) << mark.line();
    }
}

TEST_F(LotteryListTest, EmptyPagesAndFailures) {
    scriptPage(json::array({row("1")}), "1");
    show();
    EXPECT_FALSE(platform::Inspector::findId(kEmpty));

    // An empty later page keeps the rows; an empty first page empties the list and says so.
    scriptPage(json::array(), "0");
    loadMore();
    awaitReply(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"手机1"}));
    EXPECT_FALSE(platform::Inspector::findId(kEmpty));
    scriptPage(json::array(), "0");
    pull(3);
    EXPECT_EQ(list()->numberOfRowsInSection(0), 0);
    auto empty = platform::Inspector::findId(kEmpty);
    ASSERT_TRUE(empty);
    EXPECT_EQ(textsIn(*empty), (std::set<std::string>{"暂无活动"}));

    // A failure says why and changes nothing: the row stays, and the list still promises more.
    scriptPage(json::array({row("1")}), "1");
    pull(4);
    app.peer.script(kList, peer::Script::rejection("17002", "活动太火爆了"));
    loadMore();
    awaitReply(5);
    EXPECT_TRUE(app.shows("活动太火爆了"));
    EXPECT_EQ(names(), (std::vector<std::string>{"手机1"}));
    scriptPage(json::array({row("2")}), "0");
    loadMore();
    awaitReply(6);
    EXPECT_EQ(app.peer.requests(kList).back().body, (json{{"start", "1"}, {"ptId", "901"}}));
    EXPECT_EQ(names(), (std::vector<std::string>{"手机1", "手机2"}));
}

TEST_F(LotteryListTest, AFailedFirstLoadLoadsAgainWhenTheListShowsAgain) {
    app.peer.script(kList, peer::Script::rejection("17002", "网络繁忙"));
    show();
    EXPECT_FALSE(platform::Inspector::findId(kEmpty));
    app.push(platform::ViewController::create());
    app.pop();
    awaitReply(2);
    EXPECT_EQ(list()->numberOfRowsInSection(0), 4);
    // Loaded once, the list stays as it is on the next appearance.
    app.push(platform::ViewController::create());
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kList).size(), 2u);
}

} // namespace
} // namespace veltrox::test

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Order/MyOrdersController.h"
#include "Order/OrderCell.h"
#include "Order/OrderDetailController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

class MyOrdersTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    static json order(const std::string& sn, const std::string& status = "待发货",
                      const std::string& kind = "1") {
        return {{"order_sn", sn},           {"goods_name", "商品" + sn},    {"goods_img_url", ""},
                {"promotion_number", kind}, {"specification", "颜色:银色"}, {"quantity", "3"},
                {"order_status", status},   {"total_account", "39.9"}};
    }
    void answer(const json& rows, const std::string& haveNext = "0") {
        app.peer.script("IF00171005", peer::Script::body({{"haveNext", haveNext}, {"list", rows}}));
    }
    // Pushes the screen and waits for the first tab's first page.
    void open() {
        screen = platform::Storyboard::named("Main")->instantiate<MyOrdersController>("myOrdersController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
        app.settle(); // the tab selection's animation, which starts the first load
        awaitTab(0, 1);
    }
    // Waits for the `count`-th order-list request and until tab `index` has stopped loading.
    void awaitTab(int64_t index, size_t count) {
        ASSERT_TRUE(app.env.runUntil([&] { return app.requestCount("IF00171005") >= count; }));
        auto table = screen->pages().table(index);
        ASSERT_TRUE(app.env.runUntil([&] {
            return !table->refreshHeader()->isRefreshing() && !table->refreshFooter()->isRefreshing();
        }));
    }
    std::vector<std::string> shown(int64_t index) {
        std::vector<std::string> sns;
        for (const auto& o : screen->pages().rows(index))
            sns.push_back(o.order_sn);
        return sns;
    }
    json lastAsk() { return app.peer.requests("IF00171005").back().body; }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<MyOrdersController> screen;
};

TEST_F(MyOrdersTest, FirstAppearanceLoadsTheFirstTabAndAnEmptyTabStaysLoaded) {
    answer(json::array());
    open();
    EXPECT_EQ(lastAsk(), (json{{"order_type", "0"}, {"start", ""}}));
    EXPECT_EQ(screen->line->frame().origin.x, 0);
    EXPECT_EQ(screen->titleBtns.size(), 6u);
    EXPECT_EQ(screen->titleBtns[0]->currentTitleColor(), ScreenKit::green());
    EXPECT_FALSE(screen->pages().emptyView(0)->isHidden());
    EXPECT_TRUE(screen->pages().emptyView(1)->isHidden());

    // Coming back, or showing the tab again, does not reload it.
    app.push(platform::ViewController::create());
    app.pop();
    app.settle();
    EXPECT_EQ(app.requestCount("IF00171005"), 1u);
}

TEST_F(MyOrdersTest, NextPagesAppendAfterTheLastOrderAndAPullReplacesThem) {
    answer(json::array({order("A"), order("B")}), "1");
    open();
    answer(json::array({order("C")}), "0");
    screen->pages().table(0)->refreshFooter()->beginRefreshing();
    awaitTab(0, 2);
    EXPECT_EQ(lastAsk(), (json{{"order_type", "0"}, {"start", "B"}}));
    EXPECT_EQ(shown(0), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(screen->pages().table(0)->numberOfRowsInSection(0), 3);

    // "haveNext" other than "1": only the toast.
    screen->pages().table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows(MyOrdersController::noMore));
    EXPECT_FALSE(screen->pages().table(0)->refreshFooter()->isRefreshing());
    EXPECT_EQ(app.requestCount("IF00171005"), 2u);

    answer(json::array({order("D")}), "1");
    screen->pages().table(0)->refreshHeader()->beginRefreshing();
    awaitTab(0, 3);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"D"}));
}

TEST_F(MyOrdersTest, LoadMoreOnAnEmptyListEndsIt) {
    answer(json::array(), "1");
    open();
    screen->pages().table(0)->refreshFooter()->beginRefreshing();
    EXPECT_TRUE(app.shows(MyOrdersController::noMore));
    EXPECT_EQ(app.requestCount("IF00171005"), 1u);
}

TEST_F(MyOrdersTest, RepliesFillTheTabThatAskedWhicheverIsSelected) {
    answer(json::array({order("A")}));
    open();
    // Tab 1 asks; before its reply comes the user moves on to tab 2, which is empty and answers
    // first. (Scripts go to the answers in the order they are let go.)
    app.peer.hold("IF00171005");
    screen->chooseType(*screen->titleBtns[1]);
    app.env.advance(0.3);
    app.settle();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    screen->chooseType(*screen->titleBtns[2]);
    app.env.advance(0.3);
    app.settle();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    answer(json::array());
    answer(json::array({order("P", "待付款")}));
    ASSERT_TRUE(app.peer.releaseOne("IF00171005", peer::Peer::Pick::Newest));
    awaitTab(2, 2);
    ASSERT_TRUE(app.peer.releaseOne("IF00171005"));
    awaitTab(1, 3);
    EXPECT_EQ(screen->pages().current(), 2);
    EXPECT_EQ(app.peer.requests("IF00171005")[2].body["order_type"], "1"); // tab 1's, answered last
    EXPECT_EQ(shown(1), (std::vector<std::string>{"P"}));
    EXPECT_TRUE(shown(2).empty());
    EXPECT_TRUE(screen->pages().emptyView(1)->isHidden());
    EXPECT_FALSE(screen->pages().emptyView(2)->isHidden());
    EXPECT_EQ(screen->pages().view()->contentOffset().x, 2 * screen->view()->frame().width());
}

TEST_F(MyOrdersTest, ASwipeToAnotherTabSelectsItsTitleAndLoadsIt) {
    answer(json::array({order("A")}));
    open();
    double width = screen->view()->frame().width();
    // Each swipe is released right on the next page, so the pages do not decelerate.
    for (int64_t index : {1, 2}) {
        SCOPED_TRACE(index);
        size_t asked = app.requestCount("IF00171005");
        answer(json::array({order("T" + std::to_string(index), "待付款")}));
        platform::Inspector::drag(screen->pages().view(), {double(index) * width, 0});
        app.env.advance(1.0);
        app.settle();
        awaitTab(index, asked + 1);
        EXPECT_EQ(screen->pages().current(), index);
        EXPECT_EQ(lastAsk()["order_type"], MyOrdersController::tabKey(index));
        EXPECT_EQ(screen->titleBtns[size_t(index)]->currentTitleColor(), ScreenKit::green());
        EXPECT_EQ(screen->titleBtns[0]->currentTitleColor(), platform::Color::white(0.6));
        EXPECT_EQ(screen->line->frame().origin.x, double(index) * width / 6);
        EXPECT_EQ(shown(index), std::vector<std::string>{"T" + std::to_string(index)});
    }
}

TEST_F(MyOrdersTest, FailedFirstLoadIsRetriedWhenTheTabShowsAgain) {
    app.peer.script("IF00171005", peer::Script::rejection("01003", "服务繁忙"));
    open();
    EXPECT_TRUE(app.shows("服务繁忙"));
    EXPECT_FALSE(screen->pages().hasLoaded(0));
    answer(json::array({order("A")}));
    screen->selectBtnWithIndex(0);
    app.settle();
    awaitTab(0, 2);
    EXPECT_EQ(shown(0), (std::vector<std::string>{"A"}));
}

TEST_F(MyOrdersTest, RowsShowKindStatusColourAndOpenTheDetail) {
    answer(
        json::array({order("A", "交易已关闭", "1"), order("B", "退款中", "2"), order("C", "已签收", "3")}));
    open();
    auto row = [&](int i) {
        return std::dynamic_pointer_cast<OrderCell>(
            screen->tableView_cellForRowAtIndexPath(*screen->pages().table(0), {0, i}));
    };
    auto first = row(0);
    EXPECT_EQ(first->titleLbl->text(), "【秒杀】商品A");
    EXPECT_FALSE(first->skillTimeImg->isHidden());
    EXPECT_EQ(first->totalPriceLbl->text(), "39.90");
    EXPECT_EQ(first->countLbl->text(), "3");
    EXPECT_EQ(first->statusLbl->textColor(), platform::Color::white(0.6));
    EXPECT_EQ(row(1)->titleLbl->text(), "【抢购】商品B");
    EXPECT_TRUE(row(1)->skillTimeImg->isHidden());
    EXPECT_EQ(row(1)->statusLbl->textColor(), (platform::Color{1.0, 0.5, 0.0, 1.0}));
    EXPECT_TRUE(row(2)->skillTimeImg->isHidden());
    EXPECT_EQ(row(2)->statusLbl->textColor(), ScreenKit::green());

    ASSERT_TRUE(pressRow(*screen->pages().table(0), {0, 1}));
    app.settle();
    auto detail = std::dynamic_pointer_cast<OrderDetailController>(app.nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->order_sn, "B");
    EXPECT_EQ(detail->myOrdersController, screen);
}

} // namespace
} // namespace veltrox::test

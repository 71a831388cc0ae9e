#include "tests/apphelp/AppUnderTest.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/ScreenKit.h"
#include "Order/ConfirmOrderController.h"
#include "Shop/BuyNoticeCell.h"
#include "Shop/CountdownStatusCell.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/GoodsDetailMoreTips.h"
#include "Shop/GoodsTitleCell.h"
#include "Shop/PriceTypeCell.h"
#include "Shop/ShopChrome.h"
#include "Shop/ShopScenes.h"
#include "Shop/SpecificationCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Storyboard.h"
#include "platform/web/WebView.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

json goodsBody(const json& goodsChanges = json::object(), const json& replyChanges = json::object()) {
    json goods = {{"goods_id", "6101"},
                  {"goods_name", "保温杯"},
                  {"goods_img_url_list", json::array({"http://img/1.jpg", "http://img/2.jpg"})},
                  {"service_label_list", {{"1", "7天无理由退货"}}},
                  {"specificationMap", {{"颜色", {"银色", "黑色"}}}},
                  {"allSpecificationMap", {{"颜色", {"银色", "黑色", "红色"}}}},
                  {"count", "12"},
                  {"meta_description", "<p>每人限购2件</p>"},
                  {"defaultReceiver", {{"receiver_id", "R1"}}},
                  {"start_time", "1797213600000"},
                  {"end_time", "1797271200000"},
                  {"status", "1"},
                  {"time", "0"},
                  {"deliveryTypeList", json::array({{{"delivery_num", "1"}, {"delivery_name", "包邮"}}})},
                  {"luck_draw_state", "0"},
                  {"goods_detail_html_path", "http://127.0.0.1:9/goods.html"},
                  {"price", "39.00"},
                  {"intervalPrice", "35.5"},
                  {"market_price", "89"},
                  {"store", "200"},
                  {"unit", "件"},
                  {"commodity_type_number", "1"},
                  {"promotion_number", "1"}};
    goods.update(goodsChanges);
    json reply = {{"message", ""}, {"defSpeMap", {{"颜色", "银色"}}}, {"goodsDetail", goods}};
    reply.update(replyChanges);
    return reply;
}

class GoodsDetailTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    void open(const json& reply = goodsBody()) {
        app.peer.script("IF00171017", peer::Script::body(reply));
        page =
            platform::Storyboard::named("Main")->instantiate<GoodsDetailController>("goodsDetailController");
        ASSERT_TRUE(page);
        page->goods_id = "6101";
        page->ptId = "801";
        page->flag = "1";
        page->goods_img_url = "http://img/list.jpg";
        app.showPushed(page);
        ASSERT_TRUE(app.waitFor([&] { return page->goodsDetail.has_value(); }));
        app.window->layoutIfNeeded();
    }
    // Waits for the reply to the `n`-th goods request of either kind.
    void awaitReply(size_t n) {
        ASSERT_TRUE(app.waitForRequests("IF00171017", n));
        ASSERT_TRUE(
            app.waitFor([&] { return platform::Inspector::screenText().find("hud:") == std::string::npos; }));
        app.window->layoutIfNeeded();
    }
    std::vector<json> goodsRequests() const {
        std::vector<json> bodies;
        for (const auto& request : app.peer.requests("IF00171017"))
            bodies.push_back(request.body);
        return bodies;
    }
    double rowHeight(int section, int row) {
        return page->tableView_heightForRowAtIndexPath(*page->myTableView, {section, row});
    }
    std::shared_ptr<platform::Button> buy() const { return page->priceCell->buyBtn; }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<GoodsDetailController> page;
};

TEST_F(GoodsDetailTest, BuyButtonAndStatusLineFollowKindStatusAndMessage) {
    const auto grey = ShopChrome::disabledGrey(), pink = ScreenKit::pink();
    const auto greyText = platform::Color::white(0.5), orange = platform::Color{1, 0.5, 0, 1};
    struct Case {
        const char* kind;
        const char* status;
        const char* message;
        const char* luckDrawState;
        bool enabled;
        platform::Color background;
        const char* shownTitle;
        const char* statusText;
        platform::Color statusColour;
    };
    const Case cases[] = {
        {"1", "1", "", "0", true, pink, "秒杀", "秒杀正在火热进行中", orange},
        {"2", "1", "", "0", true, pink, "抢购", "抢购正在火热进行中", orange},
        {"1", "1", "您已达到限购数量", "0", false, grey, "秒杀", "您已达到限购数量", greyText},
        {"3", "1", "", "1", false, grey, "已参与", "", orange},
        {"3", "1", "", "0", true, pink, "抽奖", "", orange},
        // Lottery goods show their state on the button alone, whatever message comes.
        {"3", "1", "每人限抽一次", "0", false, grey, "抽奖", "", greyText},
        {"3", "3", "活动已结束", "0", false, grey, "已结束", "", greyText},
        {"3", "4", "商品已下架", "0", false, grey, "已下架", "", greyText},
        {"1", "3", "活动已结束", "0", false, grey, "已结束", "活动已结束", greyText},
        {"2", "4", "商品已下架", "0", false, grey, "已下架", "商品已下架", greyText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.status + "/" + c.message + "/" + c.luckDrawState);
        open(goodsBody(
            {{"promotion_number", c.kind}, {"status", c.status}, {"luck_draw_state", c.luckDrawState}},
            {{"message", c.message}}));
        EXPECT_EQ(buy()->isEnabled(), c.enabled);
        EXPECT_EQ(buy()->backgroundColor(), c.background);
        EXPECT_EQ(buy()->currentTitle(), c.shownTitle);
        auto status = page->countDownCell->statusLbl;
        if (std::string(c.kind) != "3") {
            EXPECT_FALSE(status->isHidden());
            EXPECT_EQ(status->text(), c.statusText);
            EXPECT_EQ(status->textColor(), c.statusColour);
        } else {
            app.window->layoutIfNeeded();
            EXPECT_FALSE(platform::Inspector::isVisible(*status)) << "nothing spills over the rows below";
        }
        app.pop();
    }
}

TEST_F(GoodsDetailTest, LotteryGoodsTitleTheBarAndDropTheTitleAndCountdownRows) {
    open(goodsBody({{"promotion_number", "3"}}));
    EXPECT_EQ(page->title(), "【抽奖】保温杯");
    EXPECT_EQ(rowHeight(0, 1), 0);
    EXPECT_EQ(rowHeight(0, 3), 0);
    app.pop();
    open();
    EXPECT_EQ(page->title(), "商品详情");
    EXPECT_EQ(page->titleCell->titleLbl->text(), "【秒杀】保温杯");
    EXPECT_EQ(rowHeight(0, 1), GoodsTitleCell::heightForTitle("【秒杀】保温杯", 375));
    EXPECT_EQ(rowHeight(0, 3), 55);
}

TEST_F(GoodsDetailTest, SectionsAndRowHeightsOnceLoaded) {
    open();
    auto& table = *page->myTableView;
    EXPECT_FALSE(table.isHidden());
    ASSERT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRowsInSection(0), 5);
    EXPECT_EQ(table.numberOfRowsInSection(1), 1);
    EXPECT_EQ(table.numberOfRowsInSection(2), 2);
    EXPECT_EQ(rowHeight(0, 0), 250); // 3:2 pictures on a 375-point screen
    EXPECT_EQ(rowHeight(0, 2), 60);
    EXPECT_EQ(rowHeight(0, 4), page->speCell->usedHeight);
    EXPECT_EQ(rowHeight(1, 0), 66);
    EXPECT_EQ(rowHeight(2, 0), page->noticeCell->cellHeight);
    EXPECT_GT(page->noticeHeight, 162);
    EXPECT_EQ(rowHeight(2, 1), 54);
    EXPECT_EQ(page->tableView_heightForHeaderInSection(table, 0), 0);
    EXPECT_EQ(page->tableView_heightForHeaderInSection(table, 1), 16);
    EXPECT_EQ(page->countDownCell->bottomLineLeading->constant(), 15);

    // Without specifications (null, absent or empty) the chooser row goes and the countdown row's
    // line runs from the left edge.
    for (const json& none : {json(nullptr), json::object()}) {
        app.pop();
        open(goodsBody({{"allSpecificationMap", none}}));
        EXPECT_EQ(page->myTableView->numberOfRowsInSection(0), 4);
        page->tableView_cellForRowAtIndexPath(*page->myTableView, {0, 3});
        EXPECT_EQ(page->countDownCell->bottomLineLeading->constant(), 0);
    }
}

TEST_F(GoodsDetailTest, AChoiceUpdatesTheChooserAndThePrice) {
    open();
    app.peer.script("IF00171017", peer::Script::body({{"showSpecifications", {{"颜色", {"黑色"}}}},
                                                      {"goods_price", "45.00"}}));
    page->choosedSpecification({{"颜色", "黑色"}});
    awaitReply(2);
    json sent = app.peer.requests("IF00171017").back().body;
    EXPECT_EQ(sent["type"], "{\n  \"颜色\" : \"黑色\"\n}");
    EXPECT_EQ(sent["init_flag"], "1");
    EXPECT_EQ(sent["flag"], "1");
    EXPECT_EQ(*page->currentSpe, (json{{"颜色", "黑色"}}));
    EXPECT_EQ(page->goodsDetail->price.value(), "45.00");
    EXPECT_EQ(page->priceCell->price->text(), "35.50"); // the row shows intervalPrice
    auto silver = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findText("银色"));
    ASSERT_TRUE(silver);
    EXPECT_FALSE(silver->isEnabled());

    // A refused choice keeps the last good one.
    app.peer.script("IF00171017", peer::Script::rejection("01003", "规格不存在"));
    page->choosedSpecification({{"颜色", "红色"}});
    awaitReply(3);
    EXPECT_TRUE(app.shows("规格不存在"));
    EXPECT_EQ(*page->currentSpe, (json{{"颜色", "黑色"}}));

    // Coming back to the page loads the goods again and puts the choice back to the default.
    app.peer.script("IF00171017", peer::Script::body(goodsBody()));
    app.push(platform::ViewController::create());
    app.pop();
    awaitReply(4);
    EXPECT_EQ(goodsRequests().back()["init_flag"], "0");
    EXPECT_EQ(*page->currentSpe, (json{{"颜色", "银色"}}));
}

TEST_F(GoodsDetailTest, BuyingHandsTheOrderToTheConfirmation) {
    open(goodsBody({{"promotion_number", "3"}}, {{"defSpeMap", nullptr}}));
    EXPECT_EQ(*page->currentSpe, json::object());
    app.peer.script("IF00171021", peer::Script::body({{"limit_count", "3"}}));
    buy()->sendActionsForControlEvents(platform::ControlEvent::TouchUpInside);
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != page; }));
    app.settle();
    EXPECT_EQ(app.peer.requests("IF00171021").back().body,
              (json{{"goods_id", "6101"}, {"ptId", "801"}, {"specification", json::object()}}));
    EXPECT_EQ(page->limitCount, 3);
    ASSERT_EQ(app.nav->topViewController()->sceneIdentifier(), "confirmOrderController");

    auto order = page->makeConfirmOrder();
    EXPECT_EQ(order->type, "2");
    EXPECT_EQ(order->price, "35.5");
    EXPECT_EQ(order->limit_count, 3);
    EXPECT_EQ(order->ptId, "801");
    EXPECT_EQ(order->goods_img_url, "http://img/list.jpg");
    EXPECT_EQ(order->specification, json::object());
    EXPECT_EQ(order->deliveryTypeList.size(), 1u);
    EXPECT_EQ(order->defaultReceiver, (json{{"receiver_id", "R1"}}));
    auto confirmation = std::dynamic_pointer_cast<ConfirmOrderController>(app.nav->topViewController());
    ASSERT_TRUE(confirmation && confirmation->confrimOrder);
    EXPECT_EQ(confirmation->confrimOrder->limit_count, 3);

    // A refused purchase check stays on the page.
    app.pop();
    awaitReply(2);
    app.peer.script("IF00171021", peer::Script::rejection("01005", "您已达到限购数量"));
    buy()->sendActionsForControlEvents(platform::ControlEvent::TouchUpInside);
    ASSERT_TRUE(app.waitFor([&] { return app.shows("您已达到限购数量"); }));
    EXPECT_EQ(app.nav->topViewController(), page);
}

TEST_F(GoodsDetailTest, ASecondBuyTapWhileTheCheckIsOnItsWayPushesOneConfirmation) {
    open();
    app.peer.script("IF00171021", peer::Script::body({{"limit_count", "3"}}));
    app.peer.hold("IF00171021");
    size_t depth = app.nav->viewControllers().size();
    ASSERT_TRUE(platform::Inspector::tap(buy()));
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    ASSERT_TRUE(platform::Inspector::tap(buy()));
    app.settle();
    app.peer.release("IF00171021");
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != page; }));
    app.settle();
    EXPECT_EQ(app.requestCount("IF00171021"), 1u);
    EXPECT_EQ(app.nav->viewControllers().size(), depth + 1);

    // Back on the goods page, the button buys again.
    app.pop();
    awaitReply(2);
    ASSERT_TRUE(platform::Inspector::tap(buy()));
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != page; }));
    EXPECT_EQ(app.requestCount("IF00171021"), 2u);
}

TEST_F(GoodsDetailTest, OnlyTheLatestGoodsLoadIsApplied) {
    open();
    // The first reload is still out when the second is sent; the second answers first, the first
    // last with an old state. (Scripts go to the answers in the order they are let go.)
    app.peer.hold("IF00171017");
    page->getGoodsDetail();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    page->getGoodsDetail();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"goods_name", "新"}})));
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"goods_name", "旧"}})));
    ASSERT_TRUE(app.peer.releaseOne("IF00171017", peer::Peer::Pick::Newest));
    ASSERT_TRUE(app.waitFor([&] { return page->goodsDetail->goods_name.value() == "新"; }));
    ASSERT_TRUE(app.peer.releaseOne("IF00171017"));
    ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00171017").size() == 3; }));
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(page->goodsDetail->goods_name.value(), "新");
}

TEST_F(GoodsDetailTest, ANotStartedGoodsReloadsWhenItsCountdownEnds) {
    open(goodsBody({{"status", "2"}, {"time", "2000"}}));
    EXPECT_FALSE(page->countDownCell->countDownView->isHidden());
    EXPECT_FALSE(buy()->isEnabled());
    app.peer.script("IF00171017", peer::Script::body(goodsBody()));
    app.env.advance(1.0);
    EXPECT_EQ(goodsRequests().size(), 1u);
    app.env.advance(1.0);
    awaitReply(2);
    EXPECT_TRUE(buy()->isEnabled());
    EXPECT_TRUE(page->countDownCell->countDownView->isHidden());

    // A goods sent as not started with no time left starts no countdown (and so no reload loop).
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"status", "2"}, {"time", "0"}})).always());
    page->getGoodsDetail();
    awaitReply(3);
    app.env.advance(3.0);
    EXPECT_EQ(goodsRequests().size(), 3u);
    EXPECT_FALSE(page->countDownCell->timer);
}

TEST_F(GoodsDetailTest, PullingPastTheEndSlidesTheDescriptionInAndOut) {
    open();
    auto table = page->myTableView;
    double end = std::max(0.0, table->contentSize().height - table->bounds().height());
    auto tip = [&] { return page->goodsDetailMoreTips->msg->text(); };
    EXPECT_EQ(tip(), "上滑加载商品详情");

    platform::Inspector::drag(table, {0, end + 54});
    app.settle();
    EXPECT_EQ(page->webScrollView->frame().origin.y, 667); // exactly 54 points is not enough

    table->beginDragging();
    table->dragTo({0, end + 55});
    EXPECT_EQ(tip(), "放开加载商品详情");
    table->endDragging();
    EXPECT_FALSE(table->bounces());
    app.env.advance(0.5);
    EXPECT_EQ(page->webScrollView->frame().origin.y, 0);
    EXPECT_EQ(table->frame().origin.y, 64 - 667);
    EXPECT_TRUE(table->bounces());
    EXPECT_EQ(tip(), "下滑加载商品简介");

    auto web = page->webScrollView;
    web->beginDragging();
    web->dragTo({0, -30});
    EXPECT_EQ(web->frame().origin.y, 30);
    EXPECT_EQ(table->frame().origin.y, 64 - 667 + 30);
    web->dragTo({0, -54});
    web->endDragging();
    app.env.advance(0.5);
    EXPECT_EQ(tip(), "下滑加载商品简介"); // exactly 54 points does not close it
    web->beginDragging();
    web->dragTo({0, -55});
    EXPECT_EQ(tip(), "放开加载商品简介");
    web->endDragging();
    app.env.advance(0.5);
    EXPECT_EQ(table->frame().origin.y, 0);
    EXPECT_EQ(web->frame().origin.y, 667);
    EXPECT_EQ(tip(), "上滑加载商品详情");
}

TEST_F(GoodsDetailTest, AFailedFirstLoadLeavesTheBlankPageAndDoesNotRetry) {
    app.peer.script("IF00171017", peer::Script::rejection("01004", "商品不存在"));
    page = platform::Storyboard::named("Main")->instantiate<GoodsDetailController>("goodsDetailController");
    app.showPushed(page);
    awaitReply(1);
    EXPECT_TRUE(app.shows("商品不存在"));
    EXPECT_TRUE(page->myTableView->isHidden());
    EXPECT_EQ(page->myTableView->numberOfSections(), 0);
    app.push(platform::ViewController::create());
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(goodsRequests().size(), 1u);
}

} // namespace
} // namespace veltrox::test

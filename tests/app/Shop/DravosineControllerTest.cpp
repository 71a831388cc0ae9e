#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/NoDataView.h"
#include "Shop/DravosineController.h"
#include "Shop/DravosineHeaderCell.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/GoodsInfoCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

// A flash-sale goods row of period `ptId` ("" leaves the key out).
json goodsRow(const std::string& ptId, const std::string& goodsId, const std::string& time = "3600000",
              const std::string& status = "1", const std::string& kind = "1") {
    json row = {{"goods_id", goodsId},
                {"goods_name", "商品" + goodsId},
                {"goods_img_url", ""},
                {"start_time", "1797213600000"},
                {"end_time", "1797271200000"},
                {"status", status},
                {"time", time},
                {"price", "39.9"},
                {"market_price", "89"},
                {"store", "200"},
                {"unit", "件"},
                {"promotion_number", kind},
                {"is_purchase", "0"},
                {"end_description", "距结束还有很久"}};
    if (!ptId.empty()) row["ptId"] = ptId;
    return row;
}

// What the flash-sale fixtures share, held as a member: the app under test in the zone guard's time
// zone and the flash-sale screen with its replies and readers.
class FlashSaleRig {
public:
    // One reply page of the goods list, answered once.
    void scriptGoodsPage(const json& rows, const std::string& haveNext = "0") {
        app.peer.script("IF00171001", peer::Script::body({{"haveNext", haveNext}, {"list", rows}}));
    }
    // The screen pushed and its first page loaded.
    void open() {
        screen = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
        ASSERT_TRUE(screen);
        app.showPushed(screen);
        ASSERT_TRUE(app.waitFor([&] { return screen->refreshMark == 1; }));
        app.window->layoutIfNeeded();
    }
    // Waits for the reply to the `n`-th goods-list request.
    void awaitReply(size_t n) {
        ASSERT_TRUE(app.waitForRequests("IF00171001", n));
        ASSERT_TRUE(app.waitFor([&] {
            return !screen->myTableView->refreshHeader()->isRefreshing() &&
                   !screen->myTableView->refreshFooter()->isRefreshing();
        }));
        app.window->layoutIfNeeded();
    }
    std::vector<std::string> goodsIds(size_t period) const {
        std::vector<std::string> ids;
        for (const auto& goods : screen->promotionList.at(period).goods)
            ids.push_back(goods.goods_id);
        return ids;
    }
    std::shared_ptr<DravosineHeaderCell> header(size_t period) const { return screen->headerList.at(period); }
    std::string digits(size_t period) const {
        auto h = header(period);
        return h->hourLabel->text() + ":" + h->minLabel->text() + ":" + h->secLabel->text();
    }
    std::shared_ptr<GoodsInfoCell> goodsCell(int section, int row) const {
        return std::dynamic_pointer_cast<GoodsInfoCell>(
            screen->tableView_cellForRowAtIndexPath(*screen->myTableView, {section, row}));
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<DravosineController> screen;
};

class DravosineTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    FlashSaleRig sale;
    AppUnderTest& app = sale.app;
    std::shared_ptr<DravosineController>& screen = sale.screen;
};

TEST_F(DravosineTest, PagesGroupByPeriodInFirstAppearanceOrder) {
    sale.scriptGoodsPage(json::array({goodsRow("A", "1"), goodsRow("B", "2"), goodsRow("A", "3")}), "1");
    sale.open();
    ASSERT_EQ(screen->promotionList.size(), 2u);
    EXPECT_EQ(screen->promotionList[0].ptId, "A");
    EXPECT_EQ(sale.goodsIds(0), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(sale.goodsIds(1), (std::vector<std::string>{"2"}));
    EXPECT_EQ(screen->myTableView->numberOfSections(), 4);
    EXPECT_EQ(screen->myTableView->numberOfRowsInSection(1), 2);

    // The next page asks after the last goods of the last period; its rows of B join B, a new
    // period follows, and B keeps counting from its first row's time.
    app.env.advance(1.0);
    int64_t bLeft = screen->promotionList[1].time;
    sale.scriptGoodsPage(json::array({goodsRow("B", "4", "999000"), goodsRow("C", "5")}), "0");
    screen->myTableView->refreshFooter()->beginRefreshing();
    sale.awaitReply(2);
    EXPECT_EQ(app.peer.requests("IF00171001").back().body, (json{{"start", "2"}, {"ptId", "B"}}));
    ASSERT_EQ(screen->promotionList.size(), 3u);
    EXPECT_EQ(sale.goodsIds(1), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(screen->promotionList[1].time, bLeft);
    EXPECT_EQ(screen->promotionList[2].ptId, "C");

    // Rows without a period id never join one.
    sale.scriptGoodsPage(json::array({goodsRow("", "6"), goodsRow("", "7")}));
    screen->myTableView->refreshHeader()->beginRefreshing();
    sale.awaitReply(3);
    EXPECT_EQ(app.peer.requests("IF00171001").back().body, (json{{"start", ""}, {"ptId", ""}}));
    EXPECT_EQ(screen->promotionList.size(), 2u);
}

TEST_F(DravosineTest, HeadersCountDownToTheEndOrTheStart) {
    json running = goodsRow("A", "1", "3725000", "1");
    running["start_time"] = "1797213600000"; // 2026-12-14 10:00 in Shanghai: today
    json coming = goodsRow("B", "2", "90061000", "2");
    coming["start_time"] = "1797298200000"; // 2026-12-15 09:30
    sale.scriptGoodsPage(json::array({running, coming}));
    sale.open();
    ASSERT_EQ(screen->headerList.size(), 2u);
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "01:02:04");
    EXPECT_EQ(sale.header(0)->subTitle->text(), "距离本场结束");
    EXPECT_EQ(sale.header(0)->title->text(), "今天10:00 正在疯抢...");
    EXPECT_EQ(sale.header(0)->title->textColor(), platform::Color::rgb(240, 131, 0));
    EXPECT_EQ(sale.digits(1), "25:01:00");
    EXPECT_EQ(sale.header(1)->subTitle->text(), "距离本场开始");
    EXPECT_EQ(sale.header(1)->title->text(), "12-15 09:30 即将开始...");
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "01:02:03");
    EXPECT_EQ(screen->promotionList[1].time, 90059000);
}

// Every period asks once per countdown, also one the server sends without ptId.
class DravosineZeroTest : public testing::Test, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { app.start(); }

    FlashSaleRig sale;
    AppUnderTest& app = sale.app;
    std::shared_ptr<DravosineController>& screen = sale.screen;
};

TEST_P(DravosineZeroTest, APeriodAtZeroAsksForOneReload) {
    const std::string ptId = GetParam();
    sale.scriptGoodsPage(json::array({goodsRow(ptId, "1", "1000")}));
    sale.open();
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "00:00:00");
    EXPECT_EQ(app.requestCount("IF00171001"), 1u);

    // The next tick asks for the first page; the server still sends the period at zero (or sends
    // garbage): that period asks no more, however long it stays there.
    sale.scriptGoodsPage(json::array({goodsRow(ptId, "1", "soon")}));
    app.env.advance(1.0);
    sale.awaitReply(2);
    app.env.advance(5.0);
    EXPECT_EQ(app.requestCount("IF00171001"), 2u);
    EXPECT_EQ(sale.digits(0), "00:00:00");

    // A period back with time left counts down and asks again when it runs out.
    sale.scriptGoodsPage(json::array({goodsRow(ptId, "1", "500")}));
    screen->myTableView->refreshHeader()->beginRefreshing();
    sale.awaitReply(3);
    app.env.advance(1.0);
    sale.awaitReply(4);
}

INSTANTIATE_TEST_SUITE_P(Periods, DravosineZeroTest, ::testing::Values("A", ""),
                         [](const auto& info) { return info.param.empty() ? "WithoutPtId" : "WithPtId"; });

TEST_F(DravosineTest, ACoveredListReloadsOnceWhenItShowsAgain) {
    sale.scriptGoodsPage(json::array({goodsRow("A", "1", "2000"), goodsRow("B", "2", "500")}));
    sale.open();
    app.push(platform::ViewController::create());
    app.env.advance(4.0);
    EXPECT_EQ(app.requestCount("IF00171001"), 1u);
    EXPECT_EQ(screen->promotionList[0].time, 0); // the covered list kept counting
    app.pop();
    sale.awaitReply(2);
    EXPECT_EQ(app.requestCount("IF00171001"), 2u);
}

TEST_F(DravosineTest, LoadMoreWithoutAFurtherPageOnlySaysSo) {
    // "haveNext" "0", absent or not a number; then "1" with no goods, which leaves no cursor.
    const std::pair<json, const char*> pages[] = {{json::array({goodsRow("A", "1")}), "0"},
                                                  {json::array({goodsRow("A", "1")}), ""},
                                                  {json::array({goodsRow("A", "1")}), "more"},
                                                  {json::array(), "1"}};
    size_t sent = 0;
    for (const auto& [rows, haveNext] : pages) {
        SCOPED_TRACE(haveNext);
        sale.scriptGoodsPage(rows, haveNext);
        if (!screen)
            sale.open();
        else
            screen->myTableView->refreshHeader()->beginRefreshing();
        sale.awaitReply(++sent);
        screen->myTableView->refreshFooter()->beginRefreshing();
        EXPECT_TRUE(app.shows("亲，您已看完全部内容"));
        EXPECT_FALSE(screen->myTableView->refreshFooter()->isRefreshing());
        EXPECT_TRUE(app.env.runUntilIdle());
        EXPECT_EQ(app.requestCount("IF00171001"), sent);
    }
}

TEST_F(DravosineTest, GoodsRowsShowTheirKind) {
    json rush = goodsRow("A", "1", "3600000", "1", "2");
    rush["is_purchase"] = "1";
    json flash = goodsRow("A", "2");
    sale.scriptGoodsPage(json::array({rush, flash}));
    sale.open();
    auto first = sale.goodsCell(1, 0);
    EXPECT_EQ(first->name->text(), "商品1");
    EXPECT_EQ(first->price->text(), "39.90");
    EXPECT_EQ(first->marketPrice->text(), "原价:89.00元");
    EXPECT_TRUE(first->skillTimeImg->isHidden());
    EXPECT_FALSE(first->endMsg->isHidden());
    EXPECT_EQ(first->endMsg->text(), "距结束还有很久");
    EXPECT_FALSE(first->limitCount->isHidden());
    EXPECT_EQ(first->limitCount->text(), "200件");
    EXPECT_EQ(first->bottomLineLeading->constant(), 15);

    auto second = sale.goodsCell(1, 1);
    EXPECT_FALSE(second->skillTimeImg->isHidden());
    EXPECT_TRUE(second->endMsg->isHidden());
    EXPECT_TRUE(second->limitImg->isHidden());
    EXPECT_EQ(second->bottomLineLeading->constant(), 0); // the period's last row
}

TEST_F(DravosineTest, AnEmptyOrFailedLoadShowsTheNoDataView) {
    sale.scriptGoodsPage(json::array({goodsRow("A", "1")}));
    sale.open();
    EXPECT_TRUE(screen->nodataView->isHidden());

    sale.scriptGoodsPage(json::array());
    screen->myTableView->refreshHeader()->beginRefreshing();
    sale.awaitReply(2);
    EXPECT_FALSE(screen->nodataView->isHidden());
    EXPECT_TRUE(app.shows("暂无活动"));
    EXPECT_EQ(screen->myTableView->numberOfSections(), 0);

    app.peer.script("IF00171001", peer::Script::rejection("01001", "活动太火爆了"));
    screen->myTableView->refreshHeader()->beginRefreshing();
    sale.awaitReply(3);
    EXPECT_TRUE(app.shows("活动太火爆了"));
    EXPECT_FALSE(screen->nodataView->isUserInteractionEnabled());
}

TEST_F(DravosineTest, AFailedFirstLoadRetriesOnTheNextAppearance) {
    app.peer.script("IF00171001", peer::Script::rejection("01001", "网络繁忙"));
    screen = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
    app.showPushed(screen);
    sale.awaitReply(1);
    EXPECT_EQ(screen->refreshMark, 0);
    app.push(platform::ViewController::create());
    app.pop();
    sale.awaitReply(2);
    EXPECT_EQ(screen->refreshMark, 1);
    app.push(platform::ViewController::create());
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.requestCount("IF00171001"), 2u);
}

TEST_F(DravosineTest, AGoodsRowOpensItsGoodsPage) {
    json row = goodsRow("801", "6101");
    row["goods_img_url"] = "http://img/6101.jpg";
    sale.scriptGoodsPage(json::array({row}));
    sale.open();
    ASSERT_TRUE(pressRow(*screen->myTableView, {0, 0})); // a header does nothing
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), screen);
    ASSERT_TRUE(pressRow(*screen->myTableView, {1, 0}));
    app.settle();
    auto page = std::dynamic_pointer_cast<GoodsDetailController>(app.nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->goods_id, "6101");
    EXPECT_EQ(page->ptId, "801");
    EXPECT_EQ(page->flag, "1");
    EXPECT_EQ(page->goods_img_url, "http://img/6101.jpg");
}

} // namespace
} // namespace veltrox::test

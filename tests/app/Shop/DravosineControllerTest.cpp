#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Shop/DravosineController.h"
#include "Shop/FlashSalePeriods.h"
#include "Shop/GoodsDetailController.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Storyboard.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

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
// zone and the flash-sale screen with its replies and readers, which look at the list as shown.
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
        awaitReply(1);
    }
    // The list as shown; nullptr while it is not.
    static std::shared_ptr<platform::TableView> list() { return listById("flashSaleList"); }
    // Waits for the reply to the `n`-th goods-list request.
    void awaitReply(size_t n) {
        ASSERT_TRUE(app.waitForRequests("IF00171001", n));
        ASSERT_TRUE(app.waitFor([&] {
            auto shown = list();
            return shown && !shown->refreshHeader()->isRefreshing() &&
                   !shown->refreshFooter()->isRefreshing();
        }));
        app.window->layoutIfNeeded();
    }
    // A user's pull down, or up at the end of the list.
    void pullDown() { ASSERT_TRUE(test::pullDown(list())); }
    void more() { ASSERT_TRUE(pullUp(list())); }
    size_t periodCount() const { return size_t(list()->numberOfSections() / 2); }
    // The ids of the goods shown under period `period`, read from their names ("商品" and the id).
    std::vector<std::string> goodsIds(size_t period) const {
        std::vector<std::string> ids;
        const std::string prefix = "商品";
        int section = int(period) * 2 + 1;
        for (int row = 0; row < list()->numberOfRowsInSection(section); ++row) {
            auto shown = list()->cellForRowAtIndexPath({section, row});
            if (!shown) {
                ids.push_back("(row not shown)");
                continue;
            }
            for (const auto& text : textsIn(*shown))
                if (text.rfind(prefix, 0) == 0) ids.push_back(text.substr(prefix.size()));
        }
        return ids;
    }
    std::shared_ptr<platform::TableViewCell> header(size_t period) const {
        return list()->cellForRowAtIndexPath({int(period) * 2, 0});
    }
    // The countdown of period `period` as its header shows it, hours to seconds from left to right.
    std::string digits(size_t period) const {
        auto shown = header(period);
        if (!shown) return "(header not shown)";
        std::vector<std::pair<double, std::string>> boxes;
        for (const auto& view : platform::Inspector::visibleViews()) {
            auto label = std::dynamic_pointer_cast<platform::Label>(view);
            if (!label || !label->isDescendantOfView(shown.get()) || label->text().empty() ||
                !std::all_of(label->text().begin(), label->text().end(), ::isdigit))
                continue;
            boxes.emplace_back(label->convertRect_toView(label->bounds(), nullptr).origin.x, label->text());
        }
        std::sort(boxes.begin(), boxes.end());
        std::string out;
        for (const auto& box : boxes)
            out += (out.empty() ? "" : ":") + box.second;
        return out;
    }
    // The label of period `period`'s header that shows `text`, or nullptr.
    std::shared_ptr<platform::Label> headerLabel(size_t period, const std::string& text) const {
        auto shown = header(period);
        return shown ? labelIn(*shown, text) : nullptr;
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
    ASSERT_EQ(sale.periodCount(), 2u);
    EXPECT_EQ(sale.goodsIds(0), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(sale.goodsIds(1), (std::vector<std::string>{"2"}));
    EXPECT_EQ(sale.list()->numberOfSections(), 4);
    EXPECT_EQ(sale.list()->numberOfRowsInSection(1), 2);

    // The next page asks after the last goods of the last period; its rows of B join B, a new
    // period follows, and B keeps counting from its first row's time (3600 s, not 999 s).
    app.env.advance(1.0);
    sale.scriptGoodsPage(json::array({goodsRow("B", "4", "999000"), goodsRow("C", "5")}), "0");
    sale.more();
    sale.awaitReply(2);
    EXPECT_EQ(app.peer.requests("IF00171001").back().body, (json{{"start", "2"}, {"ptId", "B"}}));
    ASSERT_EQ(sale.periodCount(), 3u);
    EXPECT_EQ(sale.goodsIds(1), (std::vector<std::string>{"2", "4"}));
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(1), "00:59:58");
    EXPECT_EQ(sale.list()->numberOfRowsInSection(5), 1);

    // Rows without a period id never join one.
    sale.scriptGoodsPage(json::array({goodsRow("", "6"), goodsRow("", "7")}));
    sale.pullDown();
    sale.awaitReply(3);
    EXPECT_EQ(app.peer.requests("IF00171001").back().body, (json{{"start", ""}, {"ptId", ""}}));
    EXPECT_EQ(sale.periodCount(), 2u);
    EXPECT_EQ(sale.goodsIds(1), (std::vector<std::string>{"7"}));
}

TEST_F(DravosineTest, HeadersCountDownToTheEndOrTheStart) {
    json running = goodsRow("A", "1", "3725000", "1");
    running["start_time"] = "1797213600000"; // 2026-12-14 10:00 in Shanghai: today
    json coming = goodsRow("B", "2", "90061000", "2");
    coming["start_time"] = "1797298200000"; // 2026-12-15 09:30
    sale.scriptGoodsPage(json::array({running, coming}));
    sale.open();
    ASSERT_EQ(sale.periodCount(), 2u);
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "01:02:04");
    EXPECT_TRUE(sale.headerLabel(0, "距离本场结束"));
    auto title = sale.headerLabel(0, "今天10:00 正在疯抢...");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->textColor(), platform::Color::rgb(240, 131, 0));
    EXPECT_EQ(sale.digits(1), "25:01:00");
    EXPECT_TRUE(sale.headerLabel(1, "距离本场开始"));
    EXPECT_TRUE(sale.headerLabel(1, "12-15 09:30 即将开始..."));
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "01:02:03");
    EXPECT_EQ(sale.digits(1), "25:00:59");
}

// The phone asleep for hours with the list open: at the wake each header shows the time really
// left, and a period that ended meanwhile asks for its reload on that first tick.
TEST_F(DravosineTest, AfterASleepTheHeadersShowTheTimeReallyLeft) {
    json running = goodsRow("A", "1", "9000000", "1"); // ends in 2.5 hours
    json coming = goodsRow("B", "2", "90061000", "2");
    sale.scriptGoodsPage(json::array({running, coming}));
    sale.open();
    app.env.leap(3600);
    EXPECT_EQ(sale.digits(0), "01:30:00");
    EXPECT_EQ(sale.digits(1), "24:01:01");
    EXPECT_EQ(app.requestCount("IF00171001"), 1u);
    app.env.advance(1.0);
    EXPECT_EQ(sale.digits(0), "01:29:59");

    sale.scriptGoodsPage(json::array({coming}));
    app.env.leap(2 * 3600);
    EXPECT_EQ(sale.digits(0), "00:00:00");
    sale.awaitReply(2);
    ASSERT_EQ(sale.periodCount(), 1u);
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
    sale.pullDown();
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
    // The covered list kept counting: shown again, before the reload's answer, A is at zero too.
    app.peer.hold("IF00171001");
    app.pop();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    app.window->layoutIfNeeded();
    EXPECT_EQ(sale.digits(0), "00:00:00");
    ASSERT_TRUE(app.peer.releaseOne("IF00171001"));
    sale.awaitReply(2);
    EXPECT_TRUE(app.env.runUntilIdle());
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
            sale.pullDown();
        sale.awaitReply(++sent);
        sale.more();
        EXPECT_TRUE(app.shows("亲，您已看完全部内容"));
        EXPECT_FALSE(sale.list()->refreshFooter()->isRefreshing());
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
    // The rush sale's end text and the limited quantity show; the flash sale shows neither (its
    // clock, the limit's badge and the bottom lines are FlashSalePeriods' rows, below).
    auto first = sale.list()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(textsIn(*first),
              (std::set<std::string>{"商品1", "39.90", "原价:89.00元", "距结束还有很久", "200件", "元"}));
    auto second = sale.list()->cellForRowAtIndexPath({1, 1});
    ASSERT_TRUE(second);
    EXPECT_EQ(textsIn(*second), (std::set<std::string>{"商品2", "39.90", "原价:89.00元", "元"}));
}

// A rush sale's closing text too long for the list price's line takes two lines in the room the
// prices leave, and is read whole.
TEST_F(DravosineTest, ALongClosingTextTakesTwoLinesBesideThePrices) {
    const std::string closing = "本场抢购截至12月20日20:00，售完即止，先到先得";
    json rush = goodsRow("A", "1", "3600000", "1", "2");
    rush["end_description"] = closing;
    sale.scriptGoodsPage(json::array({rush}));
    sale.open();
    auto label = platform::Inspector::findText(closing);
    ASSERT_TRUE(label);
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.view, label) << mark.line();
    for (const std::string beside : {"39.90", "原价:89.00元"}) {
        auto price = platform::Inspector::findText(beside);
        ASSERT_TRUE(price) << beside;
        EXPECT_LT(price->frame().maxX(), label->frame().x()) << beside;
    }
}

TEST_F(DravosineTest, AnEmptyOrFailedLoadShowsTheNoDataView) {
    sale.scriptGoodsPage(json::array({goodsRow("A", "1")}));
    sale.open();
    EXPECT_FALSE(platform::Inspector::findId("flashSaleListEmpty"));

    sale.scriptGoodsPage(json::array());
    sale.pullDown();
    sale.awaitReply(2);
    EXPECT_TRUE(platform::Inspector::findId("flashSaleListEmpty"));
    EXPECT_TRUE(app.shows("暂无活动"));
    EXPECT_EQ(sale.list()->numberOfSections(), 0);

    app.peer.script("IF00171001", peer::Script::rejection("01001", "活动太火爆了"));
    sale.pullDown();
    sale.awaitReply(3);
    EXPECT_TRUE(app.shows("活动太火爆了"));
    // It stays, and lets the list under it be pulled.
    auto empty = platform::Inspector::findId("flashSaleListEmpty");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isUserInteractionEnabled());
}

TEST_F(DravosineTest, AFailedFirstLoadRetriesOnTheNextAppearance) {
    app.peer.script("IF00171001", peer::Script::rejection("01001", "网络繁忙"));
    screen = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
    app.showPushed(screen);
    sale.awaitReply(1);
    app.push(platform::ViewController::create());
    app.pop();
    sale.awaitReply(2);
    EXPECT_TRUE(app.shows("不锈钢保温杯 500ml")); // the peer's sale, shown
    EXPECT_EQ(sale.periodCount(), 2u);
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
    ASSERT_TRUE(pressRow(*sale.list(), {0, 0})); // a header does nothing
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), screen);
    ASSERT_TRUE(pressRow(*sale.list(), {1, 0}));
    app.advanceHalfSecond();
    auto page = std::dynamic_pointer_cast<GoodsDetailController>(app.nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->goods_id, "6101");
    EXPECT_EQ(page->ptId, "801");
    EXPECT_EQ(page->flag, "1");
    EXPECT_EQ(page->goods_img_url, "http://img/6101.jpg");
}

// The periods' rules on their own.
GoodsOnSale saleGoods(const std::string& ptId, const std::string& goodsId,
                      const std::string& time = "3600000") {
    GoodsOnSale goods;
    goods.fill(goodsRow(ptId, goodsId, time));
    return goods;
}

TEST(FlashSalePeriods, TheNextPageStartsAfterTheLastGoodsOfTheLastPeriod) {
    using Cursor = FlashSalePeriods::Cursor;
    const struct {
        const char* what;
        std::vector<GoodsOnSale> rows;
        std::optional<Cursor> cursor;
    } cases[] = {
        {"no period", {}, std::nullopt},
        {"the last goods and its period",
         {saleGoods("A", "1"), saleGoods("B", "2"), saleGoods("A", "3")},
         Cursor{"2", "B"}},
        {"a last period without id", {saleGoods("A", "1"), saleGoods("", "2")}, std::nullopt},
        {"a last goods without id", {saleGoods("A", "1"), saleGoods("A", "")}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlashSalePeriods periods;
        periods.applyPage(true, c.rows);
        EXPECT_EQ(periods.nextCursor(), c.cursor);
    }
}

TEST(FlashSalePeriods, EachPeriodAsksForOneReloadWhenItRunsOut) {
    FlashSalePeriods periods;
    periods.applyPage(true, {saleGoods("A", "1", "1000"), saleGoods("B", "2", "2500")});
    // Per tick: whether a reload is asked, and the time left of A and B.
    const struct {
        bool reload;
        int64_t a, b;
    } ticks[] = {{false, 0, 1500}, {true, 0, 500}, {true, 0, 0}, {false, 0, 0}};
    for (const auto& tick : ticks) {
        EXPECT_EQ(periods.tick(1), tick.reload);
        EXPECT_EQ(periods.periods()[0].time, tick.a);
        EXPECT_EQ(periods.periods()[1].time, tick.b);
    }

    // A next page joins its goods to B, which keeps its own time; a first page sending A again
    // at zero asks no more, one sending it with time left asks again when it runs out.
    periods.applyPage(false, {saleGoods("B", "3", "9000")});
    EXPECT_EQ(periods.periods()[1].goods.size(), 2u);
    EXPECT_EQ(periods.periods()[1].time, 0);
    periods.applyPage(true, {saleGoods("A", "1", "0")});
    EXPECT_FALSE(periods.tick(1));
    periods.applyPage(true, {saleGoods("A", "1", "500")});
    EXPECT_TRUE(periods.tick(1));
}

TEST(FlashSalePeriods, AHeaderCountsToTheEndOrTheStart) {
    platform::test::ZoneGuard zone;
    const platform::TimeInterval now = 1797213600.0 - 3600; // 2026-12-14 09:00 in Shanghai
    const struct {
        const char* status;
        const char* start;
        const char* time;
        FlashSalePeriods::Header header;
    } cases[] = {
        {"1",
         "1797213600000",
         "3725000",
         {{"01", "02", "05"}, "距离本场结束", "今天10:00 正在疯抢...", platform::Color::rgb(240, 131, 0)}},
        {"2",
         "1797298200000",
         "90061000",
         {{"25", "01", "01"}, "距离本场开始", "12-15 09:30 即将开始...", platform::Color::rgb(70, 70, 70)}},
        {"0",
         "1797298200000",
         "0",
         {{"00", "00", "00"}, "距离本场开始", "12-15 09:30 即将开始...", platform::Color::rgb(70, 70, 70)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        json row = goodsRow("A", "1", c.time, c.status);
        row["start_time"] = c.start;
        GoodsOnSale goods;
        goods.fill(row);
        auto header = FlashSalePeriods::header(Promotion::fromFirstGoods(goods), now);
        EXPECT_EQ(header.digits, c.header.digits);
        EXPECT_EQ(header.subtitle, c.header.subtitle);
        EXPECT_EQ(header.title, c.header.title);
        EXPECT_EQ(header.titleColor, c.header.titleColor);
    }
}

TEST(FlashSalePeriods, AGoodsRowShowsItsKindAndLimit) {
    const struct {
        const char* kind;
        const char* purchase;
        size_t index;
        bool clock;
        std::optional<std::string> endMessage;
        std::optional<std::string> limit;
        double lineLeading;
    } cases[] = {
        {"1", "0", 0, true, std::nullopt, std::nullopt, 15},
        {"2", "1", 0, false, "距结束还有很久", "200件", 15},
        {"3", "0", 1, false, std::nullopt, std::nullopt, 0}, // the period's last row; no clock, even reused
        {"1", "是", 1, true, std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.purchase);
        json first = goodsRow("A", "1", "3600000", "1", c.kind);
        first["is_purchase"] = c.purchase;
        Promotion period;
        for (const json& row : {first, first}) {
            GoodsOnSale goods;
            goods.fill(row);
            period.goods.push_back(goods);
        }
        auto look = FlashSalePeriods::row(period, c.index);
        EXPECT_EQ(look.clock, c.clock);
        EXPECT_EQ(look.endMessage, c.endMessage);
        EXPECT_EQ(look.limit, c.limit);
        EXPECT_EQ(look.lineLeading, c.lineLeading);
    }
}

} // namespace
} // namespace veltrox::test

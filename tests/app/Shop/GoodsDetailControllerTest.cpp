#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/ScreenKit.h"
#include "Order/ConfirmOrderController.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/GoodsDetailLayout.h"
#include "Shop/GoodsTitleCell.h"
#include "Shop/ShopChrome.h"

#include "platform/graphics/FixedAdvanceTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"

#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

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

GoodsDetail goodsOf(const json& changes = json::object()) {
    GoodsDetail goods;
    goods.fill(goodsBody(changes)["goodsDetail"]);
    return goods;
}

// Finds the row cell of type T in a table.
template <typename T> std::shared_ptr<T> cellIn(const platform::TableView& table) {
    for (const auto& cell : table.visibleCells())
        if (auto found = std::dynamic_pointer_cast<T>(cell)) return found;
    return nullptr;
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
        // The table shows once the goods have loaded.
        ASSERT_TRUE(app.waitFor([&] { return table() != nullptr; }));
        app.window->layoutIfNeeded();
    }
    // Waits for the reply to the `n`-th goods request of either kind.
    void awaitReply(size_t n) {
        ASSERT_TRUE(app.waitForRequests("IF00171017", n));
        ASSERT_TRUE(
            app.waitFor([&] { return platform::Inspector::screenText().find("hud:") == std::string::npos; }));
        app.window->layoutIfNeeded();
    }
    // Leaves the page for another screen and comes back, which loads the goods again.
    void comeBack() {
        app.push(platform::ViewController::create());
        app.pop();
    }
    std::vector<json> goodsRequests() const {
        std::vector<json> bodies;
        for (const auto& request : app.peer.requests("IF00171017"))
            bodies.push_back(request.body);
        return bodies;
    }
    static std::shared_ptr<platform::TableView> table() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("goodsTable"));
    }
    double rowHeight(int section, int row) { return table()->rectForRowAtIndexPath({section, row}).height(); }
    // Where the countdown row's bottom line starts from the row's left edge; -1 when none shows.
    static double countdownLineStart() {
        auto row = table()->cellForRowAtIndexPath({0, 3});
        auto line = row ? idIn(*row, "countdownLine") : nullptr;
        return line ? line->convertRect_toView(line->bounds(), row.get()).origin.x : -1;
    }
    static std::shared_ptr<platform::Button> buy() {
        return std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findId("buyBtn"));
    }
    // The choice of variant a purchase sends now, read from a purchase check the server refuses
    // (the page stays).
    json choiceSent() {
        size_t before = app.requestCount("IF00171021");
        app.peer.script("IF00171021", peer::Script::rejection("01005", "您已达到限购数量"));
        EXPECT_TRUE(platform::Inspector::tap(buy()));
        EXPECT_TRUE(app.waitForRequests("IF00171021", before + 1));
        EXPECT_TRUE(app.waitFor([&] { return app.shows("您已达到限购数量"); }));
        return app.peer.requests("IF00171021").back().body["specification"];
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<GoodsDetailController> page;
};

TEST(GoodsDetailLayoutTest, BuyLookFollowsKindStatusAndMessage) {
    using Tone = GoodsDetailLayout::BuyLook::Tone;
    using Text = std::optional<std::string>;
    struct Case {
        const char* kind;
        const char* status;
        const char* message;
        const char* luckDrawState;
        Text title;
        std::optional<bool> enabled;
        Text disabledTitle;
        Tone tone;
        Text statusText;
        bool hideStatus;
    };
    const Case cases[] = {
        {"1", "1", "", "0", "秒杀", true, {}, Tone::Hot, "秒杀正在火热进行中", false},
        {"2", "1", "", "0", "抢购", true, {}, Tone::Hot, "抢购正在火热进行中", false},
        {"1", "1", "您已达到限购数量", "0", "秒杀", false, {}, Tone::Muted, "您已达到限购数量", false},
        {"3", "1", "", "1", "抽奖", false, "已参与", Tone::Hot, {}, true},
        {"3", "1", "", "0", "抽奖", true, {}, Tone::Hot, {}, true},
        {"3", "1", "每人限抽一次", "0", "抽奖", false, {}, Tone::Muted, "每人限抽一次", true},
        {"3", "3", "活动已结束", "0", "抽奖", false, "已结束", Tone::Muted, "活动已结束", true},
        {"3", "4", "商品已下架", "0", "抽奖", false, "已下架", Tone::Muted, "商品已下架", true},
        {"1", "3", "活动已结束", "0", "秒杀", false, "已结束", Tone::Muted, "活动已结束", false},
        {"2", "4", "商品已下架", "0", "抢购", false, "已下架", Tone::Muted, "商品已下架", false},
        // Not started: the countdown row says so; the button is only switched off.
        {"1", "2", "", "0", "秒杀", false, {}, Tone::AsItWas, {}, false},
        // A kind or a status the shop does not know leaves the button's title or state as it was.
        {"9", "1", "", "0", {}, true, {}, Tone::Hot, {}, false},
        {"1", "7", "", "0", "秒杀", {}, {}, Tone::AsItWas, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.status + "/" + c.message + "/" + c.luckDrawState);
        auto look = GoodsDetailLayout::buyLook(
            goodsOf(
                {{"promotion_number", c.kind}, {"status", c.status}, {"luck_draw_state", c.luckDrawState}}),
            c.message);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.disabledTitle, c.disabledTitle);
        EXPECT_EQ(look.tone, c.tone);
        EXPECT_EQ(look.statusText, c.statusText);
        EXPECT_EQ(look.hideStatus, c.hideStatus);
    }
}

TEST(GoodsDetailLayoutTest, RowsAndFixedHeights) {
    using Row = GoodsDetailLayout::Row;
    EXPECT_EQ(GoodsDetailLayout::sectionCount(nullptr), 0);
    EXPECT_EQ(GoodsDetailLayout::rowCount(nullptr, 0), 0);
    struct Case {
        const char* kind;
        json allSpecifications;
        int goodsRows;
        double titleRow, countdownRow, lineLeading;
        const char* barTitle;
    };
    const double titled = GoodsTitleCell::heightForTitle("【秒杀】保温杯", 375);
    const Case cases[] = {
        {"1", {{"颜色", {"银色"}}}, 5, titled, 55, 15, "商品详情"},
        {"1", nullptr, 4, titled, 55, 0, "商品详情"},
        {"1", json::object(), 4, titled, 55, 0, "商品详情"},
        {"3", {{"颜色", {"银色"}}}, 5, 0, 0, 15, "【抽奖】保温杯"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.allSpecifications.dump());
        GoodsDetail goods =
            goodsOf({{"promotion_number", c.kind}, {"allSpecificationMap", c.allSpecifications}});
        EXPECT_EQ(GoodsDetailLayout::sectionCount(&goods), 3);
        EXPECT_EQ(GoodsDetailLayout::rowCount(&goods, 0), c.goodsRows);
        EXPECT_EQ(GoodsDetailLayout::rowCount(&goods, 1), 1);
        EXPECT_EQ(GoodsDetailLayout::rowCount(&goods, 2), 2);
        // Each row of the count is the row its cell and height are: the chooser last, when there is
        // one; nothing past a section's end.
        std::vector<Row> goodsRows = {Row::Pictures, Row::Title, Row::Price, Row::Countdown};
        if (c.goodsRows == 5) goodsRows.push_back(Row::Specification);
        const std::vector<std::vector<Row>> sections = {
            goodsRows, {Row::Services}, {Row::Notice, Row::MoreTips}, {}};
        for (int section = 0; section < 4; ++section) {
            const auto& expected = sections[size_t(section)];
            EXPECT_EQ(GoodsDetailLayout::rows(&goods, section), expected) << "section " << section;
            for (int at = 0; at <= int(expected.size()); ++at)
                EXPECT_EQ(GoodsDetailLayout::row(&goods, {section, at}),
                          at < int(expected.size()) ? std::optional(expected[size_t(at)]) : std::nullopt)
                    << "section " << section << " row " << at;
        }
        EXPECT_EQ(GoodsDetailLayout::barTitle(&goods), c.barTitle);
        EXPECT_EQ(GoodsDetailLayout::fixedRowHeight(&goods, Row::Pictures, 375), 250);
        EXPECT_EQ(GoodsDetailLayout::fixedRowHeight(&goods, Row::Title, 375), c.titleRow);
        EXPECT_EQ(GoodsDetailLayout::fixedRowHeight(&goods, Row::Price, 375), 60);
        EXPECT_EQ(GoodsDetailLayout::fixedRowHeight(&goods, Row::Countdown, 375), c.countdownRow);
        EXPECT_EQ(GoodsDetailLayout::fixedRowHeight(&goods, Row::MoreTips, 375), 54);
        for (Row measured : {Row::Specification, Row::Services, Row::Notice})
            EXPECT_FALSE(GoodsDetailLayout::fixedRowHeight(&goods, measured, 375));
        EXPECT_EQ(GoodsDetailLayout::countdownLineLeading(&goods), c.lineLeading);
    }
    EXPECT_EQ(GoodsDetailLayout::headerHeight(0), 0);
    EXPECT_EQ(GoodsDetailLayout::headerHeight(1), 16);
}

TEST(GoodsDetailLayoutTest, AChoiceReplySetsWhatCanBeChosenAndThePrice) {
    struct Case {
        json body;
        ShopField<json>::State available;
        const char* price;
    };
    const Case cases[] = {
        {{{"showSpecifications", {{"颜色", {"黑色"}}}}, {"goods_price", "45.00"}},
         ShopField<json>::State::Value,
         "45.00"},
        {{{"showSpecifications", nullptr}, {"goods_price", nullptr}}, ShopField<json>::State::Null, "39.00"},
        {json::object(), ShopField<json>::State::Unset, "39.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        GoodsDetail goods = goodsOf();
        ShopField<json> available;
        available.set(json{{"颜色", {"银色"}}});
        GoodsDetailLayout::applyChoiceReply(c.body, available, &goods);
        EXPECT_EQ(available.state(), c.available);
        EXPECT_EQ(goods.price.value(), c.price);
        EXPECT_EQ(goods.intervalPrice.value(), "35.5");
    }
    ShopField<json> available;
    GoodsDetailLayout::applyChoiceReply({{"goods_price", "45.00"}}, available, nullptr); // no goods yet
    EXPECT_TRUE(available.isUnset());
}

TEST_F(GoodsDetailTest, BuyButtonAndStatusLineFollowKindStatusAndMessage) {
    const auto grey = ShopChrome::disabledGrey(), pink = ScreenKit::pink();
    const auto greyText = platform::Color::white(0.5), orange = platform::Color{1, 0.5, 0, 1};
    const std::vector<std::string> statusLines = {"秒杀正在火热进行中", "抢购正在火热进行中",
                                                  "您已达到限购数量",   "每人限抽一次",
                                                  "活动已结束",         "商品已下架"};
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
        ASSERT_TRUE(buy());
        EXPECT_EQ(buy()->isEnabled(), c.enabled);
        EXPECT_EQ(buy()->backgroundColor(), c.background);
        EXPECT_EQ(buy()->currentTitle(), c.shownTitle);
        if (std::string(c.kind) != "3") {
            auto status =
                std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findText(c.statusText));
            ASSERT_TRUE(status);
            EXPECT_EQ(status->textColor(), c.statusColour);
        } else {
            // Nothing spills over the rows below.
            for (const auto& line : statusLines)
                EXPECT_FALSE(platform::Inspector::findText(line)) << line;
        }
        app.pop();
    }
}

// The server's word on why the goods cannot be bought takes a second line in the status row, which
// keeps its 55 points: a message of two lines is read whole.
TEST_F(GoodsDetailTest, ALongMessageTakesTwoLinesInTheStatusRow) {
    const std::string message = "本商品每位用户每天限购一次，今日您已购买过，请明天再来；如有疑问请致电客服";
    open(goodsBody(json::object(), {{"message", message}}));
    auto status = platform::Inspector::findText(message);
    ASSERT_TRUE(status);
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.view, status) << mark.line();
    EXPECT_EQ(rowHeight(0, 3), 55);
}

TEST_F(GoodsDetailTest, LotteryGoodsTitleTheBarAndDropTheTitleAndCountdownRows) {
    open(goodsBody({{"promotion_number", "3"}}));
    EXPECT_EQ(page->title(), "【抽奖】保温杯");
    EXPECT_EQ(rowHeight(0, 1), 0);
    EXPECT_EQ(rowHeight(0, 3), 0);
    app.pop();
    open();
    EXPECT_EQ(page->title(), "商品详情");
    auto titleRow = cellIn<GoodsTitleCell>(*table());
    auto title = platform::Inspector::findText("【秒杀】保温杯");
    ASSERT_TRUE(titleRow && title);
    EXPECT_TRUE(title->isDescendantOfView(titleRow.get()));
    EXPECT_EQ(rowHeight(0, 1), GoodsTitleCell::heightForTitle("【秒杀】保温杯", 375));
    EXPECT_EQ(rowHeight(0, 3), 55);
}

TEST_F(GoodsDetailTest, SectionsAndRowHeightsOnceLoaded) {
    open();
    auto list = table();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->numberOfSections(), 3);
    EXPECT_EQ(list->numberOfRowsInSection(0), 5);
    EXPECT_EQ(list->numberOfRowsInSection(1), 1);
    EXPECT_EQ(list->numberOfRowsInSection(2), 2);
    EXPECT_EQ(rowHeight(0, 0), 250); // 3:2 pictures on a 375-point screen
    EXPECT_EQ(rowHeight(0, 2), 60);
    // The chooser's one line of values: 32 points a line and 15 below.
    auto chooser = list->cellForRowAtIndexPath({0, 4});
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(labelIn(*chooser, "颜色："));
    EXPECT_EQ(rowHeight(0, 4), 32 + 15);
    EXPECT_EQ(rowHeight(1, 0), 66);
    platform::Inspector::drag(list, {0, std::max(0.0, list->contentSize().height - list->bounds().height())});
    app.advanceHalfSecond();
    // The notice: 162 points of headings and the rules' text at the screen width less 28.
    auto notice = list->cellForRowAtIndexPath({2, 0});
    ASSERT_TRUE(notice);
    EXPECT_TRUE(labelIn(*notice, "每人限购2件"));
    double rules = platform::TextMeasurer::current()
                       .measure("每人限购2件", platform::Font::systemFont(15), 375 - 28, 0, 0)
                       .height;
    EXPECT_GT(rules, 0);
    EXPECT_EQ(rowHeight(2, 0), 162 + rules);
    EXPECT_EQ(rowHeight(2, 1), 54);
    EXPECT_EQ(list->rectForHeaderInSection(0).height(), 0);
    EXPECT_EQ(list->rectForHeaderInSection(1).height(), 16);
    list->setContentOffset({0, 0});
    app.window->layoutIfNeeded();
    EXPECT_EQ(countdownLineStart(), 15);

    // Without specifications (null, absent or empty) the chooser row goes and the countdown row's
    // line runs from the left edge.
    for (const json& none : {json(nullptr), json::object()}) {
        app.pop();
        open(goodsBody({{"allSpecificationMap", none}}));
        EXPECT_EQ(table()->numberOfRowsInSection(0), 4);
        EXPECT_EQ(countdownLineStart(), 0);
    }
}

// The rows that measure their content, as high as it needs on the page. Text is measured without
// fonts: a CJK character is as wide as the font size, anything else 0.55 of it, a line 1.2 times
// the size high (the test environment puts the default measurer back).
TEST_F(GoodsDetailTest, MeasuredRowsAreAsHighAsTheirLines) {
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedAdvanceTextMeasurer>());
    json promises = json::object();
    for (int i = 1; i <= 4; ++i)
        promises[std::to_string(i)] = "很长很长的服务承诺说明文字";
    struct Case {
        const char* what;
        json goodsChanges;
        platform::IndexPath path;
        double height;
    };
    const Case cases[] = {
        // "颜色" takes 30 + 20 points; each two-character value 50 points and an 18-point gap:
        // four fit on the first line of a 375-point screen, the fifth starts a second; "尺寸" a
        // line of its own. 32 points a line and 15 below.
        {"chooser",
         {{"allSpecificationMap", {{"颜色", {"银色", "黑色", "红色", "蓝色", "白色"}}, {"尺寸", {"大号"}}}}},
         {0, 4},
         32 * 3 + 15},
        // One promise a line, each as wide as the screen allows; no join count before the start.
        {"services", {{"service_label_list", promises}, {"status", "2"}}, {1, 0}, 66 + 3 * 28},
        // 162 points of headings and the rules' two lines of 15-point text.
        {"notice",
         {{"promotion_number", "3"}, {"meta_description", "<p>一人一次</p><p>中奖后三日内领取</p>"}},
         {2, 0},
         162 + 2 * 15 * 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(goodsBody(c.goodsChanges));
        EXPECT_EQ(rowHeight(c.path.section, c.path.row), c.height);
        app.pop();
    }
}

TEST_F(GoodsDetailTest, AChoiceUpdatesTheChooserAndThePrice) {
    open();
    EXPECT_EQ(choiceSent(), (json{{"颜色", "银色"}}));
    app.peer.script("IF00171017", peer::Script::body({{"showSpecifications", {{"颜色", {"黑色", "红色"}}}},
                                                      {"goods_price", "45.00"}}));
    ASSERT_TRUE(platform::Inspector::tapText("黑色"));
    awaitReply(2);
    json sent = app.peer.requests("IF00171017").back().body;
    EXPECT_EQ(sent["type"], "{\n  \"颜色\" : \"黑色\"\n}");
    EXPECT_EQ(sent["init_flag"], "1");
    EXPECT_EQ(sent["flag"], "1");
    EXPECT_EQ(choiceSent(), (json{{"颜色", "黑色"}}));
    EXPECT_TRUE(
        platform::Inspector::findText("35.50")); // the row shows intervalPrice, not the choice's price
    auto silver = std::dynamic_pointer_cast<platform::Button>(platform::Inspector::findText("银色"));
    ASSERT_TRUE(silver);
    EXPECT_FALSE(silver->isEnabled());

    // A refused choice keeps the last good one.
    app.peer.script("IF00171017", peer::Script::rejection("01003", "规格不存在"));
    ASSERT_TRUE(platform::Inspector::tapText("红色"));
    awaitReply(3);
    EXPECT_EQ(app.peer.requests("IF00171017").back().body["type"], "{\n  \"颜色\" : \"红色\"\n}");
    EXPECT_TRUE(app.shows("规格不存在"));
    EXPECT_EQ(choiceSent(), (json{{"颜色", "黑色"}}));

    // Coming back to the page loads the goods again and puts the choice back to the default.
    app.peer.script("IF00171017", peer::Script::body(goodsBody()));
    comeBack();
    awaitReply(4);
    EXPECT_EQ(goodsRequests().back()["init_flag"], "0");
    EXPECT_EQ(choiceSent(), (json{{"颜色", "银色"}}));
}

TEST_F(GoodsDetailTest, BuyingHandsTheOrderToTheConfirmation) {
    open(goodsBody({{"promotion_number", "3"}}, {{"defSpeMap", nullptr}}));
    app.peer.script("IF00171021", peer::Script::body({{"limit_count", "3"}}));
    ASSERT_TRUE(platform::Inspector::tap(buy()));
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != page; }));
    app.advanceHalfSecond();
    EXPECT_EQ(app.peer.requests("IF00171021").back().body,
              (json{{"goods_id", "6101"}, {"ptId", "801"}, {"specification", json::object()}}));
    ASSERT_EQ(app.nav->topViewController()->sceneIdentifier(), "confirmOrderController");

    auto confirmation = std::dynamic_pointer_cast<ConfirmOrderController>(app.nav->topViewController());
    ASSERT_TRUE(confirmation && confirmation->confrimOrder);
    const ConfirmOrder& order = *confirmation->confrimOrder;
    EXPECT_EQ(order.type, "2");
    EXPECT_EQ(order.price, "35.5");
    EXPECT_EQ(order.limit_count, 3);
    EXPECT_EQ(order.ptId, "801");
    EXPECT_EQ(order.goods_img_url, "http://img/list.jpg");
    EXPECT_EQ(order.specification, json::object());
    EXPECT_EQ(order.deliveryTypeList.size(), 1u);
    EXPECT_EQ(order.defaultReceiver, (json{{"receiver_id", "R1"}}));

    // A refused purchase check stays on the page.
    app.pop();
    awaitReply(2);
    app.peer.script("IF00171021", peer::Script::rejection("01005", "您已达到限购数量"));
    ASSERT_TRUE(platform::Inspector::tap(buy()));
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
    app.advanceHalfSecond();
    app.peer.release("IF00171021");
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != page; }));
    app.advanceHalfSecond();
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
    comeBack();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    comeBack();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"goods_name", "新"}})));
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"goods_name", "旧"}})));
    ASSERT_TRUE(app.peer.releaseOne("IF00171017", peer::Peer::Pick::Newest));
    ASSERT_TRUE(app.waitFor([&] { return app.shows("【秒杀】新"); }));
    ASSERT_TRUE(app.peer.releaseOne("IF00171017"));
    ASSERT_TRUE(app.waitFor([&] { return app.peer.requests("IF00171017").size() == 3; }));
    EXPECT_TRUE(app.env.runUntilIdle());
    app.window->layoutIfNeeded();
    EXPECT_TRUE(app.shows("【秒杀】新"));
    EXPECT_FALSE(app.shows("【秒杀】旧"));
}

TEST_F(GoodsDetailTest, ANotStartedGoodsReloadsWhenItsCountdownEnds) {
    open(goodsBody({{"status", "2"}, {"time", "2000"}}));
    EXPECT_TRUE(app.shows("距离开始还有"));
    EXPECT_TRUE(platform::Inspector::findText("02")); // the seconds' box
    EXPECT_FALSE(buy()->isEnabled());
    app.peer.script("IF00171017", peer::Script::body(goodsBody()));
    app.env.advance(1.0);
    EXPECT_EQ(goodsRequests().size(), 1u);
    app.env.advance(1.0);
    awaitReply(2);
    EXPECT_TRUE(buy()->isEnabled());
    EXPECT_FALSE(app.shows("距离开始还有"));
    EXPECT_FALSE(platform::Inspector::findText("00")) << "the countdown's boxes are gone";

    // A goods sent as not started with no time left starts no countdown (and so no reload loop).
    app.peer.script("IF00171017", peer::Script::body(goodsBody({{"status", "2"}, {"time", "0"}})).always());
    comeBack();
    awaitReply(3);
    EXPECT_FALSE(app.shows("距离开始还有"));
    app.env.advance(3.0);
    EXPECT_EQ(goodsRequests().size(), 3u);
}

// The page open while the phone sleeps: at the wake the countdown shows the time really left, and
// one that ran out meanwhile loads the goods again on that first tick.
TEST_F(GoodsDetailTest, AfterASleepTheCountdownShowsTheTimeReallyLeft) {
    open(goodsBody({{"status", "2"}, {"time", "10800000"}})); // starts in three hours
    EXPECT_TRUE(platform::Inspector::findText("03"));
    app.env.leap(2.5 * 3600);
    ASSERT_TRUE(app.shows("距离开始还有"));
    EXPECT_TRUE(platform::Inspector::findText("30")) << platform::Inspector::screenText();
    EXPECT_FALSE(platform::Inspector::findText("02")) << platform::Inspector::screenText();
    EXPECT_EQ(goodsRequests().size(), 1u);

    app.peer.script("IF00171017", peer::Script::body(goodsBody()));
    app.env.leap(3600);
    awaitReply(2);
    EXPECT_FALSE(app.shows("距离开始还有"));
    EXPECT_TRUE(buy()->isEnabled());
}

TEST_F(GoodsDetailTest, PullingPastTheEndSlidesTheDescriptionInAndOut) {
    open();
    auto list = table();
    double end = std::max(0.0, list->contentSize().height - list->bounds().height());
    auto tip = [&] {
        auto row = list->cellForRowAtIndexPath({2, 1});
        if (!row) return std::string("(no tip row)");
        auto texts = textsIn(*row);
        return texts.size() == 1 ? *texts.begin() : "(" + std::to_string(texts.size()) + " texts)";
    };
    EXPECT_FALSE(platform::Inspector::findId("goodsDescription"));

    platform::Inspector::drag(list, {0, end + 54});
    app.advanceHalfSecond();
    EXPECT_EQ(tip(), "上滑加载商品详情");
    EXPECT_FALSE(platform::Inspector::findId("goodsDescription")); // exactly 54 points is not enough

    list->beginDragging();
    list->dragTo({0, end + 55});
    EXPECT_EQ(tip(), "放开加载商品详情");
    list->endDragging();
    EXPECT_FALSE(list->bounces());
    app.env.advance(0.5);
    auto web =
        std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId("goodsDescription"));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->frame().origin.y, 0);
    EXPECT_EQ(list->frame().origin.y, 64 - 667);
    EXPECT_TRUE(list->bounces());
    // The goods lie wholly above the page now: nothing of them shows over the bar.
    EXPECT_EQ(tip(), "(0 texts)");
    EXPECT_FALSE(platform::Inspector::findId("goodsTable"));

    web->beginDragging();
    web->dragTo({0, -30});
    EXPECT_EQ(web->frame().origin.y, 30);
    EXPECT_EQ(list->frame().origin.y, 64 - 667 + 30);
    EXPECT_EQ(tip(), "下滑加载商品简介"); // the tip row comes into sight with the pull
    web->dragTo({0, -54});
    web->endDragging();
    app.env.advance(0.5);
    EXPECT_EQ(tip(), "下滑加载商品简介"); // exactly 54 points does not close it
    web->beginDragging();
    web->dragTo({0, -55});
    EXPECT_EQ(tip(), "放开加载商品简介");
    web->endDragging();
    app.env.advance(0.5);
    EXPECT_EQ(list->frame().origin.y, 0);
    EXPECT_EQ(web->frame().origin.y, 667);
    EXPECT_FALSE(platform::Inspector::findId("goodsDescription"));
    EXPECT_EQ(tip(), "上滑加载商品详情");
}

TEST_F(GoodsDetailTest, AFailedFirstLoadLeavesTheBlankPageAndDoesNotRetry) {
    app.peer.script("IF00171017", peer::Script::rejection("01004", "商品不存在"));
    page = platform::Storyboard::named("Main")->instantiate<GoodsDetailController>("goodsDetailController");
    app.showPushed(page);
    awaitReply(1);
    EXPECT_TRUE(app.shows("商品不存在"));
    EXPECT_FALSE(table()) << "the list stays hidden";
    EXPECT_FALSE(buy());
    comeBack();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(goodsRequests().size(), 1u);
}

} // namespace
} // namespace veltrox::test

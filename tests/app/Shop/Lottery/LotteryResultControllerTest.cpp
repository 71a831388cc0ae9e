/*
 * Checks the draw result page as the user sees it, then the layout rules behind it on their own.
 * The page tests build a result as json, script it as the peer's reply, push the page, wait for
 * the goods name to show, and read the view tree through the inspector. The reply has to be
 * scripted before the page is pushed, since showing the page sends the request. The tests of
 * LotteryDrawLayout at the end hand it a LuckDrawResult directly, with neither app nor peer.
 */
#include "tests/app/Shop/Lottery/LotteryFixture.h"
#include "tests/apphelp/OnScreen.h"

#include "Common/Views/ScreenKit.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/Lottery/LotteryDrawLayout.h"
#include "Shop/Lottery/LotteryResultController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kResult = "IF00171008";

class LotteryResultTest : public testing::Test {
protected:
    LotteryRig lottery;
    AppUnderTest& app = lottery.app;
    void SetUp() override { app.start(); }
    // The page for `result`, loaded.
    void show(const json& result) {
        app.peer.script(kResult, peer::Script::body({{"luckDrawResult", result}}));
        // Requests add up over a test, so a second show() must wait for one more than were sent
        // before: with one already answered, asked is 1 and the wait is for 2. A fixed count of 1
        // would be met by the earlier page's request.
        size_t asked = app.peer.requests(kResult).size();
        showPage();
        // The goods name comes only with the reply, so seeing it means the result was applied. The
        // result must therefore hold goods_name as a string.
        ASSERT_TRUE(lottery.waitForReply(kResult, asked + 1, [&] {
            return app.shows("【抽奖】" + result["goods_name"].get<std::string>());
        }));
    }
    void showPage() {
        page = platform::Storyboard::named("Main")->instantiate<LotteryResultController>(
            "lotteryResultController");
        ASSERT_TRUE(page);
        // Set before the push, because the request the page sends carries it.
        page->order_sn = "202612130700003";
        app.showPushed(page);
    }
    // A complete reply with `winners` winners numbered from 0: the third is 用户2 with code 92 and
    // phone 138****0002. Tests change or erase single fields of it to get their special cases.
    static json result(const std::string& state, size_t winners) {
        json made = {{"goods_id", "7101"},
                     {"goods_name", "蓝牙耳机"},
                     {"goods_img_url", "http://img.example/7101.jpg"},
                     {"ptId", "901"},
                     {"my_luck_draw_number", "100086"},
                     {"open_luck_time", "1797177600000"}, // 2026-12-13 16:00 UTC
                     {"luck_info", "本期共1024人参与"},
                     {"luck_draw_remark", "以系统随机抽取为准"},
                     {"luck_draw_state", state},
                     {"winning_people", json::array()}};
        for (size_t i = 0; i < winners; ++i)
            made["winning_people"].push_back({{"user_name", "用户" + std::to_string(i)},
                                              {"luck_code", "9" + std::to_string(i)},
                                              {"user_phone", "138****000" + std::to_string(i)}});
        return made;
    }
    // The winners grid as shown; nullptr while it is hidden.
    static std::shared_ptr<platform::CollectionView> grid() {
        // The cast passes a null on, so a grid that is not found and a view of another type both
        // give nullptr.
        return std::dynamic_pointer_cast<platform::CollectionView>(
            platform::Inspector::findId("drawWinners"));
    }
    static std::shared_ptr<platform::View> block(const std::string& id) {
        return platform::Inspector::findId(id);
    }
    // The ruling drawn over the grid: its hairlines (the last column's falls on its right edge).
    static size_t gridLines() {
        auto shown = grid();
        if (!shown) return 0;
        size_t lines = 0;
        // Hairlines are told from the cells by their background colour alone, and only direct
        // subviews of the grid are counted.
        for (const auto& view : shown->subviews())
            if (view->backgroundColor() == ScreenKit::lineGrey()) ++lines;
        return lines;
    }
    // Items run row by row, three to a row, the title row first: item 4 is row 1, column 1, the
    // first winner's code. Call it only while the grid is shown, as grid() is used unchecked. It
    // gives nullptr when the item has no cell or the cell has no content; otherwise the label has
    // to be the content view's first subview.
    std::shared_ptr<platform::Label> itemLabel(int item) const {
        auto cell = grid()->cellForItemAtIndexPath({0, item});
        if (!cell || cell->contentView()->subviews().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::Label>(cell->contentView()->subviews().front());
    }

    std::shared_ptr<LotteryResultController> page;
};

TEST_F(LotteryResultTest, NotDrawnShowsTheNoticeInsteadOfTheDraw) {
    show(result("1", 0));
    EXPECT_EQ(page->title(), "抽奖结果");
    EXPECT_EQ(app.peer.requests(kResult).back().body, (json{{"order_sn", "202612130700003"}}));
    ASSERT_TRUE(block("drawGoods"));
    // The whole set of texts is compared, so an extra text in the block fails the test as much as
    // a lacking one.
    EXPECT_EQ(textsIn(*block("drawGoods")),
              (std::set<std::string>{"【抽奖】蓝牙耳机", "我的抽奖号：", "100086"}));
    ASSERT_TRUE(block("drawNotice"));
    EXPECT_EQ(textsIn(*block("drawNotice")),
              (std::set<std::string>{LotteryResultController::notDrawnNotice}));
    EXPECT_FALSE(block("drawInfo"));
    EXPECT_FALSE(grid());
    EXPECT_TRUE(app.shows("以系统随机抽取为准"));
    // The busy veil is given time to go before the screen text is searched for it.
    app.advanceHalfSecond();
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
}

TEST_F(LotteryResultTest, TheWinnersGridHasATitleRowAndARowPerWinner) {
    // The three columns share the screen's width less 16 equally: a width of 376 would give 120
    // each.
    double column = (platform::Screen::main().bounds().width() - 16) / 3;
    for (size_t winners : {size_t(0), size_t(3)}) {
        SCOPED_TRACE(winners);
        // The page of the earlier pass has to go first, or lookups by id could meet its grid. On
        // the first pass there is no page yet.
        if (page) app.pop();
        show(result("2", winners));
        EXPECT_FALSE(block("drawNotice"));
        ASSERT_TRUE(grid());
        EXPECT_TRUE(block("drawInfo"));
        EXPECT_EQ(grid()->numberOfItemsInSection(0), int(3 * (winners + 1)));
        // Rows are 44 high and another 44 lies above the title row, so the height is 44 * (winners
        // + 2): 88 with no winners, 220 with three.
        EXPECT_EQ(grid()->frame().height(), winners == 0 ? 88 : 220);
        EXPECT_DOUBLE_EQ(grid()->frameForItemAtIndexPath({0, 2}).maxX(), 3 * column);
        // Item 3 * winners is the first of the last row. With three winners that is item 9, at 44
        // + 3 * 44 = 176; with none it is the title row itself, at 44.
        EXPECT_EQ(grid()->frameForItemAtIndexPath({0, 3 * int(winners)}).origin.y,
                  44.0 * double(winners + 1));
        // Every item's text fills its item, also in items made when the winners arrived.
        for (int item = 0; item < 3 * int(winners + 1); ++item) {
            ASSERT_TRUE(itemLabel(item)) << item;
            EXPECT_EQ(itemLabel(item)->frame().size, grid()->frameForItemAtIndexPath({0, item}).size) << item;
        }
        EXPECT_EQ(itemLabel(1)->text(), "中奖号码");
        EXPECT_EQ(itemLabel(1)->textColor(), platform::Color::rgb(163, 114, 54));
        // Three columns and a line above each row, drawn once: a layout pass adds none.
        EXPECT_EQ(gridLines(), 3 + winners + 1);
        // Forces one more layout pass. Lines added in layout without regard to those already there
        // would raise the count, which is 4 without winners and 7 with three.
        grid()->setNeedsLayout();
        app.window->layoutIfNeeded();
        EXPECT_EQ(gridLines(), 3 + winners + 1);
    }
    // The page of the last pass, with three winners, is still shown here. Items 3 and 4 belong to
    // the first winner; item 11 = 3 * 3 + 2 is the third winner's phone.
    ASSERT_TRUE(itemLabel(4));
    EXPECT_EQ(itemLabel(3)->text(), "用户0");
    EXPECT_EQ(itemLabel(4)->text(), "90");
    EXPECT_EQ(itemLabel(4)->textColor(), ScreenKit::orange());
    EXPECT_EQ(itemLabel(11)->text(), "138****0002");
}

// The time is midnight of the 14th at UTC+8, so a header made from the UTC date would read the
// 13th. The rig's zone guard sets the zone.
TEST_F(LotteryResultTest, TheHeaderCarriesTheDrawDayInTheDevicesZone) {
    // 16:00 UTC is the next day in Shanghai.
    show(result("2", 1));
    EXPECT_TRUE(app.shows("2026年12月14日中奖用户"));
}

TEST_F(LotteryResultTest, EmptyInformationAndRemarkCollapseTheirSpace) {
    json bare = result("3", 0);
    // The information is empty while the remark and the winners are absent altogether, so both
    // forms of "nothing" are covered in one page.
    bare["luck_info"] = "";
    bare.erase("luck_draw_remark");
    bare.erase("winning_people");
    show(bare);
    // The information block keeps only its top and bottom lines, and the page ends at the grid.
    auto info = block("drawInfo");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frame().height(), 2 * ScreenKit::hairline());
    ASSERT_TRUE(grid());
    EXPECT_EQ(grid()->frame().height(), 88);
    auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(block("lotteryResultScroll"));
    ASSERT_TRUE(scroll);
    // The content ending exactly at the grid shows that no gap is left for the absent remark.
    EXPECT_EQ(scroll->contentSize().height, grid()->frame().maxY());
}

// Each server text of the draw takes the lines it needs: the goods, the user's numbers, the draw
// information and the remark are read to their end, one longer than the screen by scrolling the
// page down to it.
TEST_F(LotteryResultTest, EachServerTextShowsWholeAndThePageScrollsDownToIt) {
    const std::string collect = "开奖结果以系统随机抽取为准，中奖用户的兑奖券已放入“我的消费券”，"
                                "请在30日内凭券到地铁站服务中心领取奖品。";
    std::string longer;
    for (int i = 0; i < 12; ++i)
        longer += collect;
    // Forty numbers, 100086 to 100125, joined by commas without spaces.
    std::string numbers;
    for (int i = 0; i < 40; ++i)
        numbers += (i ? "," : "") + std::to_string(100086 + i);
    const std::string info = "本期共1024人参与，累计售出2048份\n开奖时间：2026年12月13日 20:00\n"
                             "开奖方式：按当日福彩3D开奖号码计算\n公证机构：北京市长安公证处";
    const std::string name = "【年末特惠】大容量双开门风冷无霜电冰箱 一级能效 变频静音 家用节能 "
                             "送货上门 含安装 以旧换新";
    struct Case {
        const char* key;
        std::string text;
        // Differs from `text` only for the goods name, which the page shows behind "【抽奖】".
        std::string shown; // what the page shows of it
    } cases[] = {{"luck_draw_remark", collect, collect},
                 {"luck_draw_remark", longer, longer},
                 {"luck_info", info, info},
                 {"luck_info", longer, longer},
                 {"goods_name", name, "【抽奖】" + name},
                 {"my_luck_draw_number", numbers, numbers}};
    // Gathers the marks for cut text and passes over the inspector's other kinds. The lines are
    // returned rather than a count, so a failure names the text that was cut.
    auto cuts = [] {
        std::vector<std::string> lines;
        for (const auto& mark : platform::Inspector::marks())
            if (mark.kind == platform::Inspector::Mark::Kind::Cut) lines.push_back(mark.line());
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.text.size()) + " bytes");
        if (page) app.pop();
        // Each case starts from a full result and replaces one text, so the other blocks keep
        // their usual size.
        json won = result("2", 3);
        won[c.key] = c.text;
        show(won);
        app.advanceHalfSecond();
        auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(block("lotteryResultScroll"));
        ASSERT_TRUE(scroll);
        auto shown = platform::Inspector::findText(c.shown);
        ASSERT_TRUE(shown);
        // Scrolled until its last line is at the bottom of the screen, or as far as the page goes.
        double bottom = shown->convertRect_toView(shown->bounds(), scroll.get()).maxY();
        // With a view 600 high and content of 1000, a text ending at 900 gives an offset of 300;
        // one ending at 500 gives -100, which becomes 0. The inner max keeps the upper bound from
        // falling below 0 on a page shorter than the view, as std::clamp needs its bounds in
        // order.
        double offset = std::clamp(bottom - scroll->bounds().height(), 0.0,
                                   std::max(0.0, scroll->contentSize().height - scroll->bounds().height()));
        platform::Inspector::drag(scroll, {0, offset});
        app.advanceHalfSecond();
        EXPECT_EQ(cuts(), std::vector<std::string>{});
        // Measured against the window this time: the text's end must be on the screen, not merely
        // somewhere in the page's content.
        auto inWindow = shown->convertRect_toView(shown->bounds(), nullptr);
        EXPECT_LE(inWindow.maxY(), app.window->bounds().maxY());
    }
}

// The goods page must receive the ids and the image address from the reply, and flag "2", where
// the lottery list passes "1".
TEST_F(LotteryResultTest, TheGoodsOpenWithFlagTwo) {
    show(result("2", 0));
    // Once the busy veil has gone, a tap on the goods opens them.
    app.advanceHalfSecond();
    ASSERT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
    ASSERT_TRUE(platform::Inspector::tap(block("drawGoods")));
    app.advanceHalfSecond();
    auto goods = std::dynamic_pointer_cast<GoodsDetailController>(app.nav->topViewController());
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->goods_id, "7101");
    EXPECT_EQ(goods->ptId, "901");
    EXPECT_EQ(goods->flag, "2");
    EXPECT_EQ(goods->goods_img_url, "http://img.example/7101.jpg");
    // Back on the result, it is not asked for again.
    app.pop();
    EXPECT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kResult).size(), 1u);
}

TEST_F(LotteryResultTest, AFailureSaysSoOnceAndFillsNothing) {
    app.peer.script(kResult, peer::Script::rejection("17008", "订单不存在"));
    // Not show(), which waits for a goods name that a rejected request never brings.
    showPage();
    ASSERT_TRUE(app.waitForRequests(kResult, 1));
    ASSERT_TRUE(app.waitFor([&] { return labelsHolding("订单不存在") > 0; }));
    // Leaves a second toast time to appear, since the count below must be exactly one.
    app.env.advance(1.0);
    EXPECT_EQ(labelsHolding("订单不存在"), 1u);
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
    ASSERT_TRUE(block("drawGoods"));
    // The caption stands without a number, and there is no goods name.
    EXPECT_EQ(textsIn(*block("drawGoods")), (std::set<std::string>{"我的抽奖号："}));
    EXPECT_EQ(app.nav->topViewController(), page);
    // Without a result the goods block opens nothing.
    ASSERT_TRUE(platform::Inspector::tap(block("drawGoods")));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), page);
    // The toast alone tells of the failure: the page writes nothing of its own (never that the
    // entry is still to be drawn) and shows no empty winners' grid.
    EXPECT_EQ(textsIn(*page->view()), (std::set<std::string>{"我的抽奖号："}));
    EXPECT_FALSE(app.shows(LotteryResultController::notDrawnNotice));
    EXPECT_FALSE(grid());
}

// What the page shows for a result, on its own.
TEST(LotteryDrawLayout, BlocksForTheStateTheInformationAndTheWinners) {
    const struct {
        const char* state;
        const char* info;
        const char* remark;
        // Null and an object are tried as well as arrays: neither holds winners, so the grid keeps
        // its 88. Three empty objects count as three winners and give 220.
        nlohmann::json winners;
        // Expected in the order notDrawn, notice, infoLine, remarkSpace, gridHeight. Only state
        // "1" counts as not drawn; an unknown state gets no notice. The last case has information
        // but no remark, so the two flags are seen to be set separately.
        LotteryDrawLayout::Blocks blocks;
    } cases[] = {
        {"1",
         "本期共1024人参与",
         "以系统随机抽取为准",
         json::array(),
         {true, LotteryDrawLayout::notDrawnNotice, true, true, 88}},
        {"2",
         "本期共1024人参与",
         "以系统随机抽取为准",
         json::array({json::object(), json::object(), json::object()}),
         {false, "", true, true, 220}},
        {"3", "", "", nullptr, {false, "", false, false, 88}},
        {"未知", "x", "", json::object(), {false, "", true, false, 88}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        LuckDrawResult result;
        result.luck_draw_state = c.state;
        result.luck_info = c.info;
        result.luck_draw_remark = c.remark;
        result.winning_people = c.winners;
        auto blocks = LotteryDrawLayout::blocks(result);
        EXPECT_EQ(blocks.notDrawn, c.blocks.notDrawn);
        EXPECT_EQ(blocks.notice, c.blocks.notice);
        EXPECT_EQ(blocks.infoLine, c.blocks.infoLine);
        EXPECT_EQ(blocks.remarkSpace, c.blocks.remarkSpace);
        EXPECT_EQ(blocks.gridHeight, c.blocks.gridHeight);
    }
}

TEST(LotteryDrawLayout, TheGridHasATitleRowAndARowPerWinner) {
    // There is no rig in this test, so it sets the zone itself; the dates below depend on it.
    platform::test::ZoneGuard zone;
    LuckDrawResult result;
    result.open_luck_time = "1797177600000"; // 2026-12-13 16:00 UTC, the next day in Shanghai
    // One code is a number and the other a string, and both must come out as text. The second
    // winner has no phone, which must give an empty text.
    result.winning_people =
        json::array({{{"user_name", "用户0"}, {"luck_code", 90}, {"user_phone", "138****0000"}},
                     {{"user_name", "用户1"}, {"luck_code", "91"}}});
    using Kind = LotteryDrawLayout::ItemKind;
    const struct {
        int index;
        Kind kind;
        const char* text;
    } items[] = {{0, Kind::Title, "中奖用户"}, {1, Kind::Title, "中奖号码"}, {2, Kind::Title, "手机号"},
                 {3, Kind::Name, "用户0"},     {4, Kind::Code, "90"},        {5, Kind::Phone, "138****0000"},
                 {7, Kind::Code, "91"},        {8, Kind::Phone, ""}};
    // Three items for each of the two winners and three titles.
    EXPECT_EQ(LotteryDrawLayout::itemCount(result), 9);
    for (const auto& expected : items) {
        SCOPED_TRACE(expected.index);
        // An index splits into row and column by 3: index 7 is row 2, column 1, and as row 0 holds
        // the titles that is the second winner's code, "91".
        auto item = LotteryDrawLayout::item(result, expected.index);
        EXPECT_EQ(item.kind, expected.kind);
        EXPECT_EQ(item.text, expected.text);
    }
    EXPECT_EQ(LotteryDrawLayout::openDate(result), "2026年12月14日");
    EXPECT_EQ(LotteryDrawLayout::gridTitle(result), "2026年12月14日中奖用户");
}

} // namespace
} // namespace veltrox::test

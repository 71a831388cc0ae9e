#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/ListFoot.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Shop/Prize/LotteryCell.h"
#include "Shop/Prize/LotteryListController.h"
#include "Shop/Prize/PirzeDetailController.h"
#include "Shop/Prize/PrizeList.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

constexpr const char* kList = "IF00041005";
constexpr const char* kDetail = "IF00041006";

json row(const std::string& id) {
    return {{"id", id},
            {"title", "乘车抽奖" + id},
            {"prizeId", "P" + id},
            {"prizeClass", "一等奖"},
            {"personCount", "12"},
            {"type", "2"}};
}
json page(const std::vector<std::string>& ids, json count) {
    json rows = json::array();
    for (const auto& id : ids)
        rows.push_back(row(id));
    return {{"myLotteryCount", std::move(count)}, {"myLotteryList", rows}};
}

// What the prize lottery fixtures share, held as a member: the app under test in the zone guard's
// time zone and the prize list screen with its waits.
class PrizeListRig {
public:
    void open() {
        list =
            platform::Storyboard::named("Main")->instantiate<LotteryListController>("lotteryListController");
        ASSERT_TRUE(list);
        app.showPushed(list);
        idle();
    }
    // Waits until neither the header nor the footer is refreshing.
    void idle() {
        ASSERT_TRUE(app.waitFor([&] {
            auto shown = table();
            return !shown ||
                   (!shown->refreshHeader()->isRefreshing() && !shown->refreshFooter()->isRefreshing());
        }));
        app.window->layoutIfNeeded();
    }
    // The list as shown; nullptr while it is hidden.
    static std::shared_ptr<platform::TableView> table() { return listById("prizeList"); }
    // A user's pull up at the end of the list.
    void more() {
        ASSERT_TRUE(table());
        table()->refreshFooter()->beginRefreshing();
    }
    void pullDown() {
        ASSERT_TRUE(table());
        table()->refreshHeader()->beginRefreshing();
    }
    // The ids of the rows shown, read from their titles ("乘车抽奖" and the id).
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        auto shown = table();
        if (!shown) return out;
        const std::string prefix = "乘车抽奖";
        for (int row = 0; row < shown->numberOfRowsInSection(0); ++row) {
            auto cell = shown->cellForRowAtIndexPath({0, row});
            if (!cell) {
                out.push_back("(row not shown)");
                continue;
            }
            for (const auto& text : textsIn(*cell))
                if (text.rfind(prefix, 0) == 0) out.push_back(text.substr(prefix.size()));
        }
        return out;
    }
    json lastStart() const { return app.peer.requests(kList).back().body; }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<LotteryListController> list;
};

class PrizeLotteryTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    PrizeListRig prizes;
    AppUnderTest& app = prizes.app;
    std::shared_ptr<LotteryListController>& list = prizes.list;
};

TEST_F(PrizeLotteryTest, PagesAfterTheLastRowUntilTheTotalOfTheFirstPage) {
    app.peer.script(kList, peer::Script::body(page({"7", "8"}, "3")));
    prizes.open();
    EXPECT_EQ(prizes.lastStart(), (json{{"start", ""}}));
    auto cell = prizes.table()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(textsIn(*cell), (std::set<std::string>{"乘车抽奖8", "一等奖", "12人参与"}));

    // A next page counts for nothing towards the total, even when it reports another one.
    app.peer.script(kList, peer::Script::body(page({"9"}, "40")));
    prizes.more();
    prizes.idle();
    EXPECT_EQ(prizes.lastStart(), (json{{"start", "8"}}));
    EXPECT_EQ(prizes.ids(), (std::vector<std::string>{"7", "8", "9"}));

    // At the total (3, from the first page) the footer only says so.
    prizes.more();
    app.advanceHalfSecond();
    EXPECT_FALSE(prizes.table()->refreshFooter()->isRefreshing());
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(app.requestCount(kList), 2u);
}

// A row's title and grade take the lines their text needs and the row grows with them; a row of
// short texts keeps its 70 points. The number taking part stays on the grade's first line.
TEST_F(PrizeLotteryTest, ALongTitleAndGradeTakeTheLinesTheyNeed) {
    const std::string title = "2026年度地铁免费Wi-Fi乘车有礼年终回馈大抽奖活动（每日连接即可参与，"
                              "奖品于开奖后七个工作日内寄出）";
    const std::string grade = "二等奖：乘车满三十次的乘客中随机抽取一百名，每人一份";
    json reply = page({"1", "2", "3"}, "3");
    reply["myLotteryList"][0]["title"] = title;
    reply["myLotteryList"][0]["prizeClass"] = grade;
    reply["myLotteryList"][1]["prizeClass"] = grade;
    reply["myLotteryList"][0]["personCount"] = "1234567";
    app.peer.script(kList, peer::Script::body(reply));
    prizes.open();
    auto table = prizes.table();
    ASSERT_TRUE(table);
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.kind, platform::Inspector::Mark::Kind::Cut) << mark.line();
    auto titleShown = platform::Inspector::findText(title);
    auto count = platform::Inspector::findText("1234567人参与");
    ASSERT_TRUE(titleShown && count);
    std::vector<std::shared_ptr<platform::View>> grades;
    for (const auto& view : platform::Inspector::visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(view); label && label->text() == grade)
            grades.push_back(label);
    ASSERT_EQ(grades.size(), 2u);
    auto inTable = [&](const std::shared_ptr<platform::View>& view) {
        return view->convertRect_toView(view->bounds(), table.get());
    };
    platform::Rect first = table->rectForRowAtIndexPath({0, 0});
    EXPECT_GT(first.height(), LotteryCell::rowHeight);
    EXPECT_GT(table->rectForRowAtIndexPath({0, 1}).height(), LotteryCell::rowHeight);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), LotteryCell::rowHeight);
    // In the first row: the title, below it the grade beside the count, all inside the row.
    platform::Rect titleAt = inTable(titleShown), gradeAt = inTable(grades.front()), countAt = inTable(count);
    if (gradeAt.y() > first.maxY()) gradeAt = inTable(grades.back());
    EXPECT_GE(gradeAt.y(), titleAt.maxY());
    EXPECT_LE(gradeAt.maxY(), first.maxY());
    EXPECT_EQ(countAt.y(), gradeAt.y());
    EXPECT_LE(gradeAt.maxX(), countAt.x());
}

TEST_F(PrizeLotteryTest, ANullTotalOrAnEmptyFirstPageEndsTheList) {
    app.peer.script(kList, peer::Script::body(page({"7"}, nullptr)));
    prizes.open();
    prizes.more();
    app.advanceHalfSecond();
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(app.requestCount(kList), 1u);
    EXPECT_TRUE(prizes.table());
    EXPECT_FALSE(platform::Inspector::findId("prizeTips"));

    app.peer.script(kList, peer::Script::body(page({}, "0")));
    prizes.pullDown();
    ASSERT_TRUE(app.waitForRequests(kList, 2));
    prizes.idle();
    ASSERT_TRUE(app.waitFor([&] { return !prizes.table(); }));
    EXPECT_TRUE(platform::Inspector::findId("prizeTips"));
    EXPECT_TRUE(app.shows("您还没有抽奖记录"));
}

TEST_F(PrizeLotteryTest, OverlappingLoadsKeepTheirOwnKind) {
    app.peer.script(kList, peer::Script::body(page({"1", "2"}, "4")));
    prizes.open();
    // A pull, and a page load started before its answer came: the first page replaces the list,
    // the next page follows it.
    app.peer.hold(kList);
    prizes.pullDown();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    prizes.more();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    app.peer.script(kList, peer::Script::body(page({"1", "2"}, "4")));
    app.peer.script(kList, peer::Script::body(page({"3", "4"}, "4")));
    ASSERT_TRUE(app.peer.releaseOne(kList));
    ASSERT_TRUE(app.waitForRequests(kList, 2));
    // The pull's answer is applied before the page's is sent: two answers on the way at once may
    // reach the app in either order.
    ASSERT_TRUE(app.waitFor([&] { return !prizes.table()->refreshHeader()->isRefreshing(); }));
    ASSERT_TRUE(app.peer.releaseOne(kList));
    ASSERT_TRUE(app.waitForRequests(kList, 3));
    prizes.idle();
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_EQ(app.peer.requests(kList).back().body, (json{{"start", "2"}}));
    EXPECT_EQ(prizes.ids(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(PrizeLotteryTest, AFailedLoadKeepsTheRows) {
    app.peer.script(kList, peer::Script::body(page({"1", "2"}, "5")));
    prizes.open();
    app.peer.script(kList, peer::Script::rejection("04009", "抽奖记录暂不可用"));
    prizes.more();
    prizes.idle();
    EXPECT_TRUE(app.shows("抽奖记录暂不可用"));
    EXPECT_EQ(prizes.ids(), (std::vector<std::string>{"1", "2"}));
}

class PrizeDetailTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }
    // The list's second row tapped: its detail pushed with the row's prize id and type.
    void openDetail(const json& reply) {
        app.peer.script(kList, peer::Script::body(page({"7", "8"}, "2")));
        prizes.open();
        app.peer.script(kDetail, peer::Script::body(reply));
        ASSERT_TRUE(pressRow(*prizes.table(), {0, 1}));
        app.advanceHalfSecond();
        detail = std::dynamic_pointer_cast<PirzeDetailController>(app.nav->topViewController());
        ASSERT_TRUE(detail);
    }
    // Waits until the detail shows `prize`, the prize's name.
    void loaded(const std::string& prize = "蓝牙耳机") {
        ASSERT_TRUE(app.waitForRequests(kDetail, 1));
        ASSERT_TRUE(app.waitFor([&] { return app.shows(prize); }));
        app.advanceHalfSecond();
    }

    template <typename T = platform::View> static std::shared_ptr<T> part(const std::string& id) {
        return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
    }

    PrizeListRig prizes;
    AppUnderTest& app = prizes.app;
    std::shared_ptr<PirzeDetailController> detail;
};

TEST_F(PrizeDetailTest, TheRuleBlockGrowsWithTheRule) {
    std::string rule;
    for (int i = 0; i < 12; ++i)
        rule += "每日连接免费Wi-Fi即可获得一次抽奖机会，奖品于开奖后七个工作日内寄出。";
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}, {"rule", rule}});
    loaded();
    EXPECT_EQ(app.peer.requests(kDetail).at(0).body, (json{{"id", "P8"}, {"type", "2"}}));
    EXPECT_TRUE(app.shows("二等奖"));
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);

    // Scrolled to its end, the page shows the end of the rule and the line under it.
    auto scroll = part<platform::ScrollView>("prizeScroll");
    ASSERT_TRUE(scroll);
    platform::Inspector::drag(scroll, {0, scroll->contentSize().height - scroll->bounds().height()});
    app.advanceHalfSecond();
    auto ruleText = part("prizeRule"), line = part("prizeRuleLine"), block = part("prizeRuleBlock");
    ASSERT_TRUE(ruleText && line && block);
    auto ruleFrame = ruleText->frame();
    EXPECT_GT(ruleFrame.height(), 200);
    EXPECT_EQ(ruleFrame.width(), platform::Screen::main().bounds().width() - 16) << "wrapped, not one line";
    EXPECT_EQ(line->frame().y(), ruleFrame.maxY() + 26);
    EXPECT_EQ(block->frame().height(), line->frame().maxY());
    EXPECT_EQ(scroll->contentSize().height, block->frame().maxY());
}

// The activity's title, the grade and the prize take the lines their text needs, each below the
// one before, and the rule block comes below them.
TEST_F(PrizeDetailTest, LongTitleGradeAndPrizeShowWhole) {
    const std::string longer = "2026年度地铁免费Wi-Fi乘车有礼年终回馈大抽奖活动（每日连接即可参与，"
                               "奖品于开奖后七个工作日内寄出）";
    const std::string title = "乘车抽奖8：" + longer, grade = "二等奖：" + longer,
                      prize = longer + "蓝牙耳机";
    openDetail({{"title", title}, {"prizeClass", grade}, {"prize", prize}, {"rule", "每日一次"}});
    loaded(prize);
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.kind, platform::Inspector::Mark::Kind::Cut) << mark.line();
    double above = 0;
    for (const auto& text : {title, grade, prize}) {
        auto label = platform::Inspector::findText(text);
        ASSERT_TRUE(label) << text;
        EXPECT_GT(label->frame().height(), 30) << text;
        EXPECT_GE(label->frame().y(), above) << text;
        above = label->frame().maxY();
    }
    auto block = part("prizeRuleBlock");
    ASSERT_TRUE(block);
    EXPECT_GE(block->frame().y(), above);
}

TEST_F(PrizeDetailTest, ANullRuleLaysOutAnEmptyText) {
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}, {"rule", nullptr}});
    loaded();
    auto rule = part("prizeRule"), line = part("prizeRuleLine");
    ASSERT_TRUE(rule && line);
    EXPECT_EQ(rule->frame().height(), 0);
    EXPECT_EQ(line->frame().y(), rule->frame().y() + 26);
}

TEST_F(PrizeDetailTest, AReplyWithoutARuleLeavesTheRuleLabelAsItIs) {
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}});
    auto rule = part("prizeRule");
    ASSERT_TRUE(rule);
    const auto before = rule->frame();
    ASSERT_GT(before.height(), 0);
    loaded();
    EXPECT_TRUE(app.shows("蓝牙耳机"));
    auto line = part("prizeRuleLine"), block = part("prizeRuleBlock");
    auto scroll = part<platform::ScrollView>("prizeScroll");
    ASSERT_TRUE(line && block && scroll);
    EXPECT_EQ(rule->frame(), before);
    EXPECT_EQ(line->frame().y(), before.maxY() + 26);
    EXPECT_EQ(block->frame().height(), line->frame().maxY());
    EXPECT_EQ(scroll->contentSize().height, block->frame().maxY());
}

TEST_F(PrizeDetailTest, BackCancelsThePendingLoadWithoutAToast) {
    openDetail(
        {{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}, {"rule", "每日一次"}});
    loaded();
    app.peer.script(kDetail, peer::Script::rejection("04004", "奖品不存在"));
    app.peer.hold(kDetail);
    auto late =
        platform::Storyboard::named("Main")->instantiate<PirzeDetailController>("prizeDetailController");
    late->prizeId = "P404";
    app.push(late);
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();
    app.peer.release(kDetail);
    ASSERT_TRUE(app.env.runUntilIdle());
    EXPECT_FALSE(app.shows("奖品不存在"));
    EXPECT_EQ(app.nav->topViewController(), detail);
}

TEST_F(PrizeLotteryTest, TheListRunsToTheFootOfTheScreen) {
    std::vector<std::string> many;
    for (int i = 1; i <= 15; ++i)
        many.push_back(std::to_string(i));
    app.peer.script(kList, peer::Script::body(page(many, "15")));
    prizes.open();
    ASSERT_TRUE(prizes.table());
    EXPECT_TRUE(listMeetsWindowFoot(*prizes.table()));
}

TEST(PrizeListTest, TheTotalOfTheFirstPageEndsTheList) {
    auto reply = [](std::vector<std::string> ids, const std::string& count) {
        LotteryList list;
        list.count = count;
        for (auto& id : ids) {
            LotteryInfo info;
            info.lotteryId = id;
            list.lotteryList.push_back(info);
        }
        return list;
    };
    PrizeList prizes;
    EXPECT_FALSE(prizes.nextCursor()) << "nothing to go on from";
    auto first = prizes.ask("");
    ASSERT_TRUE(prizes.apply(first, reply({"7", "8"}, "3")));
    EXPECT_EQ(prizes.total(), 3);
    EXPECT_EQ(prizes.nextCursor(), "8");
    // A next page's total counts for nothing.
    ASSERT_TRUE(prizes.apply(prizes.ask("8"), reply({"9"}, "40")));
    EXPECT_EQ(prizes.total(), 3);
    EXPECT_EQ(prizes.rows().size(), 3u);
    EXPECT_FALSE(prizes.nextCursor()) << "at the total";
    // A page asked after a row no longer last, or before a refresh, changes nothing.
    EXPECT_FALSE(prizes.apply(prizes.ask("8"), reply({"9"}, "40")));
    auto stale = prizes.ask("9");
    auto fresh = prizes.ask("");
    EXPECT_FALSE(prizes.apply(stale, reply({"10"}, "40")));
    // A first page replaces the rows and its total; a last row without an id ends the list.
    ASSERT_TRUE(prizes.apply(fresh, reply({"1", ""}, "5")));
    EXPECT_EQ(prizes.rows().size(), 2u);
    EXPECT_EQ(prizes.total(), 5);
    EXPECT_FALSE(prizes.nextCursor());
    ASSERT_TRUE(prizes.apply(prizes.ask(""), reply({}, "0")));
    EXPECT_TRUE(prizes.isEmpty());
}

} // namespace
} // namespace veltrox::test

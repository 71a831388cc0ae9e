#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/ListFoot.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Shop/Prize/LotteryCell.h"
#include "Shop/Prize/LotteryListController.h"
#include "Shop/Prize/PirzeDetailController.h"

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
            return !list->myTableView->refreshHeader()->isRefreshing() &&
                   !list->myTableView->refreshFooter()->isRefreshing();
        }));
        app.window->layoutIfNeeded();
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& info : list->prizeList)
            out.push_back(info.lotteryId);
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
    EXPECT_EQ(list->prizeCount, 3);
    auto cell = std::dynamic_pointer_cast<LotteryCell>(
        list->tableView_cellForRowAtIndexPath(*list->myTableView, {0, 1}));
    EXPECT_EQ(cell->lotteryTitle->text(), "乘车抽奖8");
    EXPECT_EQ(cell->personCount->text(), "12人参与");

    // A next page counts for nothing towards the total, even when it reports another one.
    app.peer.script(kList, peer::Script::body(page({"9"}, "40")));
    list->myTableView->refreshFooter()->beginRefreshing();
    prizes.idle();
    EXPECT_EQ(prizes.lastStart(), (json{{"start", "8"}}));
    EXPECT_EQ(prizes.ids(), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(list->prizeCount, 3);

    // At the total the footer only says so.
    list->myTableView->refreshFooter()->beginRefreshing();
    app.settle();
    EXPECT_FALSE(list->myTableView->refreshFooter()->isRefreshing());
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(app.requestCount(kList), 2u);
}

TEST_F(PrizeLotteryTest, ANullTotalOrAnEmptyFirstPageEndsTheList) {
    app.peer.script(kList, peer::Script::body(page({"7"}, nullptr)));
    prizes.open();
    EXPECT_EQ(list->prizeCount, 0);
    list->myTableView->refreshFooter()->beginRefreshing();
    app.settle();
    EXPECT_TRUE(app.shows("亲，您已看完全部内容哦"));
    EXPECT_EQ(app.requestCount(kList), 1u);
    EXPECT_FALSE(list->myTableView->isHidden());
    EXPECT_TRUE(list->tips->isHidden());

    app.peer.script(kList, peer::Script::body(page({}, "0")));
    list->myTableView->refreshHeader()->beginRefreshing();
    prizes.idle();
    EXPECT_TRUE(list->myTableView->isHidden());
    EXPECT_FALSE(list->tips->isHidden());
}

TEST_F(PrizeLotteryTest, OverlappingLoadsKeepTheirOwnKind) {
    app.peer.script(kList, peer::Script::body(page({"1", "2"}, "4")));
    prizes.open();
    // A pull, and a page load started before its answer came: the first page replaces the list,
    // the next page follows it.
    app.peer.hold(kList);
    list->myTableView->refreshHeader()->beginRefreshing();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    list->myTableView->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 2; }));
    app.peer.script(kList, peer::Script::body(page({"1", "2"}, "4")));
    app.peer.script(kList, peer::Script::body(page({"3", "4"}, "4")));
    ASSERT_TRUE(app.peer.releaseOne(kList));
    ASSERT_TRUE(app.waitForRequests(kList, 2));
    // The pull's answer is applied before the page's is sent: two answers on the way at once may
    // reach the app in either order.
    ASSERT_TRUE(app.waitFor([&] { return !list->myTableView->refreshHeader()->isRefreshing(); }));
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
    list->myTableView->refreshFooter()->beginRefreshing();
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
        ASSERT_TRUE(pressRow(*list->myTableView, {0, 1}));
        app.settle();
        detail = std::dynamic_pointer_cast<PirzeDetailController>(app.nav->topViewController());
        ASSERT_TRUE(detail);
    }
    void loaded() {
        ASSERT_TRUE(app.waitForRequests(kDetail, 1));
        ASSERT_TRUE(app.waitFor([&] { return !detail->prizeName->text().empty(); }));
        app.settle();
    }

    PrizeListRig prizes;
    AppUnderTest& app = prizes.app;
    std::shared_ptr<LotteryListController>& list = prizes.list;
    std::shared_ptr<PirzeDetailController> detail;
};

TEST_F(PrizeDetailTest, TheRuleBlockGrowsWithTheRule) {
    std::string rule;
    for (int i = 0; i < 12; ++i)
        rule += "每日连接免费Wi-Fi即可获得一次抽奖机会，奖品于开奖后七个工作日内寄出。";
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}, {"rule", rule}});
    loaded();
    EXPECT_EQ(app.peer.requests(kDetail).at(0).body, (json{{"id", "P8"}, {"type", "2"}}));
    EXPECT_EQ(detail->prizeClass->text(), "二等奖");
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);

    auto ruleFrame = detail->rule->frame();
    EXPECT_GT(ruleFrame.height(), 200);
    EXPECT_EQ(ruleFrame.width(), platform::Screen::main().bounds().width() - 16) << "wrapped, not one line";
    EXPECT_EQ(detail->bottomLine->frame().y(), ruleFrame.maxY() + 26);
    EXPECT_EQ(detail->ruleView->frame().height(), detail->bottomLine->frame().maxY());
    EXPECT_EQ(detail->myScrollView->contentSize().height, detail->ruleView->frame().maxY());
}

TEST_F(PrizeDetailTest, ANullRuleLaysOutAnEmptyText) {
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}, {"rule", nullptr}});
    loaded();
    EXPECT_EQ(detail->rule->frame().height(), 0);
    EXPECT_EQ(detail->bottomLine->frame().y(), detail->rule->frame().y() + 26);
}

TEST_F(PrizeDetailTest, AReplyWithoutARuleLeavesTheRuleLabelAsItIs) {
    openDetail({{"title", "乘车抽奖8"}, {"prizeClass", "二等奖"}, {"prize", "蓝牙耳机"}});
    const auto before = detail->rule->frame();
    ASSERT_GT(before.height(), 0);
    loaded();
    EXPECT_TRUE(app.shows("蓝牙耳机"));
    EXPECT_EQ(detail->rule->frame(), before);
    EXPECT_EQ(detail->bottomLine->frame().y(), before.maxY() + 26);
    EXPECT_EQ(detail->ruleView->frame().height(), detail->bottomLine->frame().maxY());
    EXPECT_EQ(detail->myScrollView->contentSize().height, detail->ruleView->frame().maxY());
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
    late->doBack();
    app.settle();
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
    EXPECT_TRUE(listMeetsWindowFoot(*list->myTableView));
}

} // namespace
} // namespace veltrox::test

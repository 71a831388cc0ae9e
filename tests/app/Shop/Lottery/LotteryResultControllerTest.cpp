#include "tests/app/Shop/Lottery/LotteryFixture.h"

#include "Common/Views/ScreenKit.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/Lottery/LotteryResultController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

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
        size_t asked = app.peer.requests(kResult).size();
        showPage();
        ASSERT_TRUE(
            lottery.waitForReply(kResult, asked + 1, [&] { return page->luckDrawResult.has_value(); }));
    }
    void showPage() {
        page = platform::Storyboard::named("Main")->instantiate<LotteryResultController>(
            "lotteryResultController");
        ASSERT_TRUE(page);
        page->order_sn = "201612130700003";
        app.showPushed(page);
    }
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
    std::shared_ptr<platform::Label> itemLabel(int item) const {
        auto cell = page->collectionView->cellForItemAtIndexPath({0, item});
        if (!cell || cell->contentView()->subviews().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::Label>(cell->contentView()->subviews().front());
    }

    std::shared_ptr<LotteryResultController> page;
};

TEST_F(LotteryResultTest, NotDrawnShowsTheNoticeInsteadOfTheDraw) {
    show(result("1", 0));
    EXPECT_EQ(page->title(), "抽奖结果");
    EXPECT_EQ(app.peer.requests(kResult).back().body, (json{{"order_sn", "201612130700003"}}));
    EXPECT_EQ(page->goodsNameLbl->text(), "【抽奖】蓝牙耳机");
    EXPECT_EQ(page->luckNumLbl->text(), "100086");
    EXPECT_FALSE(page->notOpenView->isHidden());
    EXPECT_TRUE(app.shows(LotteryResultController::notDrawnNotice));
    EXPECT_TRUE(page->goodsInfoView->isHidden());
    EXPECT_TRUE(page->collectionView->isHidden());
    EXPECT_EQ(page->remarkLbl->text(), "以系统随机抽取为准");
    app.settle();
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
}

TEST_F(LotteryResultTest, TheWinnersGridHasATitleRowAndARowPerWinner) {
    double column = (platform::Screen::main().bounds().width() - 16) / 3;
    for (size_t winners : {size_t(0), size_t(3)}) {
        SCOPED_TRACE(winners);
        if (page) app.pop();
        show(result("2", winners));
        EXPECT_TRUE(page->notOpenView->isHidden());
        EXPECT_FALSE(page->collectionView->isHidden());
        EXPECT_EQ(page->collectionView->numberOfItemsInSection(0), int(3 * (winners + 1)));
        EXPECT_EQ(page->collectionViewH->constant(), winners == 0 ? 88 : 220);
        EXPECT_DOUBLE_EQ(page->collectionView->frameForItemAtIndexPath({0, 2}).maxX(), 3 * column);
        EXPECT_EQ(page->collectionView->frameForItemAtIndexPath({0, 3 * int(winners)}).origin.y,
                  44.0 * double(winners + 1));
        // Every item's text fills its item, also in items made when the winners arrived.
        for (int item = 0; item < 3 * int(winners + 1); ++item) {
            ASSERT_TRUE(itemLabel(item)) << item;
            EXPECT_EQ(itemLabel(item)->frame().size,
                      page->collectionView->frameForItemAtIndexPath({0, item}).size)
                << item;
        }
        EXPECT_EQ(itemLabel(1)->text(), "中奖号码");
        EXPECT_EQ(itemLabel(1)->textColor(), platform::Color::rgb(163, 114, 54));
        // Drawn once: another reload does not add ruling over the old one.
        size_t lines = page->gridLines().size();
        EXPECT_EQ(lines, 3 + winners + 1);
        page->updateAllViews();
        app.window->layoutIfNeeded();
        EXPECT_EQ(page->gridLines().size(), lines);
    }
    ASSERT_TRUE(itemLabel(4));
    EXPECT_EQ(itemLabel(3)->text(), "用户0");
    EXPECT_EQ(itemLabel(4)->text(), "90");
    EXPECT_EQ(itemLabel(4)->textColor(), ScreenKit::orange());
    EXPECT_EQ(itemLabel(11)->text(), "138****0002");
}

TEST_F(LotteryResultTest, TheHeaderCarriesTheDrawDayInTheDevicesZone) {
    // 16:00 UTC is the next day in Shanghai.
    show(result("2", 1));
    EXPECT_EQ(page->getOpenDate(), "2026年12月14日");
    EXPECT_TRUE(app.shows("2026年12月14日中奖用户"));
}

TEST_F(LotteryResultTest, EmptyInformationAndRemarkCollapseTheirSpace) {
    json bare = result("3", 0);
    bare["luck_info"] = "";
    bare.erase("luck_draw_remark");
    bare.erase("winning_people");
    show(bare);
    EXPECT_EQ(page->goodsInfoSpLine2H->constant(), 0);
    EXPECT_EQ(page->remarkTopH->constant(), 0);
    EXPECT_EQ(page->remarkBottomH->constant(), 0);
    EXPECT_EQ(page->collectionViewH->constant(), 88);
    EXPECT_GT(page->goodsInfoSpLineH->constant(), 0);
}

TEST_F(LotteryResultTest, TheGoodsOpenWithFlagTwo) {
    show(result("2", 0));
    page->lookGoodsDetail();
    app.settle();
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
    showPage();
    ASSERT_TRUE(app.waitForRequests(kResult, 1));
    ASSERT_TRUE(app.waitFor([&] { return labelsHolding("订单不存在") > 0; }));
    app.env.advance(1.0);
    EXPECT_EQ(labelsHolding("订单不存在"), 1u);
    EXPECT_FALSE(page->luckDrawResult);
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
    EXPECT_EQ(page->goodsNameLbl->text(), "");
    EXPECT_EQ(app.nav->topViewController(), page);
    // The screen says the load failed, never that the entry is still to be drawn, and shows no
    // empty winners' grid.
    EXPECT_TRUE(app.shows(LotteryResultController::failedNotice));
    EXPECT_FALSE(app.shows(LotteryResultController::notDrawnNotice));
    EXPECT_FALSE(platform::Inspector::isVisible(*page->collectionView));
}

} // namespace
} // namespace veltrox::test

#include "tests/apphelp/AppUnderTest.h"
#include "tests/support/ZoneGuard.h"

#include "Order/OrderDetailController.h"
#include "Shop/BuySuccessController.h"
#include "Shop/DravosineController.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/TicketView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

class BuySuccessTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    std::shared_ptr<BuySuccessController> make() {
        auto made =
            platform::Storyboard::named("Main")->instantiate<BuySuccessController>("buySuccessController");
        EXPECT_TRUE(made);
        made->order_sn = "2026121400031";
        made->titleString = "【秒杀】不锈钢保温杯 500ml";
        return made;
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

TEST_F(BuySuccessTest, TheVariantFollowsTimeOutThenLotteryThenPurchase) {
    auto timedOut = make();
    timedOut->message = "订单已超时，款项将原路退回";
    timedOut->luck_draw_number = "10086";
    app.showPushed(timedOut);
    EXPECT_EQ(timedOut->title(), "订单超时");
    EXPECT_EQ(timedOut->mainTitleLbl->text(), "订单超时");
    EXPECT_EQ(timedOut->tipImgView->image(), platform::Image::named("time_out"));
    EXPECT_FALSE(timedOut->messageLbl->isHidden());
    EXPECT_TRUE(timedOut->goodsView->isHidden());
    EXPECT_EQ(timedOut->ticketsViewH->constant(), 0);
    // The order button still follows the lottery number.
    timedOut->lookOrderDetail();
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "lotteryResultController");
    auto drawResult = std::dynamic_pointer_cast<LotteryResultController>(app.nav->topViewController());
    ASSERT_TRUE(drawResult);
    EXPECT_EQ(drawResult->order_sn, "2026121400031");

    auto lottery = make();
    lottery->luck_draw_number = "10086";
    lottery->open_time = "12月20日 20:00";
    app.showPushed(lottery);
    EXPECT_EQ(lottery->title(), "抽奖成功");
    EXPECT_FALSE(lottery->luckCodeLbl->isHidden());
    EXPECT_EQ(lottery->luckCodeLbl->text(), "10086");
    EXPECT_EQ(lottery->dateTipLbl->text(), "开奖日期：");
    EXPECT_EQ(lottery->outDateLbl->text(), "12月20日 20:00");
    EXPECT_EQ(lottery->lookOrderBtn->currentTitle(), "查看抽奖详情");
    lottery->goToList();
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "lotteryController");

    auto bought = make();
    app.showPushed(bought);
    EXPECT_EQ(bought->title(), "购买成功");
    EXPECT_TRUE(bought->dateTipLbl->isHidden());
    EXPECT_TRUE(bought->outDateLbl->isHidden());
    EXPECT_EQ(bought->titleTopConstraint->constant(), 35);
    bought->lookOrderDetail();
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
    auto detail = std::dynamic_pointer_cast<OrderDetailController>(app.nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->order_sn, "2026121400031");
}

TEST_F(BuySuccessTest, TicketCodesStackAtSeventyFivePointSteps) {
    auto page = make();
    page->ticketList = {"8812 3301 5520", "8812 3301 5521", "8812 3301 5522"};
    app.showPushed(page);
    ASSERT_EQ(page->ticketsView->subviews().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto ticket = std::dynamic_pointer_cast<TicketView>(page->ticketsView->subviews()[i]);
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->frame(), (platform::Rect{0, 75.0 * double(i), 375, 65}));
        EXPECT_EQ(ticket->ticketCodeLbl->text(), page->ticketList[i]);
    }
    EXPECT_EQ(page->btnToGoodsH->constant(), 245);
}

TEST_F(BuySuccessTest, WithFiveCodesTheButtonsCanBeScrolledToAndTapped) {
    auto page = make();
    page->ticketList = {"8812 3301 5520", "8812 3301 5521", "8812 3301 5522", "8812 3301 5523",
                        "8812 3301 5524"};
    app.showPushed(page);
    app.window->layoutIfNeeded();
    auto outside = [] {
        std::vector<std::string> lines;
        for (const auto& mark : platform::Inspector::marks())
            if (mark.kind == platform::Inspector::Mark::Kind::Outside) lines.push_back(mark.line());
        return lines;
    };
    EXPECT_EQ(outside(), std::vector<std::string>{});
    EXPECT_FALSE(platform::Inspector::findText("查看订单")) << "below the fold at first";

    // Scrolled to its end, the page shows both buttons whole, and they answer.
    auto scroll = page->myScrollView;
    platform::Inspector::drag(scroll, {0, scroll->contentSize().height - scroll->bounds().height()});
    app.settle();
    EXPECT_EQ(outside(), std::vector<std::string>{});
    auto order = platform::Inspector::findText("查看订单");
    auto list = platform::Inspector::findText("继续逛逛");
    ASSERT_TRUE(order);
    ASSERT_TRUE(list);
    EXPECT_TRUE(platform::Inspector::findText("8812 3301 5524"));
    for (const auto& button : {order, list}) {
        auto frame = button->convertRect_toView(button->bounds(), app.window.get());
        EXPECT_LE(frame.origin.y + frame.size.height, app.window->bounds().height()) << frame.origin.y;
    }
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    app.settle();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
}

TEST_F(BuySuccessTest, BackReturnsToTheFlashSaleScreenOrOpensOne) {
    app.peer.script("IF00171001",
                    peer::Script::body({{"haveNext", "0"}, {"list", nlohmann::json::array()}}).always());
    auto sale = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
    app.showPushed(sale);
    app.push(platform::ViewController::create()); // the goods page, the confirmation...
    auto page = make();
    app.push(page);
    page->goToList(); // a purchase's list button is the back button
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), sale);

    // Paid from elsewhere (an order detail): a new flash-sale screen goes on top.
    auto other = make();
    app.showPushed(other);
    auto root = app.nav->viewControllers().front();
    other->doBack();
    app.settle();
    // It stands over the root, in the place of the road that led to the paid page.
    EXPECT_EQ(app.nav->viewControllers().size(), 2u);
    EXPECT_EQ(app.nav->viewControllers().front(), root);
    EXPECT_TRUE(std::dynamic_pointer_cast<DravosineController>(app.nav->topViewController()));
}

// A lottery entry's road has no flash sale on it: back (the button or the swipe) opens one, and
// back from there leads home, never round to the entry's page again.
TEST_F(BuySuccessTest, BackFromALotteryEntryNeverComesRoundAgain) {
    app.peer.script("IF00171001",
                    peer::Script::body({{"haveNext", "0"}, {"list", nlohmann::json::array()}}).always());
    for (bool swipe : {false, true}) {
        auto page = make();
        page->luck_draw_number = "100086";
        page->open_time = "12月16日 20:00";
        app.showPushed(page);
        auto root = app.nav->viewControllers().front();
        ASSERT_TRUE(app.shows("抽奖成功")) << swipe;
        // The page answers the swipe itself, as its back button does (the gesture does not pop).
        if (swipe)
            (void)platform::Inspector::swipeBack();
        else
            ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
        app.settle();
        ASSERT_TRUE(std::dynamic_pointer_cast<DravosineController>(app.nav->topViewController())) << swipe;
        EXPECT_TRUE(app.shows("Dravosine")) << swipe;

        EXPECT_TRUE(platform::Inspector::swipeBack());
        app.settle();
        EXPECT_EQ(app.nav->topViewController(), root) << swipe;
        EXPECT_FALSE(app.shows("抽奖成功")) << swipe;
        EXPECT_FALSE(app.shows("Dravosine")) << swipe;
    }
}

TEST_F(BuySuccessTest, ASwipeBackGoesWhereTheBackButtonGoesNeverToThePaidOrder) {
    app.peer.script("IF00171001",
                    peer::Script::body({{"haveNext", "0"}, {"list", nlohmann::json::array()}}).always());
    auto sale = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
    app.showPushed(sale);
    auto payment = platform::ViewController::create(); // the paid order's payment page
    app.push(payment);
    auto page = make();
    app.push(page);
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), sale);

    // Also after a look at the order detail, which claimed the gesture while it showed.
    app.push(payment);
    auto again = make();
    app.push(again);
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    app.settle();
    ASSERT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.settle();
    ASSERT_EQ(app.nav->topViewController(), again);
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.settle();
    EXPECT_EQ(app.nav->topViewController(), sale);
}

} // namespace
} // namespace veltrox::test

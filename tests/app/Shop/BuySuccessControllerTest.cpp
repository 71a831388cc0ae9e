/*
 * Checks the page shown once an order is paid or has timed out: which look it takes, where its
 * buttons and back gestures lead, and whether long contents stay readable. One test asks
 * BuySuccessVariant directly; the others build the controller with make(), set its public fields,
 * push it and then read the screen through the Inspector. The fields are filled before the page is
 * pushed. After a tap or swipe the tests advance half a second before they look at the top of the
 * navigation stack. Tests that land on the flash-sale screen script its goods list first.
 */
#include "tests/apphelp/AppUnderTest.h"
#include "tests/support/ZoneGuard.h"

#include "Order/OrderDetailController.h"
#include "Shop/BuySuccessController.h"
#include "Shop/BuySuccessVariant.h"
#include "Shop/DravosineController.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/TicketView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {
namespace {

class BuySuccessTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Only the order number and the goods title are filled in. With message, lottery number and
    // tickets left alone the page is a plain purchase, so a test sets just the fields that make
    // its case differ.
    std::shared_ptr<BuySuccessController> make() {
        auto made =
            platform::Storyboard::named("Main")->instantiate<BuySuccessController>("buySuccessController");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that has to return one.
        EXPECT_TRUE(made);
        made->order_sn = "2026121400031";
        made->titleString = "【秒杀】不锈钢保温杯 500ml";
        return made;
    }

    // A view of the page by its id, or nullptr when it does not show.
    template <typename T = platform::View> static std::shared_ptr<T> shown(const std::string& id) {
        // The cast gives nullptr also when the id is on screen but belongs to a view of another
        // type, so a test that asks for an ImageView checks the type as well.
        return std::dynamic_pointer_cast<T>(platform::Inspector::findId(id));
    }
    // The page's control titled `title`.
    static std::shared_ptr<platform::View> control(const std::string& title) {
        return platform::Inspector::tapTarget(title);
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

// The four rows are every combination of an empty or filled message with an empty or filled
// lottery number. A message alone decides for the time-out look; the number counts for the look
// only when there is no message, but it decides the scenes in every case.
TEST(BuySuccessVariantTest, TheVariantAndTheButtonsFollowTheInputs) {
    using Kind = BuySuccessVariant::Kind;
    struct Case {
        const char* message;
        const char* luckDrawNumber;
        Kind kind;
        const char* title;
        const char* icon;
        const char* orderButton;
        const char* orderScene;
        bool listOpensLottery;
    };
    const Case cases[] = {
        {"", "", Kind::Purchase, "购买成功", "buy_success", "查看订单", "orderDetailController", false},
        {"", "10086", Kind::LotteryEntry, "抽奖成功", "buy_success", "查看抽奖详情",
         "lotteryResultController", true},
        {"订单已超时", "", Kind::TimedOut, "订单超时", "time_out", "查看订单", "orderDetailController",
         false},
        // A timed-out lottery order: the time-out page, whose buttons still follow the lottery number.
        {"订单已超时", "10086", Kind::TimedOut, "订单超时", "time_out", "查看订单", "lotteryResultController",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "/" + c.luckDrawNumber);
        // Both arguments are texts, so a swapped pair would still compile. The second row would
        // then come out as TimedOut and the third as LotteryEntry.
        BuySuccessVariant variant(c.message, c.luckDrawNumber);
        EXPECT_EQ(variant.kind(), c.kind);
        EXPECT_EQ(variant.title(), c.title);
        EXPECT_EQ(variant.iconName(), c.icon);
        EXPECT_EQ(variant.orderButtonTitle(), c.orderButton);
        EXPECT_EQ(variant.orderScene(), c.orderScene);
        EXPECT_EQ(variant.listOpensLottery(), c.listOpensLottery);
    }
}

TEST_F(BuySuccessTest, TheVariantFollowsTimeOutThenLotteryThenPurchase) {
    // Message and lottery number are both set, so this page shows which of them wins: the heading
    // and icon follow the message, the order button's target the number.
    auto timedOut = make();
    timedOut->message = "订单已超时，款项将原路退回";
    timedOut->luck_draw_number = "10086";
    app.showPushed(timedOut);
    EXPECT_EQ(timedOut->title(), "订单超时");
    EXPECT_EQ(platform::Inspector::findAllText("订单超时").size(), 2u) << "the bar and the heading";
    auto icon = shown<platform::ImageView>("buySuccessIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image(), platform::Image::named("time_out"));
    EXPECT_TRUE(shown("buySuccessMessage"));
    EXPECT_FALSE(shown("buySuccessGoods"));
    EXPECT_FALSE(platform::Inspector::findText("【秒杀】不锈钢保温杯"));
    EXPECT_TRUE(platform::Inspector::findAll<TicketView>().empty());
    // The order button still follows the lottery number.
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    // Gives the transition time to run, so that the top controller read next is the one the tap
    // opened.
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "lotteryResultController");
    auto drawResult = std::dynamic_pointer_cast<LotteryResultController>(app.nav->topViewController());
    ASSERT_TRUE(drawResult);
    // The order number has to travel with the push; the scene identifier alone would not show that
    // the right order was opened.
    EXPECT_EQ(drawResult->order_sn, "2026121400031");

    auto lottery = make();
    lottery->luck_draw_number = "10086";
    lottery->open_time = "12月20日 20:00";
    app.showPushed(lottery);
    EXPECT_EQ(lottery->title(), "抽奖成功");
    EXPECT_TRUE(platform::Inspector::findText("抽奖号码："));
    EXPECT_TRUE(platform::Inspector::findText("10086"));
    EXPECT_TRUE(platform::Inspector::findText("开奖日期："));
    EXPECT_TRUE(platform::Inspector::findText("12月20日 20:00"));
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Button>(control("查看抽奖详情")));
    // The lottery entry renames the order button and does not add a second one, so the plain title
    // must be gone.
    EXPECT_FALSE(control("查看订单"));
    ASSERT_TRUE(platform::Inspector::tapText("继续逛逛"));
    app.advanceHalfSecond();
    // For a lottery entry the list button opens the lottery list, whereas for a purchase it acts
    // as the back button.
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "lotteryController");

    auto bought = make();
    app.showPushed(bought);
    EXPECT_EQ(bought->title(), "购买成功");
    EXPECT_FALSE(platform::Inspector::findText("开奖日期："));
    EXPECT_FALSE(platform::Inspector::findText("抽奖号码："));
    // Without the date's line the goods box moves up: 35 points below where the lines start (126),
    // not 60.
    auto goods = shown("buySuccessGoods");
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->frame().origin.y, 126 + 35);
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
    auto detail = std::dynamic_pointer_cast<OrderDetailController>(app.nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->order_sn, "2026121400031");
}

TEST_F(BuySuccessTest, TicketCodesStackAtSeventyFivePointSteps) {
    auto page = make();
    page->ticketList = {"8812 3301 5520", "8812 3301 5521", "8812 3301 5522"};
    app.showPushed(page);
    auto tickets = shown("buySuccessTickets");
    ASSERT_TRUE(tickets);
    ASSERT_EQ(platform::Inspector::findAll<TicketView>().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto code = platform::Inspector::findText(page->ticketList[i]);
        ASSERT_TRUE(code) << i;
        // The code found is a text somewhere inside its ticket, so the loop climbs the superviews
        // until it meets the TicketView, or ends with nullptr if there is none.
        auto ticket = code->superview();
        while (ticket && !std::dynamic_pointer_cast<TicketView>(ticket))
            ticket = ticket->superview();
        ASSERT_TRUE(ticket) << i;
        EXPECT_EQ(ticket->superview(), tickets);
        // The frame is relative to the tickets box, so the three codes start at 0, 75 and 150. At
        // a height of 65 that leaves a gap of 10 before the next one.
        EXPECT_EQ(ticket->frame(), (platform::Rect{0, 75.0 * double(i), 375, 65}));
    }
    // The buttons stand 3 x 75 + 20 points below the goods box.
    auto goods = shown("buySuccessGoods");
    auto order = control("查看订单");
    ASSERT_TRUE(goods && order);
    // The last ticket counts with its full step, gap included: 3 x 75 = 225, plus 20 makes 245.
    // The subtraction gives a distance only while the button and the goods box lie in the same
    // parent.
    EXPECT_EQ(order->frame().origin.y - goods->frame().maxY(), 245);
}

TEST_F(BuySuccessTest, WithFiveCodesTheButtonsCanBeScrolledToAndTapped) {
    auto page = make();
    page->ticketList = {"8812 3301 5520", "8812 3301 5521", "8812 3301 5522", "8812 3301 5523",
                        "8812 3301 5524"};
    app.showPushed(page);
    app.window->layoutIfNeeded();
    // Collects the Inspector's marks for views lying outside, as text. Comparing the list with an
    // empty one, instead of asking whether it is empty, makes a failure print the offending views.
    auto outside = [] {
        std::vector<std::string> lines;
        for (const auto& mark : platform::Inspector::marks())
            if (mark.kind == platform::Inspector::Mark::Kind::Outside) lines.push_back(mark.line());
        return lines;
    };
    EXPECT_EQ(outside(), std::vector<std::string>{});
    EXPECT_FALSE(platform::Inspector::findText("查看订单")) << "below the fold at first";

    // Scrolled to its end, the page shows both buttons whole, and they answer.
    auto scroll = shown<platform::ScrollView>("buySuccessScroll");
    ASSERT_TRUE(scroll);
    // Content height minus visible height is the farthest the page can scroll: content of 900 in a
    // view of 600, for example, needs a drag of 300.
    platform::Inspector::drag(scroll, {0, scroll->contentSize().height - scroll->bounds().height()});
    app.advanceHalfSecond();
    EXPECT_EQ(outside(), std::vector<std::string>{});
    auto order = platform::Inspector::findText("查看订单");
    auto list = platform::Inspector::findText("继续逛逛");
    ASSERT_TRUE(order);
    ASSERT_TRUE(list);
    EXPECT_TRUE(platform::Inspector::findText("8812 3301 5524"));
    for (const auto& button : {order, list}) {
        // A button's own frame is relative to its parent inside the scrolled content, so it is
        // converted to window coordinates before its lower edge is held against the window's
        // height.
        auto frame = button->convertRect_toView(button->bounds(), app.window.get());
        EXPECT_LE(frame.origin.y + frame.size.height, app.window->bounds().height()) << frame.origin.y;
    }
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
}

// Back has two outcomes: a flash-sale screen already on the stack is returned to, past the pages
// in between, and without one a new screen is opened.
TEST_F(BuySuccessTest, BackReturnsToTheFlashSaleScreenOrOpensOne) {
    // The flash-sale screen asks for its goods list, so the reply has to be in place before it
    // shows; always() keeps the same empty list for each further load.
    app.peer.script("IF00171001",
                    peer::Script::body({{"haveNext", "0"}, {"list", nlohmann::json::array()}}).always());
    auto sale = platform::Storyboard::named("Main")->instantiate<DravosineController>("dravosineController");
    app.showPushed(sale);
    app.push(platform::ViewController::create()); // the goods page, the confirmation...
    auto page = make();
    app.push(page);
    ASSERT_TRUE(platform::Inspector::tapText("继续逛逛")); // a purchase's list button is the back button
    app.advanceHalfSecond();
    // Compares the controller itself, so a second flash-sale screen pushed on top would fail even
    // though it looks the same.
    EXPECT_EQ(app.nav->topViewController(), sale);

    // Paid from elsewhere (an order detail): a new flash-sale screen goes on top.
    auto other = make();
    app.showPushed(other);
    auto root = app.nav->viewControllers().front();
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();
    // It stands over the root, in the place of the road that led to the paid page.
    EXPECT_EQ(app.nav->viewControllers().size(), 2u);
    EXPECT_EQ(app.nav->viewControllers().front(), root);
    EXPECT_TRUE(std::dynamic_pointer_cast<DravosineController>(app.nav->topViewController()));
}

// An entry of many lottery numbers shows them all; the goods box comes below the last line.
TEST_F(BuySuccessTest, ManyLotteryNumbersShowWholeAboveTheGoods) {
    // Joins 100086 to 100115 with commas: 30 numbers of six digits and 29 commas make 209
    // characters, far more than one line holds.
    std::string numbers;
    for (int i = 0; i < 30; ++i)
        numbers += (i ? "," : "") + std::to_string(100086 + i);
    auto page = make();
    page->luck_draw_number = numbers;
    page->open_time = "12月20日 20:00";
    app.showPushed(page);
    auto codes = platform::Inspector::findText(numbers);
    auto goods = shown("buySuccessGoods");
    ASSERT_TRUE(codes && goods);
    // A mark of any kind on this label fails the test, and its line is printed to tell what the
    // Inspector found.
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.view, codes) << mark.line();
    EXPECT_LE(codes->frame().maxY(), goods->frame().y());
}

// A long goods title takes the lines it needs and the goods box grows with it: the ticket codes
// and the buttons come below it, for a purchase and for a lottery entry alike.
TEST_F(BuySuccessTest, ALongGoodsTitleShowsWholeAndTheBoxGrowsWithIt) {
    const std::string title = "【抢购】【年末特惠】大容量双开门风冷无霜电冰箱 一级能效 变频静音 家用节能 "
                              "送货上门 含安装 以旧换新 颜色:星空银 容量:五百零八升";
    // The two kinds surround the goods box differently: a lottery entry has its number and date
    // lines above it, a purchase its ticket codes below, so growth has to be checked in both.
    for (bool lottery : {false, true}) {
        SCOPED_TRACE(lottery ? "lottery entry" : "purchase");
        auto page = make();
        page->titleString = title;
        if (lottery) {
            page->luck_draw_number = "100086";
            page->open_time = "12月20日 20:00";
        } else {
            page->ticketList = {"8801 2345 6789", "8801 2345 6790"};
        }
        app.showPushed(page);
        auto label = platform::Inspector::findText(title);
        auto goods = shown("buySuccessGoods");
        auto button = control(lottery ? "查看抽奖详情" : "查看订单");
        ASSERT_TRUE(label && goods && button);
        for (const auto& mark : platform::Inspector::marks())
            EXPECT_NE(mark.view, label) << mark.line();
        // The label's frame is relative to the goods box, hence the comparison with the box's
        // bounds and not with its frame.
        EXPECT_LE(label->frame().maxY(), goods->bounds().height());
        // Holds the lowest edge reached so far. It starts at the bottom of the goods box and moves
        // to the bottom of the ticket codes for a purchase, so the button is measured against
        // whatever stands directly above it.
        double below = goods->frame().maxY();
        if (!lottery) {
            auto tickets = shown("buySuccessTickets");
            ASSERT_TRUE(tickets);
            EXPECT_GE(tickets->frame().y(), below);
            below = tickets->frame().maxY();
        }
        EXPECT_GE(button->frame().y(), below);
        // Takes this page off again, so that the second pass does not start on top of the first
        // one's page.
        app.pop();
    }
}

// A lottery entry's road has no flash sale on it: back (the button or the swipe) opens one, and
// back from there leads home, never round to the entry's page again.
TEST_F(BuySuccessTest, BackFromALotteryEntryNeverComesRoundAgain) {
    app.peer.script("IF00171001",
                    peer::Script::body({{"haveNext", "0"}, {"list", nlohmann::json::array()}}).always());
    // The same road is walked twice, first with the back button and then with the swipe, and both
    // must end in the same place.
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
        app.advanceHalfSecond();
        ASSERT_TRUE(std::dynamic_pointer_cast<DravosineController>(app.nav->topViewController())) << swipe;
        EXPECT_TRUE(app.shows("Dravosine")) << swipe;

        // On the flash-sale screen the swipe is an ordinary one and does pop. What it uncovers
        // must be the root, which holds only if the entry's page was removed from the stack when
        // the sale opened.
        EXPECT_TRUE(platform::Inspector::swipeBack());
        app.advanceHalfSecond();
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
    // Stands between the sale and the paid page, so a back that merely popped one page would land
    // here and fail the comparison with the sale.
    auto payment = platform::ViewController::create(); // the paid order's payment page
    app.push(payment);
    auto page = make();
    app.push(page);
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), sale);

    // Also after a look at the order detail, which claimed the gesture while it showed.
    app.push(payment);
    // The payment page can go on the stack a second time because the swipe took it off together
    // with the first paid page; only the paid page is made anew.
    auto again = make();
    app.push(again);
    ASSERT_TRUE(platform::Inspector::tapText("查看订单"));
    app.advanceHalfSecond();
    ASSERT_EQ(app.nav->topViewController()->sceneIdentifier(), "orderDetailController");
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.advanceHalfSecond();
    // The first swipe leaves the order detail by a single step, back to the very page it was
    // opened from.
    ASSERT_EQ(app.nav->topViewController(), again);
    // The second swipe has to be answered by the paid page again. If it did not take the gesture
    // back on reappearing, the swipe would pop to the payment page instead of reaching the sale.
    EXPECT_TRUE(platform::Inspector::swipeBack());
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), sale);
}

} // namespace
} // namespace veltrox::test

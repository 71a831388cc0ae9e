/*
 * Drives the order confirmation page through the running app. A test opens an order with rig.open,
 * which puts the page in rig.page, then taps and reads its table by accessibility id, scripts the
 * peer's answers and checks the request sent and the page that follows. IF00171009 fetches the
 * receivers and IF00171018 places the order; an answer a test depends on has to be scripted before
 * the step that sends its request. The last two tests need no app: they check the goods row's
 * texts and the phone check directly.
 */
#include "tests/app/Order/OrderRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ScreenPixels.h"

#include "Order/Address/ReceiverListController.h"
#include "Order/ChangeOrderMobilController.h"
#include "Order/ChooseDeliveryController.h"
#include "Order/OrderCommentCell.h"
#include "Order/OrderGoodsCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/PayOrderController.h"
#include "Order/PaymentCells.h"
#include "Shop/BuySuccessController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace veltrox::test {
namespace {

using nlohmann::json;

// Wraps a receiver list as the body of an IF00171009 answer. An empty array stands for an account
// without receivers, which takes the place of the peer's usual answer with its default receiver.
json receivers(const json& list) {
    return {{"haveNext", "0"}, {"list", list}};
}

// Name and address are the same for every receiver made here, so tests tell them apart by id and
// mobile. A default flag of "1" marks the default receiver.
json receiver(const std::string& id, const std::string& mobile, const std::string& isDefault) {
    return {{"receiver_id", id},
            {"ship_name", "李明"},
            {"address", "建国路88号"},
            {"mobile", mobile},
            {"is_default", isDefault}};
}

// The page is one table with row 0 of a section per topic: 1 price and count, 2 delivery, 3
// receiver or contact phone, 4 memo, 5 submit. The helpers take these section numbers, so a change
// in the page's order of sections has to be followed here.
class ConfirmOrderTest : public testing::Test {
protected:
    // The page itself is not opened here, because its receivers are fetched on opening and many
    // tests first script that answer or alter the order.
    void SetUp() override { rig.app.start(); }

    // The page's list and the delivery chooser's, as the screen shows them.
    static std::shared_ptr<platform::TableView> table(const char* id = "confirmOrderTable") {
        // Gives nullptr both when nothing on screen has the id and when the view found is no
        // table, so callers check the result before using it.
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId(id));
    }
    // A failed ASSERT in a helper leaves the helper but not the test, which runs on with the
    // failure recorded. Tests therefore check the page they expect next for themselves.
    void tapRow(int section) {
        ASSERT_TRUE(table());
        ASSERT_TRUE(pressRow(*table(), {section, 0}));
    }
    // The cell the page shows for `section`, scrolled into view.
    static std::shared_ptr<platform::TableViewCell> row(int section) {
        auto list = table();
        if (!list) return nullptr;
        // The scroll is not animated and the layout is forced, so the row's cell can be asked for
        // right away without advancing the clock.
        list->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::None, false);
        list->layoutIfNeeded();
        return list->cellForRowAtIndexPath({section, 0});
    }
    // Gives nullptr when the section shows a cell of another class, which lets a test tell which
    // kind of row the page chose.
    template <typename Cell> static std::shared_ptr<Cell> rowOf(int section) {
        return std::dynamic_pointer_cast<Cell>(row(section));
    }
    // A missing row reads "?" because the empty string is a real value here: the page shows it
    // when the order has no delivery option.
    static std::string deliveryShown() { return row(2) ? textOf(*row(2), "rowValue") : "?"; }
    // False also covers a missing row, so the tests pair it with a check of deliveryShown, which
    // would then read "?".
    static bool deliveryHasArrow() { return row(2) && idIn(*row(2), "rowArrow"); }
    // What the row of `section` shows under accessibility id `id`; nullptr while it does not show.
    template <typename View = platform::View>
    static std::shared_ptr<View> shownIn(int section, const char* id) {
        auto shown = row(section);
        return shown ? std::dynamic_pointer_cast<View>(idIn(*shown, id)) : nullptr;
    }
    // The price-and-count row: a figure it shows ("orderPrice", "orderCount", "orderTotal"), and
    // whether a count button ("addBtn", "reduceBtn") takes taps.
    static std::string figure(const char* id) {
        // A missing label yields a text such as "<no orderTotal>", so a failed comparison names
        // the figure that was not found instead of crashing on a null label.
        auto label = shownIn<platform::Label>(1, id);
        return label ? label->text() : std::string("<no ") + id + ">";
    }
    // A missing button returns false and also records a failure. Without that, an
    // EXPECT_FALSE(enabled(...)) would pass for a button that is not there.
    static bool enabled(const char* id) {
        auto button = shownIn<platform::Button>(1, id);
        EXPECT_TRUE(button) << id;
        return button && button->isEnabled();
    }
    static void plus() { ASSERT_TRUE(platform::Inspector::tap(shownIn(1, "addBtn"))); }
    static void minus() { ASSERT_TRUE(platform::Inspector::tap(shownIn(1, "reduceBtn"))); }
    // Writes `text` into the memo row and closes the keyboard.
    static void memo(const std::string& text) {
        auto box = shownIn(4, "memo");
        ASSERT_TRUE(box);
        ASSERT_TRUE(platform::Inspector::paste(box, text));
        (void)box->resignFirstResponder();
    }
    // Taps the submit button at the foot of the page.
    static void tapSubmit() {
        // Asking for row 5 scrolls it into view first; the id lookup after it searches the screen,
        // not a given cell.
        ASSERT_TRUE(row(5));
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("submitBtn")));
    }
    // Submits and waits for the order request (`expectSent`), or for the loop to come to rest with
    // no request sent (one sent would have been answered by then).
    void submit(bool expectSent = true) {
        // Counted before the tap, so that orders placed earlier in the same test do not satisfy
        // the wait: after one order, the next call waits for the second request.
        size_t before = rig.app.requestCount("IF00171018");
        tapSubmit();
        if (expectSent) {
            // This waits for the request, not for what its answer brings. Tests that check the
            // next page or a refusal wait for that separately.
            ASSERT_TRUE(rig.app.waitForRequests("IF00171018", before + 1));
        } else {
            EXPECT_TRUE(rig.app.env.runUntilIdle());
            EXPECT_EQ(rig.app.requestCount("IF00171018"), before);
        }
    }

    // GoogleTest builds a new fixture object for each test, so app, peer and request counts do not
    // carry over through this member.
    OrderRig rig;
};

// At 50 a piece, one item costs 50.00 and gets the paid delivery; two make 100.00, which reaches
// the threshold of 99, and get the free one. The count moves between 1 and the fixture's limit of
// 3, and the button that would leave this range is disabled.
TEST_F(ConfirmOrderTest, CountButtonsMoveTheTotalAcrossTheFreeDeliveryThreshold) {
    rig.open(OrderRig::physicalOrder());
    // Kept so that the cell found after reloadData can be compared with it as the same object.
    auto info = row(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(figure("orderPrice"), "50.00");
    EXPECT_EQ(figure("orderTotal"), "50.00");
    EXPECT_TRUE(enabled("addBtn"));
    EXPECT_FALSE(enabled("reduceBtn"));
    EXPECT_EQ(deliveryShown(), "配送2");
    EXPECT_FALSE(deliveryHasArrow());

    plus();
    EXPECT_EQ(figure("orderCount"), "2");
    EXPECT_EQ(figure("orderTotal"), "100.00");
    EXPECT_EQ(deliveryShown(), "配送1");
    EXPECT_TRUE(enabled("reduceBtn"));
    // Checked at count 2 as well, so that the notice found after the next tap is known to come
    // from reaching 3.
    EXPECT_FALSE(rig.app.shows("已达到最大限购数量"));
    plus();
    EXPECT_EQ(figure("orderCount"), "3");
    EXPECT_FALSE(enabled("addBtn"));
    EXPECT_TRUE(rig.app.shows("已达到最大限购数量"));
    minus();
    EXPECT_EQ(figure("orderCount"), "2");
    EXPECT_TRUE(enabled("addBtn"));
    minus();
    EXPECT_EQ(figure("orderCount"), "1");
    EXPECT_FALSE(enabled("reduceBtn"));
    EXPECT_TRUE(enabled("addBtn"));
    EXPECT_EQ(deliveryShown(), "配送2");
    // The count in the page's order has to follow the label back down, since the labels alone
    // would not show what is going to be sent.
    EXPECT_EQ(rig.page->confrimOrder->count, 1);

    // The count row is made once: a reload keeps it.
    plus();
    table()->reloadData();
    EXPECT_EQ(row(1), info);
    EXPECT_EQ(figure("orderCount"), "2");

    // The default receiver of the fixture is taken and sent with everything else.
    rig.app.peer.script("IF00171018", peer::Script::body({{"order_sn", "201612140900001"}}));
    submit();
    // The whole object is compared, so a field that is added, missing or of another type fails the
    // test. Count and delivery number travel as strings.
    EXPECT_EQ(rig.lastOrder(), (json{{"goods_id", "6101"},
                                     {"ptId", "801"},
                                     {"specification", {{"颜色", "银色"}}},
                                     {"receiver_id", "R201"},
                                     {"phone_num", "13800138000"},
                                     {"memo", ""},
                                     {"count", "2"},
                                     {"delivery_number", "1"},
                                     {"type", "1"}}));
    // Null until the payment page is on top, which makes it usable as a wait condition; submit
    // returns before the answer has moved the page on.
    auto payment = [&] {
        return std::dynamic_pointer_cast<PayOrderController>(rig.app.nav->topViewController());
    };
    ASSERT_TRUE(rig.app.waitFor([&] { return payment() != nullptr; }));
    EXPECT_EQ(payment()->orderDict["order_sn"], "201612140900001");
    EXPECT_EQ(payment()->titleStr, "【秒杀】不锈钢保温杯");
    // The payment page gets the price of one piece, 50, and the count of 2 separately, not the
    // total of 100.
    EXPECT_EQ(payment()->price, "50");
    EXPECT_EQ(payment()->count, 2);
    EXPECT_EQ(payment()->carriage, "0"); // free delivery from 99 on
    EXPECT_EQ(payment()->type, "1");
}

// With a limit of 1 the count is at both ends of its range at once. Zero and negative limits act
// the same way: they do not mean "no limit", and they do not push the count below 1.
TEST_F(ConfirmOrderTest, APurchaseLimitBelowTwoNeverEnablesPlus) {
    for (int64_t limit : {1, 0, -1}) {
        SCOPED_TRACE(limit);
        auto order = OrderRig::physicalOrder();
        order.limit_count = limit;
        rig.open(order);
        EXPECT_FALSE(enabled("addBtn"));
        EXPECT_FALSE(enabled("reduceBtn"));
        EXPECT_EQ(rig.page->confrimOrder->count, 1);
    }
}

// Follows the delivery choice from the row through the chooser and back, then into the order and
// the payment total. The row shows an arrow and opens the chooser when the current list has two
// options, and does neither when it has one.
TEST_F(ConfirmOrderTest, TheChooserPicksAmongTwoOrMoreOptions) {
    auto order = OrderRig::physicalOrder();
    // Two free options from 99 on, one paid option below it.
    json secondFree = OrderRig::option(1);
    // Only the name is changed, so this option keeps the number of the first one. The two can be
    // told apart in the row by name but not by delivery_number.
    secondFree["delivery_name"] = "自提";
    order.deliveryTypeList =
        json::array({OrderRig::option(1), OrderRig::option(2, "10"), OrderRig::option(3, "99"), secondFree});
    // 50 a piece: two make the free list, one the paid list.
    order.price = "50";
    rig.open(order);
    EXPECT_EQ(deliveryShown(), "配送2");
    EXPECT_FALSE(deliveryHasArrow());
    plus();
    EXPECT_EQ(deliveryShown(), "配送1");
    EXPECT_TRUE(deliveryHasArrow());
    tapRow(2);
    rig.app.advanceHalfSecond();
    auto chooser = std::dynamic_pointer_cast<ChooseDeliveryController>(rig.app.nav->topViewController());
    ASSERT_TRUE(chooser);
    // Layout is brought up to date first, so the marks read below describe the final frames.
    rig.app.window->layoutIfNeeded();
    // The list ends where the screen ends, under the navigation bar.
    for (const auto& mark : platform::Inspector::marks())
        EXPECT_NE(mark.kind, platform::Inspector::Mark::Kind::Outside) << mark.line();
    auto options = table("deliveryTable");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->numberOfRowsInSection(0), 2);
    // A missing cell also reads as no tick. The check that row 0 is ticked shows that the lookup
    // works, which gives the negative check on row 1 its meaning.
    auto tick = [&](int row) {
        auto cell = options->cellForRowAtIndexPath({0, row});
        return cell && idIn(*cell, "deliveryCheck");
    };
    EXPECT_TRUE(tick(0));
    EXPECT_FALSE(tick(1));
    ASSERT_TRUE(pressRow(*options, {0, 1}));
    rig.app.advanceHalfSecond();
    // Picking a row closes the chooser by itself; no back button is tapped.
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page);
    EXPECT_EQ(deliveryShown(), "自提") << "the second option is chosen";

    // The count falls under the threshold: the paid list has one option, and the index follows it.
    minus();
    EXPECT_EQ(deliveryShown(), "配送2");
    EXPECT_FALSE(deliveryHasArrow());
    tapRow(2);
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page) << "one option: nothing to choose";
    rig.app.peer.script("IF00171018", peer::Script::body({{"order_sn", "201612140900001"}}));
    submit();
    // Option 2 is sent although the user last picked the second entry of the free list: the fall
    // to one item replaced that choice.
    EXPECT_EQ(rig.lastOrder()["delivery_number"], "2");
    // The payment page's total is what the order costs: the goods and the paid delivery.
    auto payment = [&] {
        return std::dynamic_pointer_cast<PayOrderController>(rig.app.nav->topViewController());
    };
    ASSERT_TRUE(rig.app.waitFor([&] { return payment() != nullptr; }));
    EXPECT_EQ(payment()->carriage, "10");
    rig.app.advanceHalfSecond();
    auto info = table("payOrderTable")->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(info);
    auto total = std::dynamic_pointer_cast<platform::Label>(idIn(*info, "payTotal"));
    ASSERT_TRUE(total);
    // One piece at 50 plus the delivery at 10 gives 60.00.
    EXPECT_EQ(total->text(), "60.00");
}

// The phone shown comes from three sources in turn: the stored "phoneNo" while there is no default
// receiver, then the default receiver's mobile, then the number the user saves. Between the steps
// the test leaves the page and comes back, because returning fetches the receivers again.
TEST_F(ConfirmOrderTest, VirtualGoodsTakeTheirContactPhoneInOrderOfPrecedence) {
    auto order = OrderRig::physicalOrder();
    order.commodity_type_number.clear(); // absent: virtual goods
    // Stored before the page opens, so that it is there when the page first shows a phone.
    platform::UserDefaults::standard().setString("phoneNo", "13700000000");
    rig.app.peer.script("IF00171009", peer::Script::body(receivers(json::array())));
    rig.open(order);
    // Fetched anew at each use, since the row's content changes whenever the page comes back with
    // other receivers.
    auto phoneRow = [] { return rowOf<OrderNormalCell>(3); };
    ASSERT_TRUE(phoneRow()) << "virtual goods: a contact phone in place of a receiver";
    EXPECT_EQ(textOf(*phoneRow(), "rowTitle"), "联系手机号");
    EXPECT_EQ(textOf(*phoneRow(), "rowValue"), "13700000000");
    // Virtual goods keep the full list: the chooser offers all three options.
    size_t fetches = rig.app.requestCount("IF00171009");
    // This answer is for the fetch that follows the return from the chooser, so it is scripted
    // before the page is left. It is empty again to keep the stored phone on show.
    rig.app.peer.script("IF00171009", peer::Script::body(receivers(json::array())));
    tapRow(2);
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChooseDeliveryController>(rig.app.nav->topViewController()));
    ASSERT_TRUE(table("deliveryTable"));
    EXPECT_EQ(table("deliveryTable")->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    rig.app.advanceHalfSecond();
    ASSERT_EQ(rig.app.nav->topViewController(), rig.page);
    // Back on the rig.page, the receivers are fetched again (none picked yet).
    ASSERT_TRUE(rig.app.waitForRequests("IF00171009", fetches + 1));
    // The request having been sent does not mean that its answer has been handled; running until
    // idle finishes this round before the next answer is scripted.
    ASSERT_TRUE(rig.app.env.runUntilIdle());

    // Coming back fetches again: now there is a default receiver.
    rig.app.peer.script("IF00171009",
                        peer::Script::body(receivers(json::array(
                            {receiver("R1", "13911112222", "0"), receiver("R2", "13533334444", "1")}))));
    // Two receivers are waiting in the script. R2 is the default, so its phone is expected later
    // although R1 comes first in the list.
    tapRow(3);
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChangeOrderMobilController>(rig.app.nav->topViewController()));
    auto field = [] {
        return std::dynamic_pointer_cast<platform::TextField>(platform::Inspector::findId("mobile"));
    };
    ASSERT_TRUE(field());
    // The field starts with the phone the page was showing. The new receivers are fetched on the
    // way back and cannot have changed it yet.
    EXPECT_EQ(field()->text(), "13700000000");
    fetches = rig.app.requestCount("IF00171009");
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(rig.app.waitForRequests("IF00171009", fetches + 1));
    ASSERT_TRUE(rig.app.env.runUntilIdle());
    ASSERT_TRUE(phoneRow());
    EXPECT_EQ(textOf(*phoneRow(), "rowValue"), "13533334444") << "the default receiver's phone";

    tapRow(3);
    rig.app.advanceHalfSecond();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChangeOrderMobilController>(rig.app.nav->topViewController()));
    ASSERT_TRUE(field());
    // The surrounding spaces and the tab have to be gone from both the row and the order, which
    // are compared with the bare number below.
    field()->setText("  18612345678\t");
    ASSERT_TRUE(platform::Inspector::tapText("保存"));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page);
    ASSERT_TRUE(phoneRow());
    EXPECT_EQ(textOf(*phoneRow(), "rowValue"), "18612345678");
    submit();
    EXPECT_EQ(rig.lastOrder()["phone_num"], "18612345678");
    EXPECT_EQ(rig.lastOrder()["receiver_id"], "") << "virtual goods go to no receiver";
}

// The checks run in a fixed order: contact phone or receiver, then memo, then delivery. The first
// one that fails gives the toast, and no request goes out. The first case breaks two rules at once
// to show that the later message stays away.
TEST_F(ConfirmOrderTest, SubmitChecksInOrderAndSendsNothingOnARefusal) {
    // Virtual goods, no phone anywhere.
    auto order = OrderRig::physicalOrder();
    order.commodity_type_number = "2";
    // The standard defaults are shared, so the key is removed explicitly; a phone left there would
    // satisfy the first check.
    platform::UserDefaults::standard().removeObject("phoneNo");
    rig.app.peer.script("IF00171009", peer::Script::body(receivers(json::array())));
    rig.open(order);
    // 201 characters of three UTF-8 bytes each, 603 bytes in all, one character over the limit.
    std::string tooLong;
    for (int i = 0; i < 201; ++i)
        tooLong += "中";
    memo(tooLong);
    submit(false);
    EXPECT_TRUE(rig.app.shows("联系手机号码不能为空"));
    EXPECT_FALSE(rig.app.shows("备注最多200个汉字"));

    // Physical goods, no receivers.
    rig.app.peer.script("IF00171009", peer::Script::body(receivers(json::array())));
    rig.open(OrderRig::physicalOrder());
    auto setAddress = row(3);
    ASSERT_TRUE(setAddress);
    EXPECT_EQ(textOf(*setAddress, "rowValue"), "设置收货地址");
    submit(false);
    EXPECT_TRUE(rig.app.shows("请选择收货地址"));

    // The memo: 200 CJK or 400 ASCII characters pass, one more is refused. A placed order leaves
    // its page for good, so each memo gets a page of its own.
    struct Memo {
        std::string text;
        bool accepted;
    };
    // substr(3) drops the three bytes of one character and leaves 200. The four cases show that
    // bytes are not what counts: 600 bytes of CJK pass while 401 bytes of ASCII are refused. A CJK
    // character weighs as much as two ASCII ones, so both limits come to 400.
    for (const auto& memo : {Memo{tooLong, false}, Memo{tooLong.substr(3), true},
                             Memo{std::string(401, 'a'), false}, Memo{std::string(400, 'a'), true}}) {
        SCOPED_TRACE(memo.text.size());
        // The 50元 cards of the running sale, of which the account may buy five more (a cup, of the two
        // it may, it has bought already).
        ConfirmOrder order = OrderRig::physicalOrder();
        order.goods_id = "6102";
        rig.open(order);
        // Brings the receiver row up before submitting, as a receiver that has been shown is the
        // one the order keeps.
        row(3);
        // The loop variable hides the helper of the same name, hence the qualified call.
        ConfirmOrderTest::memo(memo.text);
        submit(memo.accepted);
        if (memo.accepted) {
            EXPECT_EQ(rig.lastOrder()["memo"], memo.text);
            // The next round opens a new page, so this one has to be gone first.
            ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.nav->topViewController() != rig.page; }));
            rig.app.advanceHalfSecond();
        } else {
            EXPECT_TRUE(rig.app.shows(ConfirmOrderController::memoTooLong));
        }
    }

    // No delivery option at all.
    auto bare = OrderRig::physicalOrder();
    // With a receiver in place and the memo empty, the earlier checks pass and the delivery check,
    // the last one, is reached.
    bare.deliveryTypeList = json::array();
    rig.open(bare);
    EXPECT_EQ(deliveryShown(), "");
    row(3);
    submit(false);
    EXPECT_TRUE(rig.app.shows("请选择配送方式"));
}

// The peer holds back its answer, so the second tap falls while the first order is still open. The
// count of 1 after the release shows that this tap sent nothing, and the last submit shows that
// the refusal lifted the block.
TEST_F(ConfirmOrderTest, AnOrderOnItsWayIgnoresFurtherTaps) {
    rig.open(OrderRig::physicalOrder());
    row(3);
    rig.app.peer.script("IF00171018", peer::Script::rejection("01009", "库存不足"));
    rig.app.peer.hold("IF00171018");
    tapSubmit();
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.peer.heldAnswers() == 1; }));
    // Uses tapSubmit because submit would wait for a further request or for the loop to come to
    // rest, while an answer is deliberately held.
    tapSubmit();
    // Gives a second request time to go out; without it the count below could be read too early to
    // notice one.
    rig.app.advanceHalfSecond();
    rig.app.peer.release("IF00171018");
    ASSERT_TRUE(rig.app.waitForRequests("IF00171018", 1));
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("库存不足"); }));
    EXPECT_EQ(rig.app.requestCount("IF00171018"), 1u);
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page);
    // After the refusal the user may submit again.
    submit();
}

// Runs once for goods that lead to the payment page and once for a lottery entry that leads to the
// success page. In both cases the new page has to replace the confirmation page in the navigation
// stack instead of lying on top of it.
TEST_F(ConfirmOrderTest, APlacedOrderTakesThePagesPlaceSoNoWayBackPlacesItAgain) {
    for (const char* kind : {"1", "3"}) {
        SCOPED_TRACE(kind);
        auto order = OrderRig::physicalOrder();
        order.promotion_number = kind;
        order.type = std::string(kind) == "3" ? "2" : "1";
        if (order.type == "2") { // an entry in the running draw of a lottery goods
            order.goods_id = "7101";
            order.ptId = "901";
        }
        rig.open(order);
        // The page directly beneath the confirmation page. It has to lie directly beneath the new
        // page afterwards, so that going back skips the order.
        auto below = rig.app.nav->viewControllers().at(rig.app.nav->viewControllers().size() - 2);
        row(3);
        submit();
        ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.nav->topViewController() != rig.page; }));
        rig.app.advanceHalfSecond();
        const auto& stack = rig.app.nav->viewControllers();
        EXPECT_EQ(std::find(stack.begin(), stack.end(), rig.page), stack.end());
        EXPECT_EQ(stack.at(stack.size() - 2), below);
        // The rig.page, should anything still hold it, refuses a second order.
        size_t orders = rig.app.requestCount("IF00171018");
        rig.app.nav->pushViewController(rig.page, false);
        rig.app.advanceHalfSecond();
        submit(false);
        EXPECT_EQ(rig.app.requestCount("IF00171018"), orders);
    }
}

// A lottery order skips payment: its answer already holds the draw number and time, which the
// success page takes over along with the goods' title and picture. The page also differs before
// submission, with a notice in the receiver row and another title on the submit button.
TEST_F(ConfirmOrderTest, LotteryGoodsGoStraightToTheBuySuccessPage) {
    auto order = OrderRig::physicalOrder();
    order.promotion_number = "3";
    order.type = "2";
    rig.open(order);
    ASSERT_TRUE(table());
    EXPECT_EQ(table()->rectForRowAtIndexPath({3, 0}).height(), 94);
    auto receiverRow = row(3);
    ASSERT_TRUE(receiverRow);
    auto notice = idIn(*receiverRow, "receiverNotice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->frame().height(), 24);
    EXPECT_TRUE(labelIn(*receiverRow, "李明"));
    auto submitButton = shownIn<platform::Button>(5, "submitBtn");
    ASSERT_TRUE(submitButton);
    EXPECT_EQ(submitButton->title(), "确认抽奖");
    // The shop's reply to an entry in a draw, with its number and draw time.
    rig.app.peer.script("IF00171018", peer::Script::body({{"order_sn", "201612140900001"},
                                                          {"luck_draw_number", "100086"},
                                                          {"open_time", "12月16日 20:00"}}));
    submit();
    EXPECT_EQ(rig.lastOrder()["type"], "2");
    auto success = [&] {
        return std::dynamic_pointer_cast<BuySuccessController>(rig.app.nav->topViewController());
    };
    ASSERT_TRUE(rig.app.waitFor([&] { return success() != nullptr; }));
    EXPECT_EQ(success()->order_sn, "201612140900001");
    EXPECT_EQ(success()->luck_draw_number, "100086");
    EXPECT_EQ(success()->open_time, "12月16日 20:00");
    EXPECT_EQ(success()->titleString, "【抽奖】不锈钢保温杯");
    EXPECT_EQ(success()->imgUrl, "http://img/cup.jpg");
}

// The page first shows R1, the first receiver, because neither is marked as default. The list page
// then makes a request of its own, and its second entry replaces R1 in both the id and the phone
// of the order.
TEST_F(ConfirmOrderTest, AReceiverPickedInTheListIsShownAndSent) {
    rig.app.peer.script("IF00171009",
                        peer::Script::body(receivers(json::array(
                            {receiver("R1", "13911112222", "0"), receiver("R2", "13533334444", "0")}))));
    rig.open(OrderRig::physicalOrder());
    auto shown = row(3);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(labelIn(*shown, "13911112222")) << "no default: the first receiver";
    tapRow(3);
    rig.app.advanceHalfSecond();
    auto list = std::dynamic_pointer_cast<ReceiverListController>(rig.app.nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->sceneIdentifier(), "receiverListController");
    // The list asks for the account's own addresses; the second is 王芳's.
    ASSERT_TRUE(rig.app.waitFor([&] {
        // The table may not be there yet when the wait begins, so a null result counts as not
        // ready.
        auto rows = table("receiverTable");
        return rows && rows->numberOfRowsInSection(0) == 2;
    }));
    ASSERT_TRUE(pressRow(*table("receiverTable"), {0, 1}));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page);
    submit();
    EXPECT_EQ(rig.lastOrder()["receiver_id"], "R202");
    EXPECT_EQ(rig.lastOrder()["phone_num"], "13817650291");
    // One fetch by the page on opening and one by the list. A return to the page without a picked
    // receiver would have made a third.
    EXPECT_EQ(rig.app.requestCount("IF00171009"), 2u)
        << "a selected receiver is not fetched again by the page";
}

// The placeholder goes away as soon as editing begins, before anything is typed, and comes back
// once editing has ended with no text left. A single space is enough to keep it away.
TEST_F(ConfirmOrderTest, MemoPlaceholderShowsOnlyWhileTheMemoIsEmpty) {
    rig.open(OrderRig::physicalOrder());
    auto placeholderShows = [&] {
        auto shown = row(4);
        return shown && labelIn(*shown, OrderCommentCell::placeholder) != nullptr;
    };
    EXPECT_TRUE(placeholderShows());
    auto box = shownIn(4, "memo");
    ASSERT_TRUE(box);
    ASSERT_TRUE(platform::Inspector::tap(box)); // editing begins
    EXPECT_FALSE(placeholderShows());
    EXPECT_EQ(platform::Inspector::type(box, " "), 1);
    (void)box->resignFirstResponder();
    rig.app.advanceHalfSecond();
    EXPECT_FALSE(placeholderShows()) << "spaces are text";
    ASSERT_TRUE(platform::Inspector::tap(box));
    // Removes the one space typed above, so the memo is truly empty when editing ends.
    EXPECT_TRUE(platform::Inspector::deleteBackward());
    (void)box->resignFirstResponder();
    rig.app.advanceHalfSecond();
    EXPECT_TRUE(placeholderShows());
}

// The table moves up by exactly the keyboard's height and returns to 0 when the keyboard hides.
// The page reacts this way while it is on screen and no longer once another page covers it.
TEST_F(ConfirmOrderTest, TheKeyboardLiftsTheTableWhileThePageIsShown) {
    rig.open(OrderRig::physicalOrder());
    auto list = table();
    ASSERT_TRUE(list);
    auto bar = rig.page->navigationController()->navigationBar();
    // Converted out of the bar's own coordinates, because the pixels are counted on the screen.
    const platform::Rect barShown = bar->convertRect_toView(bar->bounds(), nullptr);
    // The baseline is taken before the keyboard appears. Table rows drawn over the bar would raise
    // the number of white pixels.
    const int barWhite = platform::test::ScreenPixels().count(barShown, platform::Color::white(), 0.01);
    auto& keyboard = platform::Keyboard::shared();
    keyboard.show(0);
    rig.app.advanceHalfSecond();
    EXPECT_EQ(list->frame().y(), -keyboard.frame().height());
    // Lifted, the table stays under the navigation bar: the bar looks as before, no white rows on it.
    EXPECT_EQ(platform::test::ScreenPixels().count(barShown, platform::Color::white(), 0.01), barWhite);
    keyboard.hide();
    rig.app.advanceHalfSecond();
    EXPECT_EQ(list->frame().y(), 0);
    // Gone from the screen, the page stops following the keyboard.
    rig.app.push(platform::ViewController::create());
    keyboard.show(0);
    rig.app.advanceHalfSecond();
    EXPECT_EQ(list->frame().y(), 0);
}

// The promotion number selects the prefix of the title, and "1" alone also shows the mark. An
// unknown number such as "7" leaves the title empty, without even the goods name. Prices get two
// decimals: "9.9" becomes "9.90" and "12" becomes "12.00元".
TEST(OrderRows, GoodsRowShowsKindPricesAndSpecification) {
    ConfirmOrder order;
    order.goods_name = "保温杯";
    order.price = "9.9";
    order.market_price = "12";
    order.specification = {{"颜色", "银色"}, {"容量", "500ml"}};
    struct Kind {
        std::string number, title;
        bool mark;
    };
    for (const auto& kind : {Kind{"1", "【秒杀】保温杯", true}, Kind{"2", "【抢购】保温杯", false},
                             Kind{"3", "【抽奖】保温杯", false}, Kind{"7", "", false}}) {
        SCOPED_TRACE(kind.number);
        order.promotion_number = kind.number;
        auto cell = OrderGoodsCell::loadWithConfirmOrder(order);
        EXPECT_EQ(cell->title->text(), kind.title);
        EXPECT_EQ(!cell->skillTimeImg->isHidden(), kind.mark);
        EXPECT_EQ(cell->price->text(), "9.90");
        EXPECT_EQ(cell->market_price->text(), "12.00元");
        // nlohmann::json keeps object keys sorted, so 容量 comes before 颜色 although it was written
        // second. Every pair is followed by a space, the last one included.
        EXPECT_EQ(cell->speLbl->text(), "容量:500ml 颜色:银色 ");
    }
    EXPECT_EQ(OrderGoodsCell::specStringFromDict({{"A", "x"}}), "A:x ");
    // A null value and an empty object both give an empty text, so goods without a specification
    // need no special case.
    EXPECT_EQ(OrderGoodsCell::specStringFromDict(json()), "");
    EXPECT_EQ(OrderGoodsCell::specStringFromDict(json::object()), "");
}

// Three checks in order: empty, shorter than 7, then the format. "1380013" has just the 7
// characters needed to pass the length check and fails on format, as does a 12-digit number. The
// second character may be 3, 5, 7 or 8 in the accepted cases; a 2 or a '|' there is refused.
TEST(ChangeOrderMobil, PhoneChecks) {
    struct Case {
        std::string phone;
        // No value means that the phone is accepted.
        std::optional<std::string> toast;
    };
    const std::vector<Case> cases = {
        {"", "请输入手机号"},
        {"13800", "手机号不能小于7位"},
        {"1380013", "手机号格式不正确"},
        {"138001380001", "手机号格式不正确"},
        {"12800138000", "手机号格式不正确"},
        {"1|800138000", "手机号格式不正确"},
        {"13800138000", std::nullopt},
        {"15800138000", std::nullopt},
        {"17800138000", std::nullopt},
        {"18800138000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        EXPECT_EQ(ChangeOrderMobilController::refusal(c.phone), c.toast);
    }
}

} // namespace
} // namespace veltrox::test

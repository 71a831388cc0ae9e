/*
 * Opens the order detail page on scripted records and checks its rows, its action buttons and the
 * pages and dialog they open. A test opens the page with one record, reads cells through the
 * fixture's helpers, then reloads with another record and looks again. Sections come and go with
 * the record, so the action row and the delivery row are found by counting from the end.
 * IF00171012 loads the order and IF00171003 changes it; both are scripted before the tap or
 * appearance that asks for them.
 */
#include "tests/app/Order/OrderDetailRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Order/ExtendTimeView.h"
#include "Order/OrderActionCell.h"
#include "Order/PayOrderController.h"
#include "Order/Refund/RefundMsgController.h"
#include "Order/Refund/RefundTableViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox::test {
namespace {

using nlohmann::json;
using Section = OrderDetailLayout::Section;

// In seconds, whereas a record's receipt deadline is in milliseconds and has to be multiplied by
// 1000.
constexpr double kNow = 1797238800; // the fixture clock's start

class OrderDetailPageTest : public testing::Test {
protected:
    void SetUp() override { rig.app.start(); }

    // The cell the page shows for a row, scrolled into view.
    std::shared_ptr<platform::TableViewCell> cell(int section, int row) {
        // Scrolling and laying out come before the lookup because a row out of sight has no cell.
        // As a side effect the row is left in view, ready to be tapped.
        auto list = OrderDetailRig::table();
        if (!list) return nullptr;
        list->scrollToRowAtIndexPath({section, row}, platform::TableViewScrollPosition::None, false);
        list->layoutIfNeeded();
        return list->cellForRowAtIndexPath({section, row});
    }
    // The height of the section's first row, taken from the table's geometry, so the row need not
    // be scrolled into view. The page must be showing.
    double height(int section) {
        return OrderDetailRig::table()->rectForRowAtIndexPath({section, 0}).height();
    }
    // Gives -1 when there is no table, which cannot be mistaken for a table without sections.
    int sections() { return OrderDetailRig::table() ? OrderDetailRig::table()->numberOfSections() : -1; }
    // The action row: the last section's, when it is one.
    std::shared_ptr<OrderActionCell> actionCell() {
        // The check for sections keeps a missing or empty table from being asked for a row at a
        // negative index. The cast gives null when the last row is of another kind.
        return sections() > 0 ? std::dynamic_pointer_cast<OrderActionCell>(cell(sections() - 1, 0)) : nullptr;
    }
    // A button of the action row ("leftBtn", "rightBtn") as shown; nullptr while hidden.
    std::shared_ptr<platform::Button> actionButton(const char* id) {
        auto row = actionCell();
        return row ? std::dynamic_pointer_cast<platform::Button>(idIn(*row, id)) : nullptr;
    }
    // The status the information section's first row shows.
    std::string statusShown() {
        auto row = cell(1, 0);
        return row ? textOf(*row, "rowValue") : "?";
    }
    // The extension dialog's cover, while it shows.
    static std::shared_ptr<platform::View> cover() { return platform::Inspector::findId("extendCover"); }
    // Taps the delivery row's link that offers the extension.
    void tapExtend() {
        // The delivery section comes just before the action row, hence the 2. Asking for its cell
        // scrolls the link into view, so that the tap can reach it.
        ASSERT_TRUE(cell(sections() - 2, 0));
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("extendTime")));
    }
    // Taps `button`, waits for the order change it sends, the change's toast (before the reload,
    // whose wait moves the clock on and lets the toast fade) and the reload. The page shows the
    // test's records, not the peer's order book, so the change is answered as accepted.
    void tapAndAwaitChange(const std::shared_ptr<platform::View>& button, const json& reloaded,
                           const std::string& toast) {
        // The counts are taken before the tap, so the waits below are for one request more than
        // before, however many the test has already caused.
        size_t changes = rig.app.requestCount("IF00171003"), loads = rig.app.requestCount("IF00171012");
        rig.app.peer.script("IF00171003", peer::Script::body(json::object()));
        // Scripted before the tap, since the page reloads by itself once the change is accepted.
        rig.answerDetail(reloaded);
        ASSERT_TRUE(platform::Inspector::tap(button));
        ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.requestCount("IF00171003") > changes; }));
        EXPECT_TRUE(rig.app.waitFor([&] { return rig.app.shows(toast); })) << toast;
        rig.awaitLoad(loads + 1);
    }

    OrderDetailRig rig;
};

TEST_F(OrderDetailPageTest, SignedForOrdersWithAndWithoutWaybillAndRowHeights) {
    rig.open(
        OrderDetailRig::record({{"order_status", "已签收"}, {"delivery_sn", nullptr}, {"status_num", "4"}}));
    EXPECT_EQ(statusShown(), "已签收");
    // The four sections left are goods, information, receiver and action.
    EXPECT_EQ(sections(), 4) << "signed for without a waybill: no memo, no delivery";

    rig.reload(OrderDetailRig::record({{"order_status", "已签收"}, {"status_num", "4"}}));
    EXPECT_EQ(statusShown(), "已签收");
    // From the top these are goods, information, receiver, memo, delivery and action, which is the
    // order of the heights checked below.
    ASSERT_EQ(sections(), 6) << "signed for with a waybill";
    EXPECT_EQ(height(0), 100);
    EXPECT_EQ(height(1), 44);
    EXPECT_EQ(height(2), 70);
    EXPECT_EQ(height(3), 70); // a one-line memo
    EXPECT_EQ(height(4), 108);
    EXPECT_EQ(height(5), 70);
    EXPECT_TRUE(rig.app.shows("顺丰速运"));
    EXPECT_FALSE(platform::Inspector::findText("延长收货时间"));

    rig.reload(OrderDetailRig::record({{"order_status", "待收货"}, {"status_num", "3"}}));
    // While the parcel is still to be received, the delivery row is 198 - 108 = 90 higher than
    // after signing. This is the status in which the extension is offered.
    EXPECT_EQ(height(4), 198);
    ASSERT_TRUE(actionButton("rightBtn"));
    EXPECT_EQ(actionButton("rightBtn")->currentTitle(), "确认收货");
}

TEST_F(OrderDetailPageTest, GoodsAndInformationRowsShowTheRecordAndNullsAsEmptyText) {
    rig.open(OrderDetailRig::record(
        {{"order_status", "待发货"}, {"ship_name", nullptr}, {"remarks", nullptr}, {"mobile", nullptr}}));
    auto goods = cell(0, 0);
    ASSERT_TRUE(goods);
    EXPECT_EQ(textOf(*goods, "goodsTitle"), "【秒杀】不锈钢保温杯 500ml");
    EXPECT_TRUE(idIn(*goods, "seckillMark"));
    // On this page the status stands in the information section, so the goods row must not show
    // one.
    EXPECT_FALSE(idIn(*goods, "goodsStatus"));
    EXPECT_EQ(textOf(*goods, "goodsTotal"), "12.50");
    EXPECT_EQ(textOf(*goods, "goodsCount"), "2");
    auto status = cell(1, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(textOf(*status, "rowValue"), "待发货");
    EXPECT_FALSE(idIn(*status, "rowArrow"));
    auto amount = cell(1, 4);
    ASSERT_TRUE(amount);
    EXPECT_EQ(textOf(*amount, "rowTitle"), "订单金额（含运费）");
    EXPECT_EQ(textOf(*amount, "rowValue"), "12.50");
    // With the goods not yet sent there is no delivery section: goods, information, receiver, memo
    // and action remain.
    ASSERT_EQ(sections(), 5);
    EXPECT_EQ(height(3), 70) << "a null memo: the one-line height";
    // Guards against a null field being turned into the word "null" on the way to the screen.
    EXPECT_FALSE(rig.app.shows("null"));
}

// A long address and delivery type take a second line in their rows, whose heights stay: shown
// whole, not cut after one line.
TEST_F(OrderDetailPageTest, ALongAddressAndDeliveryTypeTakeTwoLinesInTheirRows) {
    const std::string address = "新疆维吾尔自治区伊犁哈萨克自治州伊宁市解放路街道斯大林街一巷十二号楼";
    const std::string delivery = "包邮（顺丰速运次日达，偏远地区除外）";
    rig.open(OrderDetailRig::record({{"address", address}, {"delivery_type_name", delivery}}));
    for (const auto& text : {address, delivery}) {
        auto shown = platform::Inspector::findText(text);
        ASSERT_TRUE(shown) << text;
        auto table = OrderDetailRig::table();
        // Brings the text into view before the marks are read. The label's bounds are converted
        // because the table scrolls in its own coordinates.
        table->scrollRectToVisible(shown->convertRect_toView(shown->bounds(), table.get()), false);
        table->layoutIfNeeded();
        // The label must have no mark of any kind, which also rules out the cut mark.
        for (const auto& mark : platform::Inspector::marks())
            EXPECT_NE(mark.view, shown) << mark.line();
    }
    // The same heights as for a short address and delivery type: the second line has to fit into
    // the room already there.
    EXPECT_EQ(height(1), 44);
    EXPECT_EQ(height(2), 70);
}

TEST_F(OrderDetailPageTest, ActionRowButtonsFollowTheActionCode) {
    rig.open(OrderDetailRig::record());
    struct Case {
        int64_t code;
        const char *left, *right; // nullptr: hidden
    };
    // Null and an empty string are different results: null is a hidden button, an empty string a
    // visible one without a title. The same page is reloaded through the codes in this order, so
    // something left over from the code before would show. Code 5 comes again after 7 and -1 to
    // show that the row recovers from them.
    const std::vector<Case> cases = {{0, nullptr, nullptr},
                                     {1, "取消订单", "付款"},
                                     {2, nullptr, "申请退款"},
                                     {3, nullptr, "确认收货"},
                                     {4, nullptr, "申请售后"},
                                     {5, nullptr, "重新申请"},
                                     {6, nullptr, nullptr},
                                     {7, "", ""},
                                     {-1, "", ""},
                                     {5, nullptr, "重新申请"},
                                     {12, "", ""}}; // a code the shop does not define: the row as it is
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        rig.reload(OrderDetailRig::record({{"status_num", std::to_string(c.code)}}));
        ASSERT_TRUE(actionCell());
        auto left = actionButton("leftBtn"), right = actionButton("rightBtn");
        // Compares hidden with hidden, so a button that shows when it should not fails as well as
        // a missing one. These checks do not stop the test, which is why the title checks below
        // look for null first.
        EXPECT_EQ(left == nullptr, c.left == nullptr);
        EXPECT_EQ(right == nullptr, c.right == nullptr);
        if (c.left && left) {
            EXPECT_EQ(left->currentTitle(), c.left);
        }
        if (c.right && right) {
            EXPECT_EQ(right->currentTitle(), c.right);
            // The after-sale actions are outlined in green; paying (and an unknown code) keeps the
            // filled button.
            EXPECT_EQ(right->borderWidth() > 0, c.code >= 2 && c.code <= 5);
        }
    }
}

TEST_F(OrderDetailPageTest, CancelAndConfirmReceiptChangeTheOrderAndReload) {
    rig.open(OrderDetailRig::record({{"order_status", "待付款"}, {"status_num", "1"}}));
    tapAndAwaitChange(actionButton("leftBtn"),
                      OrderDetailRig::record({{"order_status", "交易已关闭"}, {"status_num", "0"}}),
                      "取消订单成功");
    // `type` tells the server which change is meant: "1" cancels the order and "2", checked below,
    // confirms its receipt.
    EXPECT_EQ(rig.app.peer.requests("IF00171003").back().body,
              (json{{"order_sn", "201612140900001"}, {"type", "1"}}));
    EXPECT_EQ(statusShown(), "交易已关闭");
    EXPECT_EQ(sections(), 4);

    rig.reload(OrderDetailRig::record({{"order_status", "待收货"}, {"status_num", "3"}}));
    // The server may not show the receipt yet: the page shows what the reload says.
    tapAndAwaitChange(actionButton("rightBtn"),
                      OrderDetailRig::record({{"order_status", "待收货"}, {"status_num", "3"}}),
                      "确认收货成功");
    EXPECT_EQ(rig.app.peer.requests("IF00171003").back().body["type"], "2");

    // A refused change keeps the page as it was.
    rig.app.peer.script("IF00171003", peer::Script::rejection("01001", "订单状态已变化"));
    size_t loads = rig.app.requestCount("IF00171012");
    ASSERT_TRUE(platform::Inspector::tap(actionButton("rightBtn")));
    // The toast is awaited first because it shows that the refusal has arrived. An unchanged load
    // count before that point would prove nothing.
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("订单状态已变化"); }));
    EXPECT_EQ(rig.app.requestCount("IF00171012"), loads);
}

TEST_F(OrderDetailPageTest, PayAndRefundOpenTheirPagesWithTheOrder) {
    rig.open(OrderDetailRig::record({{"order_status", "待付款"}, {"status_num", "1"}}));
    ASSERT_TRUE(platform::Inspector::tap(actionButton("rightBtn")));
    rig.app.advanceHalfSecond();
    auto pay = std::dynamic_pointer_cast<PayOrderController>(rig.app.nav->topViewController());
    ASSERT_TRUE(pay);
    // The payment page gets the amount with two decimals and the count as a number.
    EXPECT_EQ(pay->totalPrice, "12.50");
    EXPECT_EQ(pay->count, 2);
    EXPECT_EQ(pay->type, "1");
    EXPECT_EQ(pay->titleStr, "不锈钢保温杯 500ml");
    EXPECT_EQ(pay->orderDict, (json{{"order_sn", "201612140900001"}}));
    // Back to the detail page, which has to be on top again for the reloads below.
    rig.app.pop();

    struct Case {
        const char* code;
        const char* refundType;
    };
    // The action code and the refund type are numbered differently: code 2, a refund, opens the
    // page with type "2", and code 4, after-sale service, opens it with type "1".
    for (const Case& c : {Case{"2", "2"}, Case{"4", "1"}}) {
        rig.reload(OrderDetailRig::record({{"status_num", c.code}}));
        ASSERT_TRUE(platform::Inspector::tap(actionButton("rightBtn")));
        rig.app.advanceHalfSecond();
        auto refund = std::dynamic_pointer_cast<RefundTableViewController>(rig.app.nav->topViewController());
        ASSERT_TRUE(refund);
        // Passed on without the trailing zero, unlike the amount the payment page gets.
        EXPECT_EQ(refund->totalPrice, "12.5");
        EXPECT_EQ(refund->order_sn, "201612140900001");
        EXPECT_EQ(refund->refund_type, c.refundType);
        rig.app.pop();
    }
}

TEST_F(OrderDetailPageTest, RefundStatusRowOpensTheRefundInformation) {
    rig.open(OrderDetailRig::record({{"order_status", "退款中"}}));
    auto status = cell(1, 0);
    ASSERT_TRUE(status);
    auto arrow = idIn(*status, "rowArrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame().width(), 6);
    // The second row is pressed first, while the detail page is still on top, to show that the
    // press goes nowhere. Time passes afterwards so that a page being pushed would be seen.
    ASSERT_TRUE(pressRow(*OrderDetailRig::table(), {1, 1}));
    rig.app.advanceHalfSecond();
    EXPECT_EQ(rig.app.nav->topViewController(), rig.page);
    // The status is the information section's first row, and with a refund under way it opens the
    // refund page.
    ASSERT_TRUE(pressRow(*OrderDetailRig::table(), {1, 0}));
    rig.app.advanceHalfSecond();
    auto refund = std::dynamic_pointer_cast<RefundMsgController>(rig.app.nav->topViewController());
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->order_sn, "201612140900001");
}

TEST_F(OrderDetailPageTest, MoreVouchersExpandTheListForGood) {
    rig.open(
        OrderDetailRig::record({{"order_status", "未消费"},
                                {"order_online_state", "2"},
                                {"status_num", "0"},
                                {"ticket_code", {"8812 01", "8812 02", "8812 03", "8812 04", "8812 05"}}}));
    // Five vouchers are more than the collapsed list shows. Its seven rows end with the link, in
    // row 6.
    EXPECT_EQ(OrderDetailRig::table()->numberOfRowsInSection(1), 7);
    auto more = cell(1, 6);
    ASSERT_TRUE(more);
    ASSERT_TRUE(labelIn(*more, "查看更多消费券"));
    ASSERT_TRUE(platform::Inspector::tap(labelIn(*more, "查看更多消费券")));
    // The link has given way to the remaining vouchers. From here one more voucher means one more
    // row: nine rows for five vouchers, ten for the six of the reload below.
    EXPECT_EQ(OrderDetailRig::table()->numberOfRowsInSection(1), 9);
    rig.reload(OrderDetailRig::record(
        {{"order_status", "未消费"},
         {"order_online_state", "2"},
         {"status_num", "0"},
         {"ticket_code", {"8812 01", "8812 02", "8812 03", "8812 04", "8812 05", "8812 06"}}}));
    EXPECT_EQ(OrderDetailRig::table()->numberOfRowsInSection(1), 10) << "a reload keeps every voucher shown";
}

TEST_F(OrderDetailPageTest, ExtensionIsOfferedFromThreeDaysBeforeTheDeadline) {
    // The deadline is 2026-12-17 17:01:40 in Shanghai.
    const int64_t deadline = static_cast<int64_t>(kNow) + 259200 + 100;
    rig.open(OrderDetailRig::record({{"order_status", "待收货"},
                                     {"status_num", "3"},
                                     {"last_receipt_time", std::to_string(deadline * 1000)}}));
    // One second too early: only the toast.
    rig.app.env.advance(static_cast<double>(deadline - 259200 - 1) - rig.app.env.now());
    tapExtend();
    EXPECT_TRUE(rig.app.shows(OrderDetailController::tooEarly));
    EXPECT_FALSE(cover());

    // One second more reaches the limit exactly, and the limit itself already counts as in time.
    rig.app.env.advance(1);
    tapExtend();
    ASSERT_TRUE(cover());
    // The cover hangs in the window and not in the page, so it also lies over what is around the
    // page.
    EXPECT_EQ(cover()->superview(), rig.app.window);
    auto shownDialog = platform::Inspector::find<ExtendTimeView>();
    ASSERT_TRUE(shownDialog);
    // Counted from the deadline and not from today: the 17th plus 15 days is the 32nd of a month
    // with 31 days, so the first of the next.
    EXPECT_TRUE(labelIn(*shownDialog, "您将延长收货时间至2027年01月01日?")); // fifteen days on

    // A touch on the cover closes the dialog; confirming closes it and asks for the extension.
    ASSERT_TRUE(platform::Inspector::tapAt({5, 5}));
    EXPECT_FALSE(cover());
    // The touch has closed the dialog, so it is opened again for the confirmation.
    tapExtend();
    ASSERT_TRUE(platform::Inspector::find<ExtendTimeView>());
    tapAndAwaitChange(platform::Inspector::tapTarget(ExtendTimeView::sureTitle),
                      OrderDetailRig::record({{"order_status", "待收货"}, {"status_num", "3"}}),
                      "延长收货时间成功");
    EXPECT_FALSE(cover());
    // The third kind of change, beside "1" for cancelling and "2" for confirming receipt.
    EXPECT_EQ(rig.app.peer.requests("IF00171003").back().body["type"], "3");
}

TEST_F(OrderDetailPageTest, ReloadsOnEveryAppearanceOnceMarkedChanged) {
    rig.open(OrderDetailRig::record());
    rig.app.push(platform::ViewController::create());
    rig.app.pop();
    rig.app.advanceHalfSecond();
    // Without the mark, coming back does not load again: the one request is from opening the page.
    EXPECT_EQ(rig.app.requestCount("IF00171012"), 1u);
    static_cast<OrderChangeRecipient&>(*rig.page).setOrderDidChange(true);
    // Two rounds, because the mark must not be used up by the first reload: the second return has
    // to load again too.
    for (size_t loads : {2u, 3u}) {
        rig.answerDetail(OrderDetailRig::record({{"order_status", "已退款"}}));
        rig.app.push(platform::ViewController::create());
        rig.app.pop();
        rig.awaitLoad(loads);
    }
    EXPECT_EQ(statusShown(), "已退款");
}

// The list that opened the page hears of each load while it lives, and the page does not keep it
// alive: a list that has gone is simply not told.
TEST_F(OrderDetailPageTest, TellsTheListThatOpenedItWithoutKeepingItAlive) {
    // Stands in for the order list and notes the status of each load it is told about.
    struct Loads : OrderListRecipient {
        void orderDidLoad(const OrderDetail& order) override {
            statuses.push_back(order.order_status.value());
        }
        std::vector<std::string> statuses;
    };
    rig.open(OrderDetailRig::record());
    auto list = std::make_shared<Loads>();
    // Watches the list without owning it, so the test can see whether anything else still holds
    // it.
    std::weak_ptr<Loads> held = list;
    rig.page->myOrdersController = list;
    rig.reload(OrderDetailRig::record({{"order_status", "已退款"}}));
    // The list was set after the page had opened, so it has heard of this reload alone and not of
    // the first load.
    EXPECT_EQ(list->statuses, (std::vector<std::string>{"已退款"}));

    list.reset();
    // With the test's own pointer gone, the list can be alive only if the page kept it.
    EXPECT_TRUE(held.expired());
    // The page still has its reference to the list that has gone, so this load shows that it copes
    // with that and fills its rows as usual.
    rig.reload(OrderDetailRig::record({{"order_status", "交易已关闭"}}));
    EXPECT_EQ(statusShown(), "交易已关闭");
}

TEST_F(OrderDetailPageTest, FailedLoadKeepsWhatWasShown) {
    rig.open(OrderDetailRig::record());
    rig.app.peer.script("IF00171012", peer::Script::rejection("01002", "订单不存在"));
    // The refusal is already scripted, so the reload is started on its own and not with reload(),
    // which takes a record to show.
    rig.reloadAsChanged();
    rig.awaitLoad(2);
    EXPECT_TRUE(rig.app.shows("订单不存在"));
    // The default record's five sections are still there, so the failed load has not emptied the
    // page.
    EXPECT_EQ(sections(), 5);
}

} // namespace
} // namespace veltrox::test

/*
 * Checks the pages that follow a refund application: the information page with its goods, figures
 * and action, and the timeline of its steps. Both load from IF00171015, answered from the peer's
 * book or by a record a test scripts beforehand. openInformation() pushes the first page and waits
 * until its table has sections; openTimeline() opens the second directly with just an order
 * number. On the information page section 0 is the goods, section 1 the figures and section 2,
 * when there is one, the action open to the buyer.
 */
#include "tests/app/Order/Refund/RefundRig.h"
#include "tests/apphelp/OnScreen.h"

#include "Order/Refund/InputDeliveryController.h"
#include "Order/Refund/RefundDetailCell.h"
#include "Order/Refund/RefundDetailController.h"
#include "Order/Refund/RefundMsgController.h"
#include "Order/Refund/RefundTableViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace veltrox::test {
namespace {

using nlohmann::json;
using platform::Inspector;

// Tests that script no reply depend on the peer's record of this order: a flash sale item with a
// refund of 39.00 and two steps in its history.
constexpr const char* kReturning = "202612010700005";

// A refusal, marked by isApplyOk "2". Tests change single fields of it to get other states:
// isApplyOk "1" makes it accepted, and a new refund_state gives another history.
json refusedRecord(const std::string& isRefund) {
    return {{"refundDetail",
             {{"refund_sn", "TK201612140002"},
              {"refund_total", "20"},
              {"reason", "不想要了"},
              {"remark", nullptr},
              {"isRefund", isRefund},
              {"isApplyOk", "2"},
              {"refuseReason", "商品已使用"},
              {"refuseTime", "1700000000999"},
              {"goods_name", "保温杯"},
              {"promotion_number", "2"},
              {"quantity", "2"},
              {"total_account", "45.50"},
              {"total_product_price", "45.5"},
              {"refund_state",
               json::array({{{"state_name", "卖家驳回申请"}, {"state_time", "2026-12-14 18:00:00"}},
                            {{"state_name", "提交申请"}, {"state_time", "2026-12-14 17:00:00"}}})}}}};
}

class RefundProgressTest : public testing::Test {
protected:
    void SetUp() override { rig.app.start(); }

    // The information page of an order, loaded. By default the order of the peer's book whose
    // return the seller has confirmed.
    void openInformation(const std::string& orderSn = kReturning) {
        page = platform::Storyboard::named("Main")->instantiate<RefundMsgController>("refundMsgController");
        ASSERT_TRUE(page);
        page->order_sn = orderSn;
        if (!rig.app.nav) rig.showOrderDetail();
        // Counted before the push, so that a page opened earlier in the same test does not end the
        // wait.
        size_t asked = rig.app.requestCount("IF00171015");
        rig.app.push(page);
        ASSERT_TRUE(rig.app.waitForRequests("IF00171015", asked + 1));
        // The request alone is not enough: the table has no sections until the reply has been
        // taken in.
        ASSERT_TRUE(rig.app.waitFor([&] { return list() && list()->numberOfSections() > 0; }));
        rig.app.advanceHalfSecond(); // the overlay fades
        rig.app.window->layoutIfNeeded();
    }
    static std::shared_ptr<platform::TableView> list() { return listById("refundInfoTable"); }
    // The row at `path`, scrolled into view.
    std::shared_ptr<platform::TableViewCell> row(platform::IndexPath path) {
        auto shown = list();
        if (!shown) return nullptr;
        // Scrolling without animation and laying out at once makes the cell available to the
        // lookup that follows.
        shown->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::None, false);
        rig.app.window->layoutIfNeeded();
        return shown->cellForRowAtIndexPath(path);
    }
    // What figure row `index` shows: its title and value.
    std::set<std::string> figure(int index) {
        auto cell = row({1, index});
        return cell ? textsIn(*cell) : std::set<std::string>{"(row not shown)"};
    }
    bool arrowOn(int index) {
        auto cell = row({1, index});
        // A row that is not shown also gives false, just like a row without the arrow.
        return cell && idIn(*cell, "rowArrow");
    }
    bool flashSaleMark() {
        auto cell = row({0, 0});
        return cell && idIn(*cell, "seckillMark");
    }

    // The refund timeline's list, as the screen shows it.
    static std::shared_ptr<platform::TableView> timelineTable() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("refundTimeline"));
    }

    // The refund timeline of the order being returned, opened with only the order's number, once its
    // list shows `rows` rows; nullptr when it does not.
    std::shared_ptr<RefundDetailController> openTimeline(int rows) {
        auto timeline = platform::Storyboard::named("Main")->instantiate<RefundDetailController>(
            "refundDetailController");
        // Only the order number is set and no history is handed over, which makes the page load it
        // itself.
        timeline->order_sn = kReturning;
        rig.showOrderDetail();
        rig.app.push(timeline);
        // The count includes the row above the steps: a history of two steps gives three rows.
        bool shown = rig.app.waitFor(
            [&] { return timelineTable() && timelineTable()->numberOfRowsInSection(0) == rows; });
        return shown ? timeline : nullptr;
    }

    RefundRig rig;
    std::shared_ptr<RefundMsgController> page;
};

TEST_F(RefundProgressTest, AConfirmedReturnOffersTheWaybillAndItsStateOpensTheTimeline) {
    openInformation();
    EXPECT_EQ(page->title(), "退款信息");
    EXPECT_EQ(list()->numberOfSections(), 3);
    // Six figures, rows 0 to 5, with the state last. A refusal adds its reason and time as rows 6
    // and 7.
    EXPECT_EQ(list()->numberOfRowsInSection(1), 6);
    auto goods = row({0, 0});
    ASSERT_TRUE(goods);
    EXPECT_TRUE(textsIn(*goods).count("【秒杀】不锈钢保温杯 500ml"));
    EXPECT_TRUE(flashSaleMark());
    EXPECT_EQ(figure(1), (std::set<std::string>{"退款金额", "39.00元"}));
    EXPECT_EQ(figure(4), (std::set<std::string>{"申请时间", "2026-12-13 18:30:00"}));
    EXPECT_EQ(figure(5), (std::set<std::string>{"退款状态", "卖家确认退款申请"}));
    // The arrow marks the state row as one that opens a page; pressing it below leads to the
    // timeline.
    EXPECT_TRUE(arrowOn(5));
    EXPECT_FALSE(arrowOn(0)); // a reused cell loses the arrow again
    auto action = row({2, 0});
    ASSERT_TRUE(action);
    EXPECT_TRUE(Inspector::findText("填写物流单号"));

    ASSERT_TRUE(Inspector::tapText("填写物流单号"));
    rig.app.advanceHalfSecond();
    auto waybill = std::dynamic_pointer_cast<InputDeliveryController>(rig.app.nav->topViewController());
    ASSERT_TRUE(waybill);
    EXPECT_EQ(waybill->order_sn, kReturning);
    // Back to the information page, whose state row is pressed next.
    rig.app.pop();

    ASSERT_TRUE(pressRow(*list(), {1, 5}));
    rig.app.advanceHalfSecond();
    auto timeline = std::dynamic_pointer_cast<RefundDetailController>(rig.app.nav->topViewController());
    ASSERT_TRUE(timeline);
    size_t loads = rig.app.requestCount("IF00171015");
    rig.app.window->layoutIfNeeded();
    auto rows = timelineTable();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->numberOfRowsInSection(0), 3);
    // Row 0 is 30 high and holds no step. The steps follow with the newest first: 90 for the one
    // with the return address, 60 for the one without.
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 0}).height(), 30);
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 1}).height(), 90);
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 2}).height(), 60);
    // What a step of the timeline shows under accessibility id `id`; nullptr while hidden.
    auto shownIn = [](const std::shared_ptr<platform::TableViewCell>& step, const char* id) {
        return std::dynamic_pointer_cast<platform::Label>(idIn(*step, id));
    };
    auto newest = rows->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(newest);
    ASSERT_TRUE(shownIn(newest, "timelineTitle"));
    EXPECT_EQ(shownIn(newest, "timelineTitle")->text(), "卖家确认退款申请");
    EXPECT_TRUE(idIn(*newest, "newestMark"));
    EXPECT_FALSE(idIn(*newest, "timelineUp"));
    ASSERT_TRUE(shownIn(newest, "timelineReceiver"));
    // The label joins the address, the receiver's name followed by 收, and the phone, with four
    // spaces between them.
    EXPECT_EQ(shownIn(newest, "timelineReceiver")->text(),
              "退货地址：北京市朝阳区酒仙桥路10号售后中心    王芳收    010-64321234");
    auto older = rows->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(older);
    EXPECT_FALSE(idIn(*older, "newestMark"));
    EXPECT_TRUE(idIn(*older, "olderMark"));
    EXPECT_TRUE(idIn(*older, "timelineUp"));
    EXPECT_FALSE(idIn(*older, "timelineReceiver"));
    ASSERT_TRUE(shownIn(older, "timelineTitle"));
    // Older steps have their title in grey.
    EXPECT_EQ(shownIn(older, "timelineTitle")->textColor(), platform::Color::rgb(175, 180, 187));
    EXPECT_EQ(rig.app.requestCount("IF00171015"), loads); // the history was handed over
}

TEST_F(RefundProgressTest, ARefusalShowsItsReasonAndTimeAndAppliesAgainOfTheSameKind) {
    struct Case {
        std::string isRefund;
        std::string refund_type;
    };
    // The two fields number the kinds the opposite way round. An isRefund of "2" is a return,
    // which the form calls "1"; "1" is a refund only, the form's "2". An empty isRefund is treated
    // as a refund only.
    for (const Case& c : {Case{"2", "1"}, Case{"1", "2"}, Case{"", "2"}}) {
        SCOPED_TRACE("isRefund " + c.isRefund);
        // Scripted anew in each pass, ahead of the load it has to answer.
        rig.app.peer.script("IF00171015", peer::Script::body(refusedRecord(c.isRefund)));
        openInformation();
        EXPECT_EQ(list()->numberOfRowsInSection(1), 8);
        auto goods = row({0, 0});
        ASSERT_TRUE(goods);
        // The record's goods_name is 保温杯 alone; the page puts 【抢购】 in front, and this label comes
        // without the flash sale mark.
        EXPECT_TRUE(textsIn(*goods).count("【抢购】保温杯"));
        EXPECT_FALSE(flashSaleMark());
        EXPECT_EQ(figure(6), (std::set<std::string>{"驳回理由", "商品已使用"}));
        // The record holds milliseconds. 1700000000999 is cut to 1700000000 seconds, 2023-11-14
        // 22:13:20 UTC, and shown at UTC+8 as 06:13:20 the next day. Rounding would give 21
        // seconds.
        EXPECT_EQ(figure(7), (std::set<std::string>{"驳回时间", "2023-11-15 06:13:20"}));
        EXPECT_EQ(figure(3), (std::set<std::string>{"退款说明"})); // null remark
        // Scrolls the action row into view, so that its text can be tapped.
        ASSERT_TRUE(row({2, 0}));
        ASSERT_TRUE(Inspector::tapText("重新申请"));
        rig.app.advanceHalfSecond();
        auto form = std::dynamic_pointer_cast<RefundTableViewController>(rig.app.nav->topViewController());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->refund_type, c.refund_type);
        // The new application starts from the order's 45.50 as its maximum, not from the 20 that
        // was refused.
        EXPECT_EQ(form->totalPrice, "45.50");
        // Two pops, the form and then the information page, bring the order detail back on top for
        // the next pass.
        rig.app.pop();
        rig.app.pop();
    }
}

TEST_F(RefundProgressTest, AnAcceptedRefundOffersNothingAndAFailedLoadLeavesThePageEmpty) {
    json accepted = refusedRecord("1");
    accepted["refundDetail"]["isApplyOk"] = "1";
    rig.app.peer.script("IF00171015", peer::Script::body(accepted));
    openInformation();
    // With nothing left for the buyer to do, the action section is missing altogether.
    EXPECT_EQ(list()->numberOfSections(), 2);
    EXPECT_FALSE(Inspector::findText("重新申请"));
    EXPECT_FALSE(Inspector::findText("填写物流单号"));
    rig.app.pop();

    rig.app.peer.script("IF00171015", peer::Script::rejection("1", "退款记录不存在"));
    // openInformation() would wait for sections that never come after a failed load, so the page
    // is opened directly and the message is awaited.
    page = rig.open<RefundMsgController>("refundMsgController");
    ASSERT_TRUE(rig.app.waitFor([&] { return rig.app.shows("退款记录不存在"); }));
    ASSERT_TRUE(list());
    // The table itself is there, but without sections, so no half-filled rows show.
    EXPECT_EQ(list()->numberOfSections(), 0);
}

TEST_F(RefundProgressTest, TheTimelineLoadsItsHistoryWhenOnlyTheOrderIsGiven) {
    auto timeline = openTimeline(3);
    ASSERT_TRUE(timeline);
    // The order number is all the page needs to send to get its history.
    EXPECT_EQ(rig.app.lastBody("IF00171015"), (json{{"order_sn", kReturning}}));
    EXPECT_EQ(timeline->title(), "退款详情");
}

// A return address the seller wrote long keeps its last words, the consignor's phone: its row takes
// the lines the address needs, as a short one keeps its 90 pt.
TEST_F(RefundProgressTest, ALongReturnAddressShowsWholeWithItsPhone) {
    std::string address =
        "新疆维吾尔自治区伊犁哈萨克自治州伊宁市解放路街道斯大林街一巷十二号楼三单元五零二室售后服务中心";
    auto record = refusedRecord("1");
    // Only the history is replaced. The newest step carries the return address that makes its row
    // grow.
    record["refundDetail"]["refund_state"] = json::array(
        {{{"state_name", "卖家确认退款申请"},
          {"state_time", "2026-12-14 18:00:00"},
          {"deliveryCenter", {{"address", address}, {"consignor", "欧阳明远"}, {"moble", "13800138000"}}}},
         {{"state_name", "提交申请"}, {"state_time", "2026-12-14 17:00:00"}}});
    rig.app.peer.script("IF00171015", peer::Script::body(record));
    auto timeline = openTimeline(3);
    ASSERT_TRUE(timeline);
    rig.app.advanceHalfSecond();
    rig.app.window->layoutIfNeeded();
    auto rows = timelineTable();
    auto step = rows->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(step);
    auto receiver = std::dynamic_pointer_cast<platform::Label>(idIn(*step, "timelineReceiver"));
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->text(), "退货地址：" + address + "    欧阳明远收    13800138000");
    // 90 is the height with a short address, so a larger value shows that the row followed its
    // text.
    EXPECT_GT(rows->rectForRowAtIndexPath({0, 1}).height(), 90);
    // A taller row is not enough: the label has to end inside the cell, or the phone at its end
    // would be cut off.
    EXPECT_LE(receiver->frame().maxY(), step->bounds().height());
    for (const auto& mark : Inspector::marks())
        EXPECT_NE(mark.view.get(), receiver.get()) << mark.line();
    // The height is worked out for each row, so the step without an address keeps its 60.
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 2}).height(), 60);
}

} // namespace
} // namespace veltrox::test

/*
 * Checks the page's layout rules as plain functions: a status text gives a number, that number and
 * the kind of goods give the sections and information rows, and an action code gives the buttons.
 * The records are filled from JSON, so absent, null and empty fields can be told apart. The tests
 * start no app, peer or window and share no state, so their order doesn't matter. Row tests
 * flatten a whole list to strings and compare it at once, which also catches extra, missing or
 * misplaced rows.
 */
#include "Order/OrderDetailLayout.h"
#include "Model/OrderDetail.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox::test {
namespace {

using nlohmann::json;
using Section = OrderDetailLayout::Section;

OrderDetail detail(const json& dict) {
    OrderDetail record;
    record.fill(dict);
    return record;
}

// Numbers the codes from 1, so codes(2) ends in 0001 and 0002. A count of 0 gives an empty array,
// which is a different input from a null list.
json codes(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back("8812 0000 000" + std::to_string(i));
    return list;
}

TEST(OrderDetailLayout, StatusNumberOfEveryStatusText) {
    struct Case {
        json status, waybill;
        int64_t number;
    };
    // The text alone decides, except for 已签收, where a non-empty waybill gives 6 and an empty or
    // null one gives 5. 已完成 and a null status share 9 with 退款中, so 9 by itself doesn't prove that
    // a refund is running.
    const std::vector<Case> cases = {
        {"交易已关闭", "", 0},  {"待付款", "", 2}, {"待发货", "", 3},    {"待收货", "SF1", 4},
        {"未消费", "", 7},      {"已过期", "", 1}, {"已签收", "SF1", 6}, {"已签收", "", 5},
        {"已签收", nullptr, 5}, {"已消费", "", 8}, {"拒绝退款", "", 10}, {"已退款", "", 11},
        {"退款中", "", 9},      {"已完成", "", 9}, {nullptr, "", 9},
    };
    for (const auto& c : cases) {
        // dump() prints null as a bare word and an empty string as two quotes, so the trace tells
        // those two waybill cases apart.
        SCOPED_TRACE(c.status.dump() + " " + c.waybill.dump());
        EXPECT_EQ(OrderDetailLayout::getOrderStatus(
                      detail({{"order_status", c.status}, {"delivery_sn", c.waybill}})),
                  c.number);
    }
    // A signed-for order whose reply lacks the waybill altogether.
    EXPECT_EQ(OrderDetailLayout::getOrderStatus(detail({{"order_status", "已签收"}})), 5);
}

TEST(OrderDetailLayout, SectionsByKindAndStatus) {
    const std::vector<Section> receiverAndMemo = {Section::Goods, Section::Info, Section::Receiver,
                                                  Section::Memo};
    // The list is taken by value, so appending to it leaves receiverAndMemo as it was for the next
    // case.
    auto with = [](std::vector<Section> sections, std::initializer_list<Section> more) {
        sections.insert(sections.end(), more);
        return sections;
    };
    struct Case {
        bool isVirtual;
        std::vector<int64_t> statuses;
        std::vector<Section> sections;
    };
    // For both kinds the cases cover the numbers 0 to 11 once. Combinations that don't belong
    // together, physical 8 and virtual 4 to 6, expect no sections at all rather than a fallback.
    // The order within a list counts, since vectors are compared element by element.
    const std::vector<Case> cases = {
        {false, {0, 1, 5, 9, 10, 11}, receiverAndMemo},
        {false, {2, 3}, with(receiverAndMemo, {Section::Action})},
        {false, {4, 6}, with(receiverAndMemo, {Section::Delivery, Section::Action})},
        {false, {7}, {Section::Goods, Section::Info, Section::Memo, Section::Action}},
        {false, {8}, {}},
        {true, {0, 1, 8, 9, 10, 11}, {Section::Goods, Section::Info, Section::Memo}},
        {true, {2, 3, 7}, {Section::Goods, Section::Info, Section::Memo, Section::Action}},
        {true, {4, 5, 6}, {}},
    };
    for (const auto& c : cases)
        for (int64_t status : c.statuses) {
            SCOPED_TRACE(std::to_string(status) + (c.isVirtual ? " virtual" : " physical"));
            EXPECT_EQ(OrderDetailLayout::sections(status, c.isVirtual), c.sections);
        }
}

// The information rows as "title=value" (the link to more vouchers as "more"), with their insets.
std::vector<std::string> rows(const OrderDetail& record, OrderDetailLayout::Info info) {
    std::vector<std::string> shown;
    int count = OrderDetailLayout::infoRowCount(record, info);
    for (int row = 0; row < count; ++row) {
        auto line = OrderDetailLayout::infoRow(record, info, row);
        // The inset is cut to a whole number, so a change of less than a point could pass unseen.
        // For the link row the title, value and inset are not compared at all.
        shown.push_back(line.isMoreLink
                            ? "more"
                            : line.title + "=" + line.value + "/" + std::to_string(int(line.bottomInset)));
    }
    return shown;
}

// The kind and the status are given twice by every row test, here and in the Info passed to
// rows(), and have to be kept in step by hand: 未消费 goes with 7, 待付款 with 2, 退款中 with 9. The price
// "12.5" is expected back as 12.50.
json order(const json& status, bool isVirtual, const json& tickets) {
    return {{"order_status", status},       {"order_sn", "201612140900001"},
            {"orderTime", "12-14 09:00"},   {"order_online_state", isVirtual ? "2" : "1"},
            {"delivery_type_name", "包邮"}, {"total_product_price", "12.5"},
            {"mobile", "13800138000"},      {"ticket_code", tickets}};
}

TEST(OrderDetailLayout, InformationRowsWithOneTwoAndManyVouchers) {
    const std::vector<std::string> head = {"订单状态=未消费/15", "订单编号=201612140900001/15",
                                           "下单时间=12-14 09:00/15"};
    // The first three rows are common to all cases apart from the status text, so callers pass
    // what follows them. A failure is reported at the comparison inside this lambda, not at the
    // call, so the case has to be recognised by its contents.
    auto expect = [&](std::vector<std::string> tail, std::vector<std::string> shown,
                      const char* status = "未消费") {
        std::vector<std::string> all = head;
        all[0] = std::string("订单状态=") + status + "/15";
        all.insert(all.end(), tail.begin(), tail.end());
        EXPECT_EQ(shown, all);
    };
    const std::string amount = "订单金额=12.50/16", paid = "订单金额（含运费）=12.50/16";

    // Virtual goods, unused: the first code on row 4, the rest numbered on; three or more collapse.
    auto one = detail(order("未消费", true, codes(1)));
    // The Info values are the status number, whether the goods are virtual and whether the
    // vouchers are expanded. On virtual goods the last code has inset 0 and the codes before it
    // 16.
    expect({amount, "消费券1=8812 0000 0001/0"}, rows(one, {7, true, false}));
    auto two = detail(order("未消费", true, codes(2)));
    expect({amount, "消费券1=8812 0000 0001/16", "消费券2=8812 0000 0002/0"}, rows(two, {7, true, false}));
    auto five = detail(order("未消费", true, codes(5)));
    expect({amount, "消费券1=8812 0000 0001/16", "消费券2=8812 0000 0002/16", "more"},
           rows(five, {7, true, false}));
    auto expanded = rows(five, {7, true, true});
    // Three head rows, the amount and five codes make nine, with no link row left. This is fatal
    // on mismatch because index 8 is read next.
    ASSERT_EQ(expanded.size(), 9u);
    EXPECT_EQ(expanded[8], "消费券5=8812 0000 0005/0");

    // Physical goods, unused: amount and phone first, the codes from row 5.
    auto three = detail(order("未消费", false, codes(3)));
    expect({"订单金额（含运费）=12.50/16", "联系手机号=13800138000/15", "消费券1=8812 0000 0001/15",
            "消费券2=8812 0000 0002/15", "more"},
           rows(three, {7, false, false}));
    auto all = rows(three, {7, false, true});
    // Expanded, the list has 3 + 2 + 3 = 8 rows, and collapsed it has 3 + 2 + 2 and the link, also
    // 8. The count can't tell the two apart, so the last row is checked as well.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[7], "消费券3=8812 0000 0003/15");

    // Used vouchers show the first code; unpaid ones the contact phone, without a hairline inset.
    expect({amount, "消费券1=8812 0000 0001/0"},
           rows(detail(order("已消费", true, codes(1))), {8, true, false}), "已消费");
    expect({amount, "联系手机号=13800138000/0"},
           rows(detail(order("待付款", true, codes(0))), {2, true, false}), "待付款");
    // Physical goods otherwise: delivery method and amount.
    expect({"配送方式=包邮/16", "订单金额（含运费）=12.50/15"},
           rows(detail(order("待发货", false, codes(0))), {3, false, false}), "待发货");

    // Virtual goods under a part refund, or refunded in part, list every code the refund left them,
    // as the voucher list does, collapsed the same way; one refunded whole has no voucher row at all.
    // Physical goods under refund have no codes to list.
    expect({amount, "消费券1=8812 0000 0001/16", "消费券2=8812 0000 0002/0"},
           rows(detail(order("退款中", true, codes(2))), {9, true, false}), "退款中");
    expect({amount, "消费券1=8812 0000 0001/16", "消费券2=8812 0000 0002/16", "more"},
           rows(detail(order("退款中", true, codes(4))), {9, true, false}), "退款中");
    EXPECT_EQ(rows(detail(order("退款中", true, codes(4))), {9, true, true}).back(),
              "消费券4=8812 0000 0004/0");
    // Under refund an empty code list gives no voucher row, unlike an unused order, which keeps a
    // first voucher row with an empty value.
    expect({amount}, rows(detail(order("退款中", true, codes(0))), {9, true, false}), "退款中");
    expect({amount}, rows(detail(order("已退款", true, codes(0))), {11, true, false}), "已退款");
    expect({amount, "消费券1=8812 0000 0001/16", "消费券2=8812 0000 0002/0"},
           rows(detail(order("已退款", true, codes(2))), {11, true, false}), "已退款");
    expect({"配送方式=包邮/16", "订单金额（含运费）=12.50/15"},
           rows(detail(order("已退款", false, codes(0))), {11, false, false}), "已退款");
    expect({"配送方式=包邮/16", "订单金额（含运费）=12.50/15"},
           rows(detail(order("退款中", false, codes(0))), {9, false, false}), "退款中");
}

TEST(OrderDetailLayout, MissingOrNullCodesShowEmptyValues) {
    // A row whose code the order lacks, and a null list, show nothing rather than failing.
    auto none = detail(order("未消费", false, json::array()));
    EXPECT_EQ(rows(none, {7, false, false}).back(), "消费券1=/15");
    auto null = detail(order("未消费", true, nullptr));
    EXPECT_EQ(OrderDetailLayout::ticketCount(null), 0u);
    EXPECT_EQ(rows(null, {7, true, false}).back(), "消费券1=/0");
    // A null entry keeps its place and reads as empty. Skipping it would move "8812" to index 0
    // and number the vouchers wrongly.
    auto odd = detail(order("未消费", true, json::array({nullptr, "8812"})));
    EXPECT_EQ(OrderDetailLayout::ticketCode(odd, 0), "");
    EXPECT_EQ(OrderDetailLayout::ticketCode(odd, 1), "8812");
}

TEST(OrderDetailLayout, ActionButtonsFollowTheActionCode) {
    using Buttons = OrderDetailLayout::ActionButtons;
    struct Case {
        int64_t code;
        std::optional<Buttons> buttons; // nothing: the row stays as it is
    };
    // Codes 0 and 6 expect a default Buttons, which is a result to apply, while 7, -1 and 12
    // expect no result. Comparing the optionals keeps these two outcomes distinct.
    const std::vector<Case> cases = {
        {0, Buttons{}},
        {1, Buttons{"取消订单", "付款", false}},
        {2, Buttons{std::nullopt, "申请退款", true}},
        {3, Buttons{std::nullopt, "确认收货", true}},
        {4, Buttons{std::nullopt, "申请售后", true}},
        {5, Buttons{std::nullopt, "重新申请", true}},
        {6, Buttons{}},
        {7, std::nullopt},
        {-1, std::nullopt},
        {12, std::nullopt}, // a code the shop does not define
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OrderDetailLayout::actionButtons(c.code), c.buttons);
    }
}

} // namespace
} // namespace veltrox::test

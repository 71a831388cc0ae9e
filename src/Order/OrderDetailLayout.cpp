/*
 * Turns an order record into plain display data: a list of sections, rows of title and value, and
 * button titles. The status number and the virtual flag come from the record first; the caller
 * then passes them back in, for the rows packed with the expanded flag as Info. Nothing is kept
 * between calls, so infoRowCount and infoRow agree only when given the same record and the same
 * Info. Both rest on listsVouchers and ticketCount, and a change to the row order in one has to be
 * made in the other.
 */
#include "Order/OrderDetailLayout.h"

#include "Order/OrderAction.h"
#include "Order/OrderStatus.h"

#include "Model/ModelFill.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Text.h"

#include <initializer_list>

namespace veltrox {

namespace {

using Section = OrderDetailLayout::Section;

bool isOneOf(int64_t status, std::initializer_list<int64_t> statuses) {
    for (int64_t each : statuses)
        if (each == status) return true;
    return false;
}

// A virtual order under refund or refunded: the vouchers its refund left it stay the buyer's to use.
bool refundedVirtual(int64_t status, bool isVirtual) {
    return isVirtual && (status == OrderStatus::RefundUnderWay || status == OrderStatus::Refunded);
}

// Whether the information rows list every voucher of the order: an unused or expired order's, and
// those a refund left a virtual order, which show in the voucher list beside the others.
bool listsVouchers(int64_t status, bool isVirtual) {
    return status == OrderStatus::Expired || status == OrderStatus::Unused ||
           refundedVirtual(status, isVirtual);
}

std::string voucherTitle(int number) {
    return platform::Text::format("消费券%ld", static_cast<long>(number));
}

} // namespace

int64_t OrderDetailLayout::getOrderStatus(const OrderDetail& record) {
    return OrderStatus::of(record).number();
}

bool OrderDetailLayout::isVirtualOrder(const OrderDetail& record) {
    return record.order_online_state.value() != "1";
}

std::vector<Section> OrderDetailLayout::sections(int64_t status, bool isVirtual) {
    using S = OrderStatus;
    // Orders that are over, one way or another: nothing left to act on.
    auto finished = {S::Closed, S::Expired, S::RefundUnderWay, S::RefundRefused, S::Refunded};
    auto open = {S::AwaitingPayment, S::AwaitingShipment};
    // The same status can give different pages: Used has sections only for virtual orders,
    // SignedNoWaybill only for delivered ones. Either one in the other branch falls through to the
    // empty list.
    if (isVirtual) {
        if (status == S::Used || isOneOf(status, finished))
            return {Section::Goods, Section::Info, Section::Memo};
        if (status == S::Unused || isOneOf(status, open))
            return {Section::Goods, Section::Info, Section::Memo, Section::Action};
        return {};
    }
    // A parcel signed for without a waybill is laid out like a finished order, with neither a
    // delivery section nor an action row.
    if (status == S::SignedNoWaybill || isOneOf(status, finished))
        return {Section::Goods, Section::Info, Section::Receiver, Section::Memo};
    if (isOneOf(status, open))
        return {Section::Goods, Section::Info, Section::Receiver, Section::Memo, Section::Action};
    if (isOneOf(status, {S::OnItsWay, S::SignedWithWaybill}))
        return {Section::Goods, Section::Info,     Section::Receiver,
                Section::Memo,  Section::Delivery, Section::Action};
    // A delivered order that is Unused gets no receiver section; infoRow shows its mobile number
    // in row 4 instead.
    if (status == S::Unused) return {Section::Goods, Section::Info, Section::Memo, Section::Action};
    return {};
}

size_t OrderDetailLayout::ticketCount(const OrderDetail& record) {
    const auto& codes = record.ticket_code.value();
    return codes.is_array() ? codes.size() : 0;
}

std::string OrderDetailLayout::ticketCode(const OrderDetail& record, size_t index) {
    // The bound check also covers a "ticket_code" that is not an array, since its count is 0;
    // indexing the constant JSON value past its end would be undefined behaviour.
    if (index >= ticketCount(record)) return {};
    return ModelFill::textOf(record.ticket_code.value()[index]);
}

// Example: a virtual Unused order with five codes has 4 + 3 = 7 rows while collapsed and 4 + 5 = 9
// once expanded.
int OrderDetailLayout::infoRowCount(const OrderDetail& record, Info info) {
    if (!listsVouchers(info.status, info.isVirtual)) return 5;
    int fixed = info.isVirtual ? 4 : 5; // the rows before the first voucher
    int codes = static_cast<int>(ticketCount(record));
    if (codes == 0 && refundedVirtual(info.status, info.isVirtual)) return fixed; // all came back
    // Without codes one voucher row still remains, with a title and an empty value; only a
    // refunded virtual order, handled above, drops it.
    if (codes <= 1) return fixed + 1;
    // Two codes are listed in full, as a link would take the place of the second one. The limit
    // matches the `codes >= 3` test in infoRow.
    if (codes == 2 || info.expanded) return fixed + codes;
    return fixed + 3; // two codes and the link to the rest
}

OrderDetailLayout::InfoRow OrderDetailLayout::infoRow(const OrderDetail& record, Info info, int row) {
    InfoRow line;
    size_t codes = ticketCount(record);
    // The link takes the last collapsed row, so this test must come before the rows are told apart
    // by number. With five codes on a virtual order, rows 4 and 5 hold codes and row 6 is the
    // link; its title and value stay empty, leaving isMoreLink as the only mark.
    if (listsVouchers(info.status, info.isVirtual) && !info.expanded && codes >= 3 &&
        row == infoRowCount(record, info) - 1) {
        line.isMoreLink = true;
        return line;
    }
    switch (row) {
    case 0:
        return {"订单状态", record.order_status.value(), false, true, 15};
    case 1:
        return {"订单编号", record.order_sn.value(), false, false, 15};
    case 2:
        return {"下单时间", record.orderTime.value(), false, false, 15};
    default:
        break;
    }
    // Codes are indexed from zero but titled from one.
    auto voucher = [&](size_t index, double inset) {
        return InfoRow{voucherTitle(static_cast<int>(index) + 1), ticketCode(record, index), false, false,
                       inset};
    };
    if (!info.isVirtual) {
        if (row == 3) {
            if (info.status == OrderStatus::Unused)
                return {"订单金额（含运费）", amount(record), false, false, 16};
            return {"配送方式", record.delivery_type_name.value(), false, false, 16};
        }
        if (row == 4) {
            if (info.status == OrderStatus::Unused)
                return {"联系手机号", record.mobile.value(), false, false, 15};
            return {"订单金额（含运费）", amount(record), false, false, 15};
        }
        // Five fixed rows come first, so row 5 is the voucher at index 0.
        return voucher(static_cast<size_t>(row - 5), 15);
    }
    if (row == 3) return {"订单金额", amount(record), false, false, 16};
    size_t index = static_cast<size_t>(row - 4);
    // True only for the last code of the record, not the last one shown: with three codes
    // collapsed, row 5 holds index 1 and keeps the inset of 16 because the link follows it.
    bool lastCode = index + 1 == codes;
    using S = OrderStatus;
    // Statuses outside this list, such as AwaitingPayment, show the mobile number as their fifth
    // row. Used and RefundRefused are in the list though listsVouchers leaves them out, so their
    // five rows end with the first voucher alone.
    if (row == 4 && !isOneOf(info.status, {S::Expired, S::Unused, S::Used, S::RefundUnderWay,
                                           S::RefundRefused, S::Refunded}))
        return {"联系手机号", record.mobile.value(), false, false, codes >= 1 ? 16.0 : 0.0};
    if (row == 4) return voucher(0, codes >= 1 && !lastCode ? 16 : 0);
    return voucher(index, lastCode ? 0 : 16);
}

std::string OrderDetailLayout::amount(const OrderDetail& record) {
    return ShopText::price(record.total_product_price.value());
}

std::optional<OrderDetailLayout::ActionButtons> OrderDetailLayout::actionButtons(int64_t code) {
    switch (code) {
    case OrderAction::Pay:
        return ActionButtons{"取消订单", "付款", false};
    case OrderAction::Refund:
        return ActionButtons{std::nullopt, "申请退款", true};
    case OrderAction::ConfirmReceipt:
        return ActionButtons{std::nullopt, "确认收货", true};
    case OrderAction::AfterSale:
        return ActionButtons{std::nullopt, "申请售后", true};
    case OrderAction::ApplyAgain:
        return ActionButtons{std::nullopt, "重新申请", true};
    case OrderAction::None:
    case OrderAction::Settled:
        // An engaged result with both titles empty hides both buttons, which differs from the
        // nullopt of an unknown code.
        return ActionButtons{};
    default:
        return std::nullopt;
    }
}

} // namespace veltrox

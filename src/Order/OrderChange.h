// The change an order page asks of the server ("type" of EBusinessServer::changeOrder), sent as
// text. Each succeeds with the page's own toast, then the order is loaded again.
//
//     changeOrder(OrderChange::Cancel, "取消订单成功");
#pragma once

namespace veltrox {

struct OrderChange {
    OrderChange() = delete;

    static constexpr const char* Cancel = "1";         // "取消订单" of an unpaid order
    static constexpr const char* ConfirmReceipt = "2"; // "确认收货"
    static constexpr const char* ExtendReceipt = "3"; // "延长收货时间": more days before receipt is assumed
};

} // namespace veltrox

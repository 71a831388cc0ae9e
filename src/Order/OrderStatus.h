// The status number of an order: what the order pages derive from the server's status text
// ("order_status"). The numbers are the shop's own and appear in tables of what each page shows;
// OrderDetailLayout::getOrderStatus reads them from the text.
//
//     if (status == OrderStatus::Unused) ...   // "未消费": vouchers not yet used
#pragma once

#include <cstdint>

namespace veltrox {

struct OrderStatus {
    OrderStatus() = delete;

    static constexpr int64_t Closed = 0;            // "交易已关闭"
    static constexpr int64_t Expired = 1;           // "已过期"
    static constexpr int64_t AwaitingPayment = 2;   // "待付款"
    static constexpr int64_t AwaitingShipment = 3;  // "待发货"
    static constexpr int64_t OnItsWay = 4;          // "待收货"
    static constexpr int64_t SignedNoWaybill = 5;   // "已签收" without a waybill number
    static constexpr int64_t SignedWithWaybill = 6; // "已签收" with one
    static constexpr int64_t Unused = 7;            // "未消费"
    static constexpr int64_t Used = 8;              // "已消费"
    static constexpr int64_t RefundUnderWay = 9;    // "退款中", and any text the app does not know
    static constexpr int64_t RefundRefused = 10;    // "拒绝退款"
    static constexpr int64_t Refunded = 11;         // "已退款"
};

} // namespace veltrox

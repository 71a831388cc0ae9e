// The status of a shop order, read once from the server's status text ("order_status") and, for
// "已签收", whether the order has a waybill number. Everything the order pages decide by status comes
// from here: the status number (whose values the shop's own tables of sections use), the colour the
// status is written in, whether the status row leads to the refund's details, and whether the
// delivery row shows the receipt notice.
//
// Every text the shop sends is named once in OrderStatus.cpp. A text it does not name reads as
// status 9 (as "退款中" does: its row leads to the refund) but is written in the green of a settled
// order, as the shop's lists write every text they do not know.
//
//     auto status = OrderStatus::of(record);                 // "待收货" -> 4
//     label.setTextColor(status.color(closedGrey));          // system orange
#pragma once

#include "Model/OrderDetail.h"

#include "platform/graphics/Color.h"

#include <cstdint>
#include <string>

namespace veltrox {

class OrderStatus {
public:
    static constexpr int64_t Closed = 0;            // "交易已关闭"
    static constexpr int64_t Expired = 1;           // "已过期"
    static constexpr int64_t AwaitingPayment = 2;   // "待付款"
    static constexpr int64_t AwaitingShipment = 3;  // "待发货"
    static constexpr int64_t OnItsWay = 4;          // "待收货"
    static constexpr int64_t SignedNoWaybill = 5;   // "已签收" without a waybill number
    static constexpr int64_t SignedWithWaybill = 6; // "已签收" with one
    static constexpr int64_t Unused = 7;            // "未消费"
    static constexpr int64_t Used = 8;              // "已消费"
    static constexpr int64_t RefundUnderWay = 9;    // "退款中", and any text the shop does not name
    static constexpr int64_t RefundRefused = 10;    // "拒绝退款"
    static constexpr int64_t Refunded = 11;         // "已退款"

    // How a status is written: in the page's closed grey, the system orange while the order waits on
    // someone, the app's green once it is settled.
    enum class Tone { Closed, Waiting, Settled };

    // The status of a status text; `hasWaybill` tells "已签收" with a waybill number from one without.
    static OrderStatus of(const std::string& text, bool hasWaybill = false);
    // The status of a record: its status text and whether its "delivery_sn" is a non-empty text.
    static OrderStatus of(const OrderDetail& record);

    int64_t number() const { return m_number; }
    Tone tone() const { return m_tone; }
    // The status written in its tone: `closed` for the closed grey (each page has its own).
    platform::Color color(platform::Color closed) const;
    // A refund's status row (9, 10) leads to the refund's details.
    bool opensRefund() const { return m_number == RefundUnderWay || m_number == RefundRefused; }
    // "已签收": the goods arrived, so the delivery row has no receipt notice.
    bool isSignedFor() const { return m_number == SignedNoWaybill || m_number == SignedWithWaybill; }

    bool operator==(const OrderStatus&) const = default;

private:
    OrderStatus(int64_t number, Tone tone) : m_number(number), m_tone(tone) {}
    int64_t m_number;
    Tone m_tone;
};

} // namespace veltrox

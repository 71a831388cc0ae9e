/*
 * Maps the shop's status text to a number and a tone, and the tone to a colour. One table holds
 * both, so a new status needs one row there; the waybill is the single fact beyond the text that
 * alters the number.
 */
#include "Order/OrderStatus.h"

#include "Common/Views/ScreenKit.h"

namespace veltrox {

namespace {

// The phone OS's orange: full red, half green.
constexpr platform::Color kSystemOrange{1.0, 0.5, 0.0, 1.0};

// A row of the lookup table; `text` is compared whole, so a status with extra characters does not
// match.
struct Named {
    const char* text;
    int64_t number; // for "已签收", the number without a waybill
    OrderStatus::Tone tone;
};

using Tone = OrderStatus::Tone;

// Every status text the shop sends, once.
constexpr Named kNamed[] = {
    {"交易已关闭", OrderStatus::Closed, Tone::Closed},
    {"已过期", OrderStatus::Expired, Tone::Closed},
    {"待付款", OrderStatus::AwaitingPayment, Tone::Waiting},
    {"待发货", OrderStatus::AwaitingShipment, Tone::Waiting},
    {"待收货", OrderStatus::OnItsWay, Tone::Waiting},
    {"已签收", OrderStatus::SignedNoWaybill, Tone::Settled},
    {"未消费", OrderStatus::Unused, Tone::Waiting},
    {"已消费", OrderStatus::Used, Tone::Settled},
    {"退款中", OrderStatus::RefundUnderWay, Tone::Waiting},
    {"拒绝退款", OrderStatus::RefundRefused, Tone::Waiting},
    {"已退款", OrderStatus::Refunded, Tone::Settled},
};

} // namespace

OrderStatus OrderStatus::of(const std::string& text, bool hasWaybill) {
    for (const auto& named : kNamed) {
        if (text != named.text) continue;
        // A signed order has two numbers under one text: "已签收" with a waybill gives
        // SignedWithWaybill, without one SignedNoWaybill, both in the same tone.
        if (named.number == SignedNoWaybill && hasWaybill) return {SignedWithWaybill, named.tone};
        return {named.number, named.tone};
    }
    // Reached by any text outside the table, the empty one included. The tone is Settled here, so
    // the colour is green, while a listed "退款中" shows orange.
    return {RefundUnderWay, Tone::Settled};
}

OrderStatus OrderStatus::of(const OrderDetail& record) {
    // An empty `delivery_sn` counts as having no waybill.
    return of(record.order_status.value(), !record.delivery_sn.value().empty());
}

// The caller chooses the colour for closed and expired orders; the other tones have fixed ones.
platform::Color OrderStatus::color(platform::Color closed) const {
    switch (m_tone) {
    case Tone::Closed:
        return closed;
    case Tone::Waiting:
        return kSystemOrange;
    case Tone::Settled:
        break;
    }
    return ScreenKit::green();
}

} // namespace veltrox

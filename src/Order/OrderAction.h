// The action code of an order ("status_num"): the server's word on what the user may do with the
// order next, independent of its status text. The order detail page's action row offers the
// buttons of the code; a code the shop does not define (7 or more, or below 0) leaves the row's
// two buttons as the row has them, untitled.
//
//     if (code == OrderAction::ConfirmReceipt) ...   // "确认收货"
#pragma once

#include <cstdint>

namespace veltrox {

struct OrderAction {
    OrderAction() = delete;

    static constexpr int64_t None = 0;           // nothing to do (and a code that is no number)
    static constexpr int64_t Pay = 1;            // "取消订单" or "付款"
    static constexpr int64_t Refund = 2;         // "申请退款": a refund of an order not yet shipped
    static constexpr int64_t ConfirmReceipt = 3; // "确认收货"
    static constexpr int64_t AfterSale = 4;      // "申请售后": a return after receipt
    static constexpr int64_t ApplyAgain = 5;     // "重新申请" after a refused application
    static constexpr int64_t Settled = 6;        // nothing more to do
};

} // namespace veltrox

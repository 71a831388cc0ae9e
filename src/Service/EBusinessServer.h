// The shop: flash-sale and lottery goods, goods detail and the purchase check, orders and their
// status changes, payment, refunds and returns with waybills, delivery addresses, vouchers, the
// shop account counters and draw results. "sid" "APP0006", "rid" "IFAPP0017", always the session
// key. Body values are the caller's values under the same keys, unchanged (a key left out is sent as
// the empty text).
//
// Unlike the other services the shop writes nothing to the error log and fills its models by
// property name (see ModelFill). The payment parameters carry the merchant's signing key: they are
// handed to the caller in memory and never logged, stored or shown by this class.
#pragma once

#include "Model/DeliveryListReply.h"
#include "Model/GoodsDetailReply.h"
#include "Model/GoodsOnSale.h"
#include "Model/Lottery.h"
#include "Model/LotteryResultReply.h"
#include "Model/MyLuckDraw.h"
#include "Model/OrderDetail.h"
#include "Model/OrderModal.h"
#include "Model/Receiver.h"
#include "Model/RefundDetailReply.h"
#include "Model/ShopPage.h"
#include "Model/Ticket.h"
#include "Service/ServiceCallbacks.h"

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace veltrox {

class EBusinessServer {
public:
    EBusinessServer() = delete;

    using Value = Success<nlohmann::json>; // "success", the body or a value of it

    // The envelope of a shop request and the DES key that decrypts its reply.
    static platform::Result<std::pair<nlohmann::json, std::string>>
    getParametersWithTid(const std::string& tid, const nlohmann::json& body);

    static void getGoodsList(const nlohmann::json& params, Success<ShopPage<GoodsOnSale>> success,
                             Failure failed); // 1001 {start, ptId}
    static void getLotteryList(const nlohmann::json& params, Success<ShopPage<Lottery>> success,
                               Failure failed); // 1002 {start, ptId}
    static void changeOrder(const nlohmann::json& params, Value success,
                            Failure failed); // 1003 {order_sn, type}: "success"
    static void payOrder(const nlohmann::json& params, Value success,
                         Failure failed); // 1004 {order_sn, type, pay_type}: body
    static void getMyOrders(const nlohmann::json& params, Success<ShopPage<OrderModal>> success,
                            Failure failed); // 1005 {order_type, start}
    static void getMyVouchers(const nlohmann::json& params, Success<ShopPage<Ticket>> success,
                              Failure failed); // 1006 {ticket_status, start}
    static void getMyLotteryList(const nlohmann::json& params, Success<ShopPage<MyLuckDraw>> success,
                                 Failure failed); // 1007 {start}
    static void getLotteryResult(const nlohmann::json& params, Success<LotteryResultReply> success,
                                 Failure failed); // 1008 {order_sn}
    static void getReceiverList(const nlohmann::json& params, Success<ShopPage<Receiver>> success,
                                Failure failed); // 1009 {start}
    // 1010 {ship_name, mobile, area_store, address, zip_code, is_default, receiver_id}: "success"
    static void setReceiver(const nlohmann::json& params, Value success, Failure failed);
    static void delReceiver(const nlohmann::json& params, Value success,
                            Failure failed); // 1011 {receiver_id}: "success"
    static void getOrderDetail(const nlohmann::json& params, Success<OrderDetail> success,
                               Failure failed); // 1012 {order_sn}
    static void refund(const nlohmann::json& params, Value success,
                       Failure failed); // 1013 {order_sn, reason, refund_total, remark}: body
    // 1014 {refund_type}: {"total_count", "list"} of the body (a key the body lacks is left out)
    static void refundReasonList(const nlohmann::json& params, Value success, Failure failed);
    static void refundDetail(const nlohmann::json& params, Success<RefundDetailReply> success,
                             Failure failed);                                               // 1015 {order_sn}
    static void getDeliveryListSuccess(Success<DeliveryListReply> success, Failure failed); // 1016 {}
    // 1017 {type, goods_id, ptId, flag, init_flag}: see GoodsDetailReply
    static void getGoodsDetail(const nlohmann::json& params, Success<GoodsDetailReply> success,
                               Failure failed);
    // 1018 {goods_id, ptId, specification, receiver_id, phone_num, memo, count, delivery_number, type}: body
    static void submitOrders(const nlohmann::json& params, Value success, Failure failed);
    static void getPaymentListSuccess(Value success, Failure failed); // 1019 {}: the body's "configList"
    // 1020 {}: {"ticket_count", "luck_draw_count"} of the body (a key the body lacks is left out)
    static void getMyAccountSuccess(Value success, Failure failed);
    static void getOrdersFilter(const nlohmann::json& params, Value success,
                                Failure failed); // 1021 {goods_id, ptId, specification}: body
    // 1023 {order_sn, pay_type}: the body's "content", the payment parameters with the signing key
    static void getPayParam(const nlohmann::json& params, Value success, Failure failed);
    // 1024 to the file server {order_sn, reason, refund_total, remark} and the image data
    // "img1" to "img3" given: "success"
    static void refundGoods(const nlohmann::json& params, Value success, Failure failed);
    // 1025 {order_sn, delivery_sn, delivery_corp_id}: "success"
    static void submitDeliverySN(const nlohmann::json& params, Value success, Failure failed);

    // The goods-detail answer of a reply body for the init_flag the request carried.
    static GoodsDetailReply goodsDetail(const nlohmann::json& body, const std::string& initFlag);
};

} // namespace veltrox

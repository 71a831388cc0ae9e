/*
 * Sends the shop's requests and shapes their replies for the caller. Most methods only choose an
 * interface id, the body keys and a helper; the helpers differ in what they answer (a fixed text,
 * the whole body, chosen members or a page of models) and meet in one send function that turns
 * error logging off. The payment parameters and the goods return build their own calls, the first
 * to wipe its copies of the reply and the second to attach images, so each has to turn logging off
 * itself. Handlers run after the method has returned, so they capture by value whatever they need.
 */
#include "Service/EBusinessServer.h"

#include "Common/Util/SecretText.h"
#include "Common/Util/SecurityDES.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceParams.h"

#include <initializer_list>

namespace veltrox {

namespace {

// Shared by the shop requests and never changed; getParametersWithTid works on a copy when it sets
// a "tid".
const ServiceCode kShop = ServiceCalls::code("IFAPP0017", ServiceCalls::Key::Session, "APP0006");

using Keys = std::initializer_list<std::string_view>;

// A shop request whose accepted reply body goes to `take`; nothing is logged.
void send(std::string tid, nlohmann::json body, std::function<void(const nlohmann::json& body)> take,
          Failure failed) {
    // The common path of the shop helpers. The handler unwraps the reply, so `take` sees only the
    // body, and only through a reference: it has to copy whatever it keeps beyond its own run.
    ServiceCall call = ServiceCalls::make(kShop, std::move(tid), std::move(body), std::move(failed));
    // Has to be set before the call is moved into ServiceRequest::send. A request that bypasses
    // this function must set it too, or the shop's rule of logging nothing no longer holds for it.
    call.logsErrors = false;
    call.accepted = [take = std::move(take)](const nlohmann::json& reply) { take(ReplyCheck::body(reply)); };
    ServiceRequest::send(std::move(call));
}

void sendForText(std::string tid, const nlohmann::json& params, Keys keys, EBusinessServer::Value success,
                 Failure failed) {
    // The reply body is ignored: acceptance alone counts as success. `keys` is used up here while
    // the body is built, so no copy of it is needed.
    send(
        std::move(tid), ServiceParams::body(params, keys),
        [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); },
        std::move(failed));
}

void sendForBody(std::string tid, nlohmann::json body, EBusinessServer::Value success, Failure failed) {
    send(
        std::move(tid), std::move(body),
        [success](const nlohmann::json& replyBody) { callBack(success, replyBody); }, std::move(failed));
}

// Answers the members `keys` of the accepted body that it holds, as one dictionary.
void sendForMembers(std::string tid, nlohmann::json body, Keys keys, EBusinessServer::Value success,
                    Failure failed) {
    // An initializer_list does not own its elements; their array is gone once the caller's
    // statement ends. The handler runs later, so the names are copied into strings it can own.
    std::vector<std::string> wanted(keys.begin(), keys.end());
    send(
        std::move(tid), std::move(body),
        [success, wanted](const nlohmann::json& replyBody) {
            // Starts as an object, so a body with none of the wanted members answers {} and not
            // null. With "total_count" and "list" wanted, the body {"list": [], "x": 1} answers
            // {"list": []}.
            nlohmann::json picked = nlohmann::json::object();
            for (const std::string& key : wanted)
                if (const nlohmann::json* value = ModelFill::member(replyBody, key)) picked[key] = *value;
            callBack(success, picked);
        },
        std::move(failed));
}

// Answers the accepted body's member `key` (null when it lacks it).
void sendForMember(std::string tid, nlohmann::json body, std::string key, EBusinessServer::Value success,
                   Failure failed) {
    // A body without the member still reaches `success`, with null, and not `failed`, so callers
    // have to check the value.
    send(
        std::move(tid), std::move(body),
        [success, key](const nlohmann::json& replyBody) {
            callBack(success, ModelFill::valueOf(replyBody, key));
        },
        std::move(failed));
}

template <typename T>
void sendForPage(std::string tid, const nlohmann::json& params, Keys keys, Success<ShopPage<T>> success,
                 Failure failed) {
    // T decides only how the entries of the page are read; ShopPage<T>::from does the reading.
    // Adding a paged request takes an id, its keys and a model type.
    send(
        std::move(tid), ServiceParams::body(params, keys),
        [success](const nlohmann::json& body) { callBack(success, ShopPage<T>::from(body)); },
        std::move(failed));
}

// The model `T` filled from the accepted body's member `key`.
template <typename T> T fromMember(const nlohmann::json& body, const char* key) {
    // A missing member gives a default T, so the caller gets an empty model and no failure. A
    // screen that must tell "absent" from "empty" cannot do so from this result.
    const nlohmann::json* value = ModelFill::member(body, key);
    return value ? ModelFill::make<T>(*value) : T{};
}

} // namespace

platform::Result<std::pair<nlohmann::json, std::string>>
EBusinessServer::getParametersWithTid(const std::string& tid, const nlohmann::json& body) {
    // Builds only the envelope and sends nothing; the caller does the sending and later decrypts
    // the reply with the key in the pair's second place.
    ServiceCode code = kShop;
    code.tid = tid;
    platform::Result<nlohmann::json> envelope = RequestEnvelope::build(code, body);
    // A failed build returns its error unchanged, before the key is asked for, so a caller gets
    // either both values or neither.
    if (!envelope.ok()) return envelope.error();
    return std::make_pair(std::move(envelope).value(), SecurityDES::getDESKey());
}

void EBusinessServer::getGoodsList(const nlohmann::json& params, Success<ShopPage<GoodsOnSale>> success,
                                   Failure failed) {
    sendForPage<GoodsOnSale>("IF00171001", params, {"start", "ptId"}, std::move(success), std::move(failed));
}

void EBusinessServer::getLotteryList(const nlohmann::json& params, Success<ShopPage<Lottery>> success,
                                     Failure failed) {
    sendForPage<Lottery>("IF00171002", params, {"start", "ptId"}, std::move(success), std::move(failed));
}

void EBusinessServer::changeOrder(const nlohmann::json& params, Value success, Failure failed) {
    // The answer is the fixed text "success". A caller that needs data from the reply has to use a
    // method that hands on the body, as payOrder does.
    sendForText("IF00171003", params, {"order_sn", "type"}, std::move(success), std::move(failed));
}

void EBusinessServer::payOrder(const nlohmann::json& params, Value success, Failure failed) {
    sendForBody("IF00171004", ServiceParams::body(params, {"order_sn", "type", "pay_type"}),
                std::move(success), std::move(failed));
}

void EBusinessServer::getMyOrders(const nlohmann::json& params, Success<ShopPage<OrderModal>> success,
                                  Failure failed) {
    sendForPage<OrderModal>("IF00171005", params, {"order_type", "start"}, std::move(success),
                            std::move(failed));
}

void EBusinessServer::getMyVouchers(const nlohmann::json& params, Success<ShopPage<Ticket>> success,
                                    Failure failed) {
    sendForPage<Ticket>("IF00171006", params, {"ticket_status", "start"}, std::move(success),
                        std::move(failed));
}

void EBusinessServer::getMyLotteryList(const nlohmann::json& params, Success<ShopPage<MyLuckDraw>> success,
                                       Failure failed) {
    sendForPage<MyLuckDraw>("IF00171007", params, {"start"}, std::move(success), std::move(failed));
}

void EBusinessServer::getLotteryResult(const nlohmann::json& params, Success<LotteryResultReply> success,
                                       Failure failed) {
    // The model sits one level down, under "luckDrawResult", so the page and whole-body helpers do
    // not fit. A reply without that member still succeeds, with an empty result.
    send(
        "IF00171008", ServiceParams::body(params, {"order_sn"}),
        [success](const nlohmann::json& body) {
            callBack(success, LotteryResultReply{fromMember<LuckDrawResult>(body, "luckDrawResult")});
        },
        std::move(failed));
}

void EBusinessServer::getReceiverList(const nlohmann::json& params, Success<ShopPage<Receiver>> success,
                                      Failure failed) {
    sendForPage<Receiver>("IF00171009", params, {"start"}, std::move(success), std::move(failed));
}

void EBusinessServer::setReceiver(const nlohmann::json& params, Value success, Failure failed) {
    // ServiceParams::body sends these keys and no others, so a new address field has to be added
    // here before it can reach the server.
    sendForText("IF00171010", params,
                {"ship_name", "mobile", "area_store", "address", "zip_code", "is_default", "receiver_id"},
                std::move(success), std::move(failed));
}

void EBusinessServer::delReceiver(const nlohmann::json& params, Value success, Failure failed) {
    sendForText("IF00171011", params, {"receiver_id"}, std::move(success), std::move(failed));
}

void EBusinessServer::getOrderDetail(const nlohmann::json& params, Success<OrderDetail> success,
                                     Failure failed) {
    send(
        "IF00171012", ServiceParams::body(params, {"order_sn"}),
        [success](const nlohmann::json& body) {
            callBack(success, fromMember<OrderDetail>(body, "orderDetail"));
        },
        std::move(failed));
}

void EBusinessServer::refund(const nlohmann::json& params, Value success, Failure failed) {
    // Takes the same four fields as refundGoods, but sends no images and answers the reply body
    // instead of a fixed text.
    sendForBody("IF00171013", ServiceParams::body(params, {"order_sn", "reason", "refund_total", "remark"}),
                std::move(success), std::move(failed));
}

void EBusinessServer::refundReasonList(const nlohmann::json& params, Value success, Failure failed) {
    sendForMembers("IF00171014", ServiceParams::body(params, {"refund_type"}), {"total_count", "list"},
                   std::move(success), std::move(failed));
}

void EBusinessServer::refundDetail(const nlohmann::json& params, Success<RefundDetailReply> success,
                                   Failure failed) {
    send(
        "IF00171015", ServiceParams::body(params, {"order_sn"}),
        [success](const nlohmann::json& body) {
            callBack(success, RefundDetailReply{fromMember<RefundDetail>(body, "refundDetail")});
        },
        std::move(failed));
}

void EBusinessServer::getDeliveryListSuccess(Success<DeliveryListReply> success, Failure failed) {
    send(
        "IF00171016", nlohmann::json::object(),
        [success](const nlohmann::json& body) {
            // Count and list are read independently, so either one is answered when the other is
            // missing. The count is taken over as it stands, while each list item becomes a
            // Delivery.
            DeliveryListReply answer;
            if (const nlohmann::json* count = ModelFill::member(body, "total_count"))
                answer.total_count = *count;
            if (const nlohmann::json* items = ModelFill::member(body, "list"))
                answer.list = ModelFill::listOf<Delivery>(*items);
            callBack(success, answer);
        },
        std::move(failed));
}

void EBusinessServer::getGoodsDetail(const nlohmann::json& params, Success<GoodsDetailReply> success,
                                     Failure failed) {
    // Read now and captured as text, because the reply handler needs the flag to choose the
    // answer's shape and `params` is only a reference to the caller's object.
    std::string initFlag = ServiceParams::text(params, "init_flag");
    send(
        "IF00171017", ServiceParams::body(params, {"type", "goods_id", "ptId", "flag", "init_flag"}),
        [success, initFlag](const nlohmann::json& body) { callBack(success, goodsDetail(body, initFlag)); },
        std::move(failed));
}

void EBusinessServer::submitOrders(const nlohmann::json& params, Value success, Failure failed) {
    sendForBody("IF00171018",
                ServiceParams::body(params, {"goods_id", "ptId", "specification", "receiver_id", "phone_num",
                                             "memo", "count", "delivery_number", "type"}),
                std::move(success), std::move(failed));
}

void EBusinessServer::getPaymentListSuccess(Value success, Failure failed) {
    sendForMember("IF00171019", nlohmann::json::object(), "configList", std::move(success),
                  std::move(failed));
}

void EBusinessServer::getMyAccountSuccess(Value success, Failure failed) {
    sendForMembers("IF00171020", nlohmann::json::object(), {"ticket_count", "luck_draw_count"},
                   std::move(success), std::move(failed));
}

void EBusinessServer::getOrdersFilter(const nlohmann::json& params, Value success, Failure failed) {
    sendForBody("IF00171021", ServiceParams::body(params, {"goods_id", "ptId", "specification"}),
                std::move(success), std::move(failed));
}

void EBusinessServer::getPayParam(const nlohmann::json& params, Value success, Failure failed) {
    // NOTE: "content" holds the merchant's signing key. It goes to the callback only: the shop
    // never logs, and nothing here stores or shows it. The two copies made here (the body and its
    // "content") are wiped once the callback has run; the service frame wipes the reply itself.
    ServiceCall call = ServiceCalls::make(
        kShop, "IF00171023", ServiceParams::body(params, {"order_sn", "pay_type"}), std::move(failed));
    // This call does not go through the local send function, so logging is turned off here. That
    // function hands its receiver a const body, which could not be wiped.
    call.logsErrors = false;
    call.accepted = [success = std::move(success)](const nlohmann::json& reply) {
        nlohmann::json body = ReplyCheck::body(reply);
        // `content` is an object of its own, so wiping the body next does not touch it.
        nlohmann::json content = ModelFill::valueOf(body, "content");
        // The body is wiped before the callback because nothing needs it any more. `content` has
        // to stay intact until the callback returns and is wiped straight after, so moving that
        // second wipe up would hand the caller erased parameters.
        SecretText::wipe(body);
        callBack(success, content);
        SecretText::wipe(content);
    };
    ServiceRequest::send(std::move(call));
}

void EBusinessServer::refundGoods(const nlohmann::json& params, Value success, Failure failed) {
    ServiceCall call = ServiceCalls::make(
        kShop, "IF00171024", ServiceParams::body(params, {"order_sn", "reason", "refund_total", "remark"}),
        std::move(failed));
    call.logsErrors = false;
    // Creates the image set before it is filled; writing through an empty optional is undefined.
    // The other shop requests leave it unset.
    call.images.emplace();
    // An entry is written under each of the three names, whether or not the caller gave that
    // image. The names are both the parameter keys and the keys of the upload.
    for (const char* image : {"img1", "img2", "img3"})
        (*call.images)[image] = ServiceParams::data(params, image);
    call.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    ServiceRequest::send(std::move(call));
}

void EBusinessServer::submitDeliverySN(const nlohmann::json& params, Value success, Failure failed) {
    sendForText("IF00171025", params, {"order_sn", "delivery_sn", "delivery_corp_id"}, std::move(success),
                std::move(failed));
}

GoodsDetailReply EBusinessServer::goodsDetail(const nlohmann::json& body, const std::string& initFlag) {
    GoodsDetailReply answer;
    // Only the exact text "0" selects the first-load answer. Any other flag, such as "1" or the
    // empty text, answers the whole body and leaves the separate fields at their defaults.
    if (initFlag != "0") {
        answer.body = body;
        return answer;
    }
    // For the flag "0" the body itself is not copied into the answer; only the three members below
    // are taken. With {"message": "m"} the answer has firstLoad true, that message, an untouched
    // defSpeMap and a default goodsDetail.
    answer.firstLoad = true;
    if (const nlohmann::json* message = ModelFill::member(body, "message")) answer.message = *message;
    if (const nlohmann::json* defSpeMap = ModelFill::member(body, "defSpeMap")) answer.defSpeMap = *defSpeMap;
    answer.goodsDetail = fromMember<GoodsDetail>(body, "goodsDetail");
    return answer;
}

} // namespace veltrox

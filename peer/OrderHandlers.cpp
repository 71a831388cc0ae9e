#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// getMyAccount: the vouchers to use and the account's lottery entries, as their lists hold them.
json getMyAccount(ServerState& s, const RecordedRequest&, const std::string& account) {
    return ok({{"ticket_count", std::to_string(s.vouchersOf(account, false).size())},
               {"luck_draw_count", std::to_string(s.lottery.entryCount(account))}});
}

// getMyOrders
json getMyOrders(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(tab, "order_type");
    NEED(start, "start");
    return s.orders.list(account, tab, start);
}

// getOrderDetail
json getOrderDetail(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    return s.orders.detail(account, orderSn);
}

// changeOrder
json changeOrder(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    NEED(type, "type");
    return s.orders.change(account, orderSn, type);
}

// refundDetail
json refundDetail(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    return s.orders.refundDetail(account, orderSn);
}

// A refund or a return as the order book takes it: the photos of a return are the parts after "json".
json applyFor(ServerState& s, OrderBook::Kind kind, const RecordedRequest& r, const std::string& account) {
    if (const char* key = lacking(r.body, {"order_sn", "reason", "refund_total", "remark"}))
        return missing(key);
    OrderBook::Application a{
        r.body["order_sn"], r.body["reason"], r.body["refund_total"], r.body["remark"], {}};
    for (const auto& part : r.parts)
        if (part.name != "json") a.images.push_back(s.storeUpload(account, part));
    return s.orders.apply(account, kind, a);
}

// refund: a refund only (JSON).
json refund(ServerState& s, const RecordedRequest& r, const std::string& account) {
    return applyFor(s, OrderBook::Kind::RefundOnly, r, account);
}

// refundGoods: a return of goods (file server).
json refundGoods(ServerState& s, const RecordedRequest& r, const std::string& account) {
    return applyFor(s, OrderBook::Kind::Return, r, account);
}

// submitDeliverySN: the carrier is one of the list of IF00171016.json.
json submitDeliverySN(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    NEED(waybill, "delivery_sn");
    NEED(carrier, "delivery_corp_id");
    for (const auto& c : s.readOnce["IF00171016"].value("list", json::array()))
        if (c.value("pk_id", "") == carrier)
            return s.orders.sendBack(account, orderSn, c.value("delivery_corp_name", ""), waybill);
    return rejection("06007", "物流公司不存在");
}

} // namespace

void addOrderHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00171020", getMyAccount);
    add(table, state, "IF00171005", getMyOrders);
    add(table, state, "IF00171012", getOrderDetail);
    add(table, state, "IF00171003", changeOrder);
    add(table, state, "IF00171013", refund);
    add(table, state, "IF00171024", refundGoods);
    add(table, state, "IF00171015", refundDetail);
    add(table, state, "IF00171025", submitDeliverySN);
}

} // namespace peer

#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// getMyVouchers: pages of the account's vouchers of one state ("0" to use, "1" used) after the
// voucher "start", newest first.
json getMyVouchers(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(status, "ticket_status");
    NEED(start, "start");
    return ok(pageOf(s.vouchersOf(account, status == "1"), start, s.voucherPageSize, "ticket_id"));
}

// getGoodsList: the goods of the day's sale periods, each running or coming as of now.
json getGoodsList(ServerState& s, const RecordedRequest&, const std::string&) {
    return ok(s.rules.saleList());
}

// getReceiverList
json getReceiverList(ServerState& s, const RecordedRequest& r, const std::string& account) {
    if (const char* key = lacking(r.body, {"start"})) return missing(key);
    return ok({{"haveNext", "0"}, {"list", s.addresses.of(account)}});
}

// setReceiver: adds (empty "receiver_id") or changes one address.
json setReceiver(ServerState& s, const RecordedRequest& r, const std::string& account) {
    if (const char* key = lacking(r.body, {"ship_name", "mobile", "area_store", "address", "zip_code",
                                           "is_default", "receiver_id"}))
        return missing(key);
    return s.addresses.set(account, r.body);
}

// getGoodsDetail: a goods the shop sells, its sale running, coming or over as of now; a lottery goods
// in its running period, telling the account whether it is in that draw already.
// Its "defaultReceiver" is the account's own default address, nothing when it has none.
json getGoodsDetail(ServerState& s, const RecordedRequest& r, const std::string& account) {
    if (const char* key = lacking(r.body, {"type", "goods_id", "ptId", "flag", "init_flag"}))
        return missing(key);
    auto page = s.rules.goodsPage(r.body["goods_id"], r.body["ptId"], account);
    if (!page) return rejection("06011", "商品不存在或已下架");
    (*page)["goodsDetail"]["defaultReceiver"] = s.addresses.defaultOf(account);
    return ok(*page);
}

// submitOrders: a purchase in a goods' running sale or an entry in a lottery goods' running draw,
// as the shop's rules take them.
json submitOrders(ServerState& s, const RecordedRequest& r, const std::string& account) {
    if (const char* key = lacking(r.body, {"goods_id", "ptId", "receiver_id", "phone_num", "memo", "count",
                                           "delivery_number", "type"}))
        return missing(key);
    // The chosen specification is a dictionary of names to values, empty for goods without one.
    if (!r.body.contains("specification") || !r.body["specification"].is_object())
        return missing("specification");
    return s.rules.submit(account, r.body);
}

// getOrdersFilter: what is left to the account of the goods' limit ("limit_count", what its row
// and its notice tell) in the period its page shows.
json getOrdersFilter(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(goodsId, "goods_id");
    NEED(ptId, "ptId");
    return s.rules.limitReply(account, goodsId, ptId);
}

// getPayParam: the parameters of an order of the account's book waiting for payment.
json getPayParam(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    return s.orders.payParams(account, orderSn);
}

// payOrder: the payment report of an order of the account's book.
json payOrder(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    return s.orders.pay(account, orderSn);
}

// delReceiver
json delReceiver(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(id, "receiver_id");
    return s.addresses.remove(account, id);
}

// getLotteryList: the lottery goods, each in its running period, "pageSize" rows a page after the
// goods "start", "haveNext" "1" while rows follow (else the lottery list's own).
json getLotteryList(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(start, "start");
    json page = pageOf(s.rules.lotteryRows(account), start, s.rules.lotteryPageSize(), "goods_id");
    if (page["haveNext"] != "1") page["haveNext"] = s.rules.lotteryLastHaveNext();
    return ok(page);
}

// getMyLotteryList: the account's entries, a page after the entry "start".
json getMyLotteryList(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(start, "start");
    return ok(s.lottery.entryPage(account, start, s.entryPageSize));
}

// getLotteryResult: the draw of one of the account's entries, filed under its order number.
json getLotteryResult(ServerState& s, const RecordedRequest& r, const std::string& account) {
    NEED(orderSn, "order_sn");
    return s.lottery.result(account, orderSn);
}

} // namespace

void addShopHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00171006", getMyVouchers);
    add(table, state, "IF00171001", getGoodsList);
    add(table, state, "IF00171009", getReceiverList);
    add(table, state, "IF00171010", setReceiver);
    add(table, state, "IF00171017", getGoodsDetail);
    add(table, state, "IF00171018", submitOrders);
    add(table, state, "IF00171021", getOrdersFilter);
    add(table, state, "IF00171023", getPayParam);
    add(table, state, "IF00171004", payOrder);
    add(table, state, "IF00171011", delReceiver);
    add(table, state, "IF00171002", getLotteryList);
    add(table, state, "IF00171007", getMyLotteryList);
    add(table, state, "IF00171008", getLotteryResult);
}

} // namespace peer

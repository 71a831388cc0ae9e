#include "peer/ShopRules.h"

#include "peer/LotteryBook.h"
#include "peer/OrderBook.h"
#include "peer/Services.h"

#include <cstdlib>

namespace peer {

using json = nlohmann::json;

ShopRules::ShopRules(OrderBook& o, LotteryBook& l) : orders(o), lottery(l) {}

ShopRules::Limit ShopRules::limit(const std::string& account, const json& goods, const std::string& ptId) {
    const std::string goodsId = goods.value("goods_id", "");
    Limit limit;
    limit.limit = std::atol(goods.value("limit_count", "1").c_str());
    limit.bought = goods.value("promotion_number", "") == "3" ? (lottery.entered(account, goodsId) ? 1 : 0)
                                                              : orders.piecesOrdered(account, goodsId, ptId);
    return limit;
}

json ShopRules::limitReply(const std::string& account, const json& goods, const std::string& ptId) {
    const Limit l = limit(account, goods, ptId);
    return Services::ok({{"limit_count", std::to_string(l.left())},
                         {"bought_count", std::to_string(l.bought)},
                         {"message", ""}});
}

json ShopRules::purchase(const std::string& account, const json& request, const json& goods,
                         const json& receiver) {
    const long count = std::atol(request.value("count", "").c_str());
    if (count < 1) return Services::rejection("01002", "参数错误：count");
    const Limit l = limit(account, goods, request.value("ptId", ""));
    if (count > l.left()) {
        const std::string unit = goods.value("unit", "件");
        return Services::rejection(
            "06012", l.left() == 0 ? "您已达到本场限购数量（每人限购" + std::to_string(l.limit) + unit +
                                         "），不能再购买"
                                   : "超出本场限购数量，您还可购买" + std::to_string(l.left()) + unit);
    }
    return orders.place(account, request, goods, receiver);
}

json ShopRules::voucherRow(const Voucher& v) {
    std::string ticketId = "T";
    for (char c : v.code)
        if (c != ' ') ticketId += c;
    return {{"ticket_id", ticketId},           {"goods_id", v.goodsId},
            {"goods_name", v.goodsName},       {"goods_img_url", v.image},
            {"promotion_number", v.promotion}, {"consume_end_time", std::to_string(v.endMs)},
            {"ticket_code", v.code},           {"ptId", v.ptId}};
}

} // namespace peer

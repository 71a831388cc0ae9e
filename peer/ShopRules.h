// The shop's rules, in one place beside the two books that keep its state (OrderBook, LotteryBook):
// what is left to an account of a goods' limit in a period and when a purchase is refused for it, and
// how a voucher shows in the voucher list, whichever book it comes from. The services' handlers read
// the request and call these; the books keep the records and ask the rules what follows from them.
//
//     ShopRules rules(orders, lottery);
//     json reply = rules.purchase(account, request, goods, receiver); // placed, or refused with why
//
// Not thread-safe: the services call it under their lock.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace peer {

class LotteryBook;
class OrderBook;

class ShopRules {
public:
    // The books stay the caller's and must outlive the rules.
    ShopRules(OrderBook& orders, LotteryBook& lottery);

    // What an account has of a goods' limit in one period.
    struct Limit {
        long limit = 0;  // the goods' "limit_count"
        long bought = 0; // pieces ordered there, paid or waiting for payment (a lottery goods: entries)
        long left() const { return limit > bought ? limit - bought : 0; }
    };
    // `goods` is the goods page's "goodsDetail". A lottery goods takes one entry a period, in its
    // running period whatever `ptId` says.
    Limit limit(const std::string& account, const nlohmann::json& goods, const std::string& ptId);
    // The purchase check's reply: what is left ("limit_count", never below 0) and what was bought.
    nlohmann::json limitReply(const std::string& account, const nlohmann::json& goods,
                              const std::string& ptId);
    // A purchase of the request's "count" pieces of `goods` in the request's period, to `receiver`
    // (null for virtual goods): placed in the order book, waiting for payment, when it is within what
    // is left of the limit; refused otherwise ("06012", telling how many are left). The whole reply.
    nlohmann::json purchase(const std::string& account, const nlohmann::json& request,
                            const nlohmann::json& goods, const nlohmann::json& receiver);

    // A voucher as the voucher list shows it, an order's ticket or a lottery prize alike.
    struct Voucher {
        std::string code; // the ticket code, "8812 4401 1001"; its id is "T" and its digits
        std::string goodsId, goodsName, image, promotion, ptId;
        int64_t endMs = 0; // the end of its use, ms since 1970
    };
    static nlohmann::json voucherRow(const Voucher& voucher);

private:
    OrderBook& orders;
    LotteryBook& lottery;
};

} // namespace peer

// The shop's rules, in one place above the three books that keep its state (OrderBook, LotteryBook,
// AddressBook): when a sale runs, what a goods page and the sale list tell as of now, whether a
// purchase or a draw entry is taken and what is left to an account of a goods' limit in a period.
// The services' handlers read the request and call these; the rules read the books and place what
// they take there. The rules of an order's states (payment, closing, shipping, receipt, refunds and
// returns, vouchers) live in the order book, those of a draw (one entry a person a period, the draw,
// its prizes) in the lottery book, and those of the delivery addresses (five at most, one default)
// in the address book, beside the state they move; no book knows the rules or another book.
//
// The goods are one record each in the seed (goods.json): "goods" the goods pages by goods id,
// "sales" the sale periods of the seed's day with the goods each sells, "lotteryList" the lottery
// list's paging. The sale periods are a daily schedule: each comes back every 24 hours at its hours,
// under an id of its own (a day's ids follow the day before's: with the periods 801 and 802, the
// next day's are 803 and 804), so the shop sells on any later day. A goods outside the schedule
// sells in the one period its record names ("ptId", its own "start_time" and "end_time"); a lottery
// goods in its running draw period.
//
//     ShopRules rules(seed, orders, lottery, addresses, clock);
//     json reply = rules.submit(account, request); // placed, or refused with why
//
// Not thread-safe: the services call it under their lock.
#pragma once

#include "peer/Clock.h"
#include "peer/Regions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace peer {

class AddressBook;
class LotteryBook;
class OrderBook;

class ShopRules {
public:
    // `seed` is goods.json parsed. The books stay the caller's and must outlive the rules. `regions`
    // write out the area of a delivery address.
    ShopRules(const nlohmann::json& seed, OrderBook& orders, LotteryBook& lottery, AddressBook& addresses,
              Clock clock, Regions regions = {});

    // The goods pages of a seed by goods id, as the lottery book reads its goods from them.
    static nlohmann::json pagesOf(const nlohmann::json& seed);

    // The sale list's body: the goods of the schedule's day's periods that are running or coming
    // (the next day's once the day's are over), period by period in the order of their start.
    nlohmann::json saleList();
    // Every lottery goods' row, in its running period, and the list's "pageSize" and the "haveNext"
    // of its last page.
    nlohmann::json lotteryRows(const std::string& account);
    size_t lotteryPageSize() const;
    std::string lotteryLastHaveNext() const;

    // The goods page as of now: its sale is the period `ptId` when that is one of the goods' own,
    // else the goods' period of the schedule's day; running, coming or over ("本场抢购已结束").
    // Nothing for a goods the shop does not hold.
    std::optional<nlohmann::json> goodsPage(const std::string& goodsId, const std::string& ptId,
                                            const std::string& account);

    // What an account has of a goods' limit in one period.
    struct Limit {
        long limit = 0;  // the goods' "limit_count"
        long bought = 0; // pieces ordered there, paid or waiting for payment (a lottery goods: entries)
        long left() const { return limit > bought ? limit - bought : 0; }
    };
    // The purchase check's reply for the period the goods page shows: what is left ("limit_count",
    // never below 0) and what was bought; a refusal for a goods the shop does not hold.
    nlohmann::json limitReply(const std::string& account, const std::string& goodsId,
                              const std::string& ptId);
    // A submission (the request's body). A purchase ("type" "1") is taken only in the goods' own
    // period named by "ptId" while it runs (start <= now < end), to one of the account's addresses
    // for physical goods (the order keeps its whole address: the area's province, city and district,
    // then the street) and within what is left of the limit there; it is placed in the order book
    // waiting for payment. An entry (any other "type") is taken only for a lottery goods whose page
    // for "ptId" offers the running period (not a drawn one, which its page shows ended). A "count" that is
    // not a whole number of pieces is refused whatever the type. Anything else is refused with the reason.
    // The whole reply.
    nlohmann::json submit(const std::string& account, const nlohmann::json& request);

    // The pieces a submission's "count" asks for: a whole number from 1 to 9999 written in plain
    // digits; nothing for any other text.
    static std::optional<long> countOf(const std::string& text);

private:
    struct Period {
        std::string ptId;
        int64_t startMs = 0, endMs = 0;
    };
    struct Sale {
        Period first; // the seed's day's
        std::vector<std::string> goods;
        std::vector<nlohmann::json> rows; // its goods' rows in the sale list, untimed
    };

    const nlohmann::json* detailOf(const std::string& goodsId) const;
    // The schedule's sale that sells the goods; nothing for goods outside the schedule.
    std::optional<size_t> saleOf(const std::string& goodsId) const;
    // The sale's period on the schedule's day `day` (0 the seed's).
    Period occurrence(size_t sale, int64_t day) const;
    // The first day of the schedule that has a period not over yet.
    int64_t currentDay(int64_t now) const;
    // The goods' own period named `ptId`; nothing when the goods has none of that id.
    std::optional<Period> named(const std::string& goodsId, const std::string& ptId) const;
    // The period the goods page shows: the one named when it is the goods' own, else the goods' period
    // of the schedule's day (or its only one).
    std::optional<Period> shown(const std::string& goodsId, const std::string& ptId) const;
    // The sale's state in a goods' detail or list row: times, "status" ("2" coming, "1" running, "3"
    // over) and "time" (to the start while coming, to the end while running).
    static void timeSale(nlohmann::json& goods, const Period& period, int64_t now);
    Limit limit(const std::string& account, const nlohmann::json& goods, const std::string& ptId);
    nlohmann::json purchase(const std::string& account, const nlohmann::json& request,
                            const nlohmann::json& goods, const nlohmann::json& receiver,
                            const std::string& ptId);

    nlohmann::json pages;   // goods id -> goods page
    nlohmann::json listing; // the lottery list's "pageSize" and "haveNext"
    std::vector<Sale> sales;
    nlohmann::json lotteryList = nlohmann::json::array(); // the lottery goods' rows, unfilled
    OrderBook& orders;
    LotteryBook& lottery;
    AddressBook& addresses;
    Clock clock;
    Regions regions;
};

} // namespace peer

// The lottery of the shop: each lottery goods' periods, the entries of every account and the draws,
// kept for the peer's life and seeded once when the peer starts (lottery.json: each goods' periods with
// their absolute times, the people who entered from elsewhere and the winners planned among them, and
// each account's entries with their planned outcome).
//
// Time moves it when it is asked: a period whose draw time has come is drawn, and the next period of
// its goods opens at once, as long as the one before and with nobody in it yet. A draw's winners are
// its planned ones (the seed's, among them the seeded entries planned to win) and then the entries
// made here, in the order they were made, while the goods' prizes (its "store") last; every other
// entry has lost. A won entry's prize is a voucher of the account's for thirty days from the draw.
//
// An entry made through submitOrders joins the goods' running period under a new order number and a
// draw number of that goods (its last two digits, then its place among the period's participants),
// and its draw result is filed under its order number. A period takes one entry from each person. A
// period's participants are those from elsewhere and the entries of every account, wherever they
// show (the goods, the lottery list, an entry, a result).
//
// A request costs what it reads, not what the book holds: an account's entries, results and prizes
// are found through the account's own indexes, a period by its id, and time draws only the periods
// not drawn yet. Not thread-safe: the services call it under their lock.
#pragma once

#include "peer/Clock.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace peer {

class LotteryBook {
public:
    // How a winner is named in a draw's list: "user_name" and "user_phone" of an account.
    using Namer = std::function<nlohmann::json(const std::string& account)>;

    // `seed` is lottery.json parsed; `goods` the goods pages by goods id (the lottery goods among them).
    LotteryBook(nlohmann::json seed, nlohmann::json goods, Clock clock, Namer namer);
    // The indexes point into the book.
    LotteryBook(const LotteryBook&) = delete;
    LotteryBook& operator=(const LotteryBook&) = delete;

    // A page of the account's entries, newest first, in the rows of the entry list: at most
    // `pageSize` after the entry whose "pk_id" is `start` (from the first when `start` is empty, none
    // when the account has no such entry), with "haveNext" "1" while entries follow.
    nlohmann::json entryPage(const std::string& account, const std::string& start, size_t pageSize);
    // How many entries the account has made.
    size_t entryCount(const std::string& account);
    // Enters the account in the running period of `goodsId`. Answers the whole submission reply: its
    // body {"order_sn", "luck_draw_number", "open_time"}, or a refusal when the account is in that
    // period already or the goods has no draw.
    nlohmann::json enter(const std::string& account, const std::string& goodsId);
    // The running period of a lottery goods: its id, its start and its draw (ms since 1970); nothing
    // for a goods without a draw.
    struct Running {
        std::string ptId;
        int64_t startMs = 0, drawMs = 0;
    };
    std::optional<Running> running(const std::string& goodsId);
    // Whether an entry sent from the goods' page of the period `ptId` is taken: the page shows the
    // running period (the one named, or any id the goods has no period of), not a drawn one.
    bool takesEntry(const std::string& goodsId, const std::string& ptId);
    // Whether the account has an entry in the running period of the goods.
    bool entered(const std::string& account, const std::string& goodsId);
    // Fills a period into a lottery goods' page ("goodsDetail") or list row: the period `ptId` when it
    // is one of the goods', else the running one; its times, participants, whether the account is in
    // it and its "status" ("1" running, "3" drawn). Leaves other goods as they are.
    void fill(nlohmann::json& goods, const std::string& account, const std::string& ptId = {});
    // The draw result of one of the account's entries; a refusal for any other order.
    nlohmann::json result(const std::string& account, const std::string& orderSn);
    // The prizes the account has won, still valid, each with the time it was won (ms since 1970) and
    // in the rows of the voucher list.
    std::vector<std::pair<int64_t, nlohmann::json>> prizes(const std::string& account);

    // "6月16日 20:00" of a time in milliseconds since 1970, as the goods tell their draw time.
    static std::string drawText(int64_t ms);

private:
    struct Entry {
        std::string account, pkId, orderSn, number, prizeCode;
        int64_t madeMs = 0;
        bool made = false; // made here, not seeded
        bool plannedWin = false;
        bool won = false;
    };
    struct Period {
        std::string ptId;
        int64_t startMs = 0, drawMs = 0;
        long long others = 0;           // people who entered from elsewhere
        nlohmann::json planned;         // the winners planned among them
        std::vector<Entry> entries;     // the accounts' entries, in the order they were made
        std::set<std::string> accounts; // the accounts among them
        bool drawn = false;
        std::vector<size_t> winners; // indexes of the entries that won
    };
    struct Goods {
        std::string id, name, image;
        long long prizes = 0;
        std::vector<Period> periods;                    // oldest first; the last is the running one
        std::unordered_map<std::string, size_t> byPtId; // ptId -> its place in `periods`
        size_t undrawn = 0;                             // the first period not drawn yet
    };
    // Where an entry is kept: its goods, the place of its period and its place there.
    struct Place {
        Goods* goods = nullptr;
        size_t period = 0, entry = 0;
    };
    // One account's entries, found without a walk over every period of every goods.
    struct Account {
        using Made = std::pair<int64_t, std::string>; // when it was made, its pk_id
        // Newest first; of two made in the same moment, the one made later (its number is higher).
        std::map<Made, Place, std::greater<>> newest;
        std::unordered_map<std::string, Made> byPkId;
        std::unordered_map<std::string, Place> byOrderSn;
        std::multimap<int64_t, Place> won; // by the draw's time
    };

    // The period a page of the goods for `ptId` shows: the one named, else the running one.
    static const Period& shown(const Goods& goods, const std::string& ptId);
    // Files an entry in its period and the account's indexes.
    void file(Goods& goods, size_t period, Entry entry);
    // Draws the periods whose time has come and opens the next ones; nothing before the next draw.
    void moveOn();
    void draw(Goods& goods, size_t period);
    void open(Goods& goods, Period period);
    long long participants(const Period& period) const;
    nlohmann::json winnersOf(const Period& period) const;
    nlohmann::json row(const Place& at) const;
    // The state of an entry: "1" waiting for its draw, "2" won, "3" not won.
    static std::string stateOf(const Period& period, const Entry& entry);

    Clock clock;
    Namer namer;
    std::map<std::string, Goods> goods;
    std::map<std::string, Account> accounts;
    int nextEntry = 0;
    int64_t nextDrawMs = std::numeric_limits<int64_t>::min(); // the earliest running period's draw
};

} // namespace peer

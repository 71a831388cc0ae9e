// The lottery entries of every account, kept for the peer's life. Each account starts with the
// entries of the seed (IF00171007.json's "list", newest first); an entry made through submitOrders
// goes on top of them under a new order number and draw number, and the draw result of that order
// is the waiting draw of its goods with that same number. A draw takes one entry from each person:
// an account whose entry of a goods waits for its draw (state "1") is refused another. Every entry
// made here counts among its draw's participants wherever they show (the goods, the lottery list,
// the entries waiting for that draw, the result). Not thread-safe: the services call it under their
// lock.
#pragma once

#include "peer/Clock.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace peer {

class LotteryBook {
public:
    LotteryBook(nlohmann::json seed, Clock clock);

    // The account's entries, newest first.
    const nlohmann::json& entries(const std::string& account);
    // Enters the account in the draw of `goods` (a goods page's "goodsDetail"); `openTime` is the
    // text that tells when the draw is made. Answers the whole submission reply: its body
    // {"order_sn", "luck_draw_number", "open_time"}, or a refusal when the account is in that draw
    // already.
    nlohmann::json enter(const std::string& account, const nlohmann::json& goods,
                         const std::string& openTime);
    // Whether the account has an entry of the goods waiting for its draw.
    bool entered(const std::string& account, const std::string& goodsId);
    // How many entries were made here in the draw of the goods.
    long long joinedHere(const std::string& goodsId) const;
    // The draw result of an entry made here; nothing for any other order.
    std::optional<nlohmann::json> result(const std::string& account, const std::string& orderSn) const;

private:
    struct Made {
        nlohmann::json goods;
        std::string number;
    };
    nlohmann::json seed;
    Clock clock;
    std::map<std::string, nlohmann::json> books;             // account -> its entries
    std::map<std::string, std::map<std::string, Made>> made; // account -> order number -> entry
    std::map<std::string, int> joined;                       // goods id -> entries made here
    std::map<std::string, long long> before;                 // goods id -> participants before them
    int nextEntry = 0;
};

} // namespace peer

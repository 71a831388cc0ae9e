#include "peer/LotteryBook.h"

#include "peer/Services.h"

#include <cstdio>
#include <cstdlib>

namespace peer {

namespace {

using json = nlohmann::json;

long long numberOf(const json& value) {
    return value.is_string() ? std::atoll(value.get_ref<const std::string&>().c_str()) : 0;
}

} // namespace

LotteryBook::LotteryBook(json s, Clock c) : seed(std::move(s)), clock(std::move(c)) {
    if (!seed.is_array()) seed = json::array();
}

const json& LotteryBook::entries(const std::string& account) {
    auto [it, fresh] = books.try_emplace(account, seed);
    // An entry waiting for its draw counts everyone in that draw so far.
    for (auto& entry : it->second) {
        const std::string goodsId = entry.value("goods_id", "");
        if (entry.value("luck_draw_state", "") == "1" && before.count(goodsId))
            entry["join_people"] = std::to_string(before[goodsId] + joinedHere(goodsId));
    }
    return it->second;
}

bool LotteryBook::entered(const std::string& account, const std::string& goodsId) {
    for (const auto& entry : entries(account))
        if (entry.value("goods_id", "") == goodsId && entry.value("luck_draw_state", "") == "1") return true;
    return false;
}

long long LotteryBook::joinedHere(const std::string& goodsId) const {
    auto it = joined.find(goodsId);
    return it == joined.end() ? 0 : it->second;
}

json LotteryBook::enter(const std::string& account, const json& goods, const std::string& openTime) {
    const std::string goodsId = goods.value("goods_id", "");
    if (entered(account, goodsId)) return Services::rejection("06010", "每人每期限抽一次，您已参与本期抽奖");
    before.try_emplace(goodsId, numberOf(goods.value("count", json())));
    // Each goods draws among numbers of its own: its last two digits, then the place in the queue.
    const long long people = before[goodsId] + ++joined[goodsId];
    char number[24], serial[16];
    std::snprintf(number, sizeof number, "%lld", (std::atoll(goodsId.c_str()) % 100) * 100000 + people);
    const int made = nextEntry++;
    std::snprintf(serial, sizeof serial, "%03d", 901 + made);
    const std::string orderSn = clock.format("%Y%m%d%H%M") + serial;
    const json images = goods.value("goods_img_url_list", json::array());
    json entry = {{"pk_id", "L" + std::to_string(2001 + made)},
                  {"goods_id", goodsId},
                  {"goods_name", goods.value("goods_name", "")},
                  {"goods_img_url", images.empty() ? json("") : images[0]},
                  {"luck_draw_number", number},
                  {"order_sn", orderSn},
                  {"luck_draw_state", "1"},
                  {"join_people", std::to_string(people)},
                  {"promotion_number", goods.value("promotion_number", "")}};
    entries(account); // seeds the book first
    json& list = books[account];
    list.insert(list.begin(), entry);
    this->made[account][orderSn] = Made{goods, number};
    return Services::ok({{"order_sn", orderSn}, {"luck_draw_number", number}, {"open_time", openTime}});
}

std::optional<json> LotteryBook::result(const std::string& account, const std::string& orderSn) const {
    auto byAccount = made.find(account);
    if (byAccount == made.end()) return std::nullopt;
    auto it = byAccount->second.find(orderSn);
    if (it == byAccount->second.end()) return std::nullopt;
    const json& goods = it->second.goods;
    const json images = goods.value("goods_img_url_list", json::array());
    const std::string goodsId = goods.value("goods_id", "");
    auto counted = before.find(goodsId);
    const long long people =
        (counted == before.end() ? numberOf(goods.value("count", json())) : counted->second) +
        joinedHere(goodsId);
    // The draw is made when the goods' period ends.
    const json end = goods.value("end_time", json(""));
    return json{{"goods_id", goodsId},
                {"goods_name", goods.value("goods_name", "")},
                {"goods_img_url", images.empty() ? json("") : images[0]},
                {"my_luck_draw_number", it->second.number},
                {"marketing_end_tim", end},
                {"open_luck_time", end},
                {"luck_draw_remark", "开奖后将以短信通知中奖用户。"},
                {"participate_people", std::to_string(people)},
                {"luck_info", ""},
                {"ptId", goods.value("ptId", "")},
                {"luck_draw_state", "1"},
                {"winning_people", json::array()}};
}

} // namespace peer

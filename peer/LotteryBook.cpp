#include "peer/LotteryBook.h"

#include "peer/Reply.h"
#include "peer/Voucher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace peer {

namespace {

using json = nlohmann::json;

constexpr int64_t kThirtyDaysMs = 30LL * 24 * 3600 * 1000;

int64_t msOf(const json& value) {
    return value.is_string() ? std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10) : 0;
}

// The local time an order number begins with (yyyyMMddHHmm), in milliseconds since 1970.
int64_t orderTimeMs(const std::string& orderSn) {
    std::tm tm{};
    const std::string head = orderSn.substr(0, 12);
    const char* end = strptime(head.c_str(), "%Y%m%d%H%M", &tm);
    if (!end || *end != '\0') return 0;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

// A draw number of the goods: its last two digits, then the place among the participants.
std::string drawNumber(const std::string& goodsId, long long place) {
    char number[24];
    std::snprintf(number, sizeof number, "%lld", (std::atoll(goodsId.c_str()) % 100) * 100000 + place);
    return number;
}

} // namespace

LotteryBook::LotteryBook(json seed, json pages, Clock c, Namer n) : clock(std::move(c)), namer(std::move(n)) {
    if (!seed.is_object()) return;
    const json periodsOf = seed.value("periods", json::object());
    for (const auto& [id, periods] : periodsOf.items()) {
        Goods g;
        g.id = id;
        const json detail = pages.value(id, json::object()).value("goodsDetail", json::object());
        g.name = detail.value("goods_name", "");
        const json images = detail.value("goods_img_url_list", json::array());
        g.image = images.empty() ? "" : images[0].get<std::string>();
        g.prizes = std::atoll(detail.value("store", "0").c_str());
        for (const auto& p : periods) {
            Period period;
            period.ptId = p.value("ptId", "");
            period.startMs = msOf(p.value("start", json()));
            period.drawMs = msOf(p.value("draw", json()));
            period.others = p.value("others", 0LL);
            period.planned = p.value("winners", json::array());
            g.periods.push_back(std::move(period));
        }
        goods[id] = std::move(g);
    }
    const json entriesOf = seed.value("entries", json::object());
    for (const auto& [account, list] : entriesOf.items())
        for (const auto& e : list) {
            auto it = goods.find(e.value("goods_id", ""));
            if (it == goods.end()) continue;
            for (auto& period : it->second.periods)
                if (period.ptId == e.value("ptId", "")) {
                    Entry entry;
                    entry.account = account;
                    entry.pkId = e.value("pk_id", "");
                    entry.orderSn = e.value("order_sn", "");
                    entry.number = e.value("luck_draw_number", "");
                    entry.prizeCode = e.value("prize_code", "");
                    entry.madeMs = orderTimeMs(entry.orderSn);
                    entry.plannedWin = e.value("outcome", "") == "won";
                    period.entries.push_back(std::move(entry));
                }
        }
}

std::string LotteryBook::drawText(int64_t ms) {
    return Clock::format(ms, "%-m月%-d日 %H:%M");
}

void LotteryBook::moveOn() {
    const int64_t now = clock.nowMs();
    if (now < nextDrawMs) return;
    nextDrawMs = std::numeric_limits<int64_t>::max();
    for (auto& [id, g] : goods) {
        if (g.periods.empty()) continue;
        for (size_t i = 0; i < g.periods.size(); ++i)
            if (!g.periods[i].drawn && now >= g.periods[i].drawMs) draw(g, g.periods[i]);
        // The next period opens as the last is drawn, as long as the one before.
        while (g.periods.back().drawn) {
            const Period& last = g.periods.back();
            Period next;
            next.ptId = std::to_string(std::atoll(last.ptId.c_str()) + 1);
            next.startMs = last.drawMs;
            next.drawMs = last.drawMs + std::max<int64_t>(last.drawMs - last.startMs, 3600 * 1000);
            next.planned = json::array();
            g.periods.push_back(std::move(next));
            if (now >= g.periods.back().drawMs) draw(g, g.periods.back());
        }
        nextDrawMs = std::min(nextDrawMs, g.periods.back().drawMs);
    }
}

void LotteryBook::draw(Goods& g, Period& period) {
    period.drawn = true;
    long long left = g.prizes - static_cast<long long>(period.planned.size());
    for (size_t i = 0; i < period.entries.size(); ++i) {
        const Entry& entry = period.entries[i];
        if (entry.plannedWin) {
            period.winners.push_back(i);
            --left;
        }
    }
    for (size_t i = 0; i < period.entries.size() && left > 0; ++i)
        if (period.entries[i].made) {
            period.winners.push_back(i);
            --left;
        }
}

long long LotteryBook::participants(const Period& period) const {
    return period.others + static_cast<long long>(period.entries.size());
}

std::string LotteryBook::stateOf(const Period& period, size_t index) const {
    if (!period.drawn) return "1";
    return std::find(period.winners.begin(), period.winners.end(), index) != period.winners.end() ? "2" : "3";
}

json LotteryBook::winnersOf(const Goods&, const Period& period) const {
    json winners = period.planned;
    for (size_t index : period.winners) {
        const Entry& entry = period.entries[index];
        json named = namer ? namer(entry.account) : json::object();
        winners.push_back({{"user_name", named.value("user_name", "")},
                           {"luck_code", entry.number},
                           {"user_phone", named.value("user_phone", "")}});
    }
    std::sort(winners.begin(), winners.end(), [](const json& a, const json& b) {
        return a.value("luck_code", "") < b.value("luck_code", "");
    });
    return winners;
}

json LotteryBook::row(const Goods& g, const Period& period, const Entry& entry) const {
    size_t index = 0;
    while (&period.entries[index] != &entry)
        ++index;
    return {{"pk_id", entry.pkId},
            {"goods_id", g.id},
            {"goods_name", g.name},
            {"goods_img_url", g.image},
            {"luck_draw_number", entry.number},
            {"order_sn", entry.orderSn},
            {"luck_draw_state", stateOf(period, index)},
            {"join_people", std::to_string(participants(period))},
            {"promotion_number", "3"}};
}

json LotteryBook::entries(const std::string& account) {
    moveOn();
    std::vector<std::pair<int64_t, json>> rows;
    for (const auto& [id, g] : goods)
        for (const auto& period : g.periods)
            for (const auto& entry : period.entries)
                if (entry.account == account) rows.emplace_back(entry.madeMs, row(g, period, entry));
    // Newest first; of two made in the same moment, the one made later (its number is higher).
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.value("pk_id", "") > b.second.value("pk_id", "");
    });
    json list = json::array();
    for (auto& [made, r] : rows)
        list.push_back(std::move(r));
    return list;
}

std::optional<LotteryBook::Running> LotteryBook::running(const std::string& goodsId) {
    moveOn();
    auto it = goods.find(goodsId);
    if (it == goods.end() || it->second.periods.empty()) return std::nullopt;
    const Period& period = it->second.periods.back();
    return Running{period.ptId, period.startMs, period.drawMs};
}

const LotteryBook::Period& LotteryBook::shown(const Goods& g, const std::string& ptId) {
    auto named = std::find_if(g.periods.begin(), g.periods.end(),
                              [&ptId](const Period& p) { return !ptId.empty() && p.ptId == ptId; });
    return named != g.periods.end() ? *named : g.periods.back();
}

bool LotteryBook::takesEntry(const std::string& goodsId, const std::string& ptId) {
    moveOn();
    auto it = goods.find(goodsId);
    return it != goods.end() && !it->second.periods.empty() &&
           &shown(it->second, ptId) == &it->second.periods.back();
}

bool LotteryBook::entered(const std::string& account, const std::string& goodsId) {
    moveOn();
    auto it = goods.find(goodsId);
    if (it == goods.end() || it->second.periods.empty()) return false;
    const auto& running = it->second.periods.back().entries;
    return std::any_of(running.begin(), running.end(), [&](const Entry& e) { return e.account == account; });
}

json LotteryBook::enter(const std::string& account, const std::string& goodsId) {
    if (entered(account, goodsId)) return reply::rejection("06010", "每人每期限抽一次，您已参与本期抽奖");
    auto it = goods.find(goodsId);
    if (it == goods.end() || it->second.periods.empty())
        return reply::rejection("06011", "商品不存在或已下架");
    Period& period = it->second.periods.back();
    const int made = nextEntry++;
    char serial[16];
    std::snprintf(serial, sizeof serial, "%03d", 901 + made);
    Entry entry;
    entry.account = account;
    entry.pkId = "L" + std::to_string(2001 + made);
    entry.orderSn = clock.format("%Y%m%d%H%M") + serial;
    entry.number = drawNumber(goodsId, participants(period) + 1);
    entry.madeMs = clock.nowMs();
    entry.made = true;
    char code[32];
    std::snprintf(code, sizeof code, "6620 %04lld %04d", std::atoll(goodsId.c_str()) % 10000, 2001 + made);
    entry.prizeCode = code;
    period.entries.push_back(entry);
    return reply::ok({{"order_sn", entry.orderSn},
                      {"luck_draw_number", entry.number},
                      {"open_time", drawText(period.drawMs)}});
}

void LotteryBook::fill(json& row, const std::string& account, const std::string& ptId) {
    moveOn();
    auto it = goods.find(row.value("goods_id", ""));
    if (it == goods.end() || it->second.periods.empty()) return;
    const Period& period = shown(it->second, ptId);
    const bool running = &period == &it->second.periods.back();
    const std::string people = std::to_string(participants(period));
    const std::string draw = std::to_string(period.drawMs);
    auto set = [&row](const char* key, const json& value) {
        if (row.contains(key)) row[key] = value;
    };
    row["ptId"] = period.ptId;
    for (const char* key : {"count", "show_people_type_value", "actual_sales_volume", "sales", "join_people"})
        set(key, people);
    set("start_time", std::to_string(period.startMs));
    set("end_time", draw);
    set("limit_time", draw);
    set("open_luck_time", drawText(period.drawMs));
    // A drawn period takes no entry: its page shows it ended, as an ended sale's does.
    set("status", running ? "1" : "3");
    const bool in = std::any_of(period.entries.begin(), period.entries.end(),
                                [&account](const Entry& e) { return e.account == account; });
    set("luck_draw_state", in ? "1" : "0");
}

json LotteryBook::result(const std::string& account, const std::string& orderSn) {
    moveOn();
    for (const auto& [id, g] : goods)
        for (const auto& period : g.periods)
            for (size_t i = 0; i < period.entries.size(); ++i) {
                const Entry& entry = period.entries[i];
                if (entry.account != account || entry.orderSn != orderSn) continue;
                const json winners = period.drawn ? winnersOf(g, period) : json::array();
                const std::string people = std::to_string(participants(period));
                std::string info, remark = "开奖后将以短信通知中奖用户。";
                if (period.drawn) {
                    info = winners.empty() ? "本期共" + people + "人参与，无人中奖，款项将原路退回。"
                                           : "本期共" + people + "人参与，抽出" +
                                                 std::to_string(winners.size()) + "名幸运用户。";
                    remark = "开奖结果以系统随机抽取为准，中奖用户的兑奖券已放入“我的消费券”，请在30日"
                             "内凭券到地铁站服务中心领取奖品。";
                }
                const std::string draw = std::to_string(period.drawMs);
                return reply::ok({{"luckDrawResult",
                                   {{"goods_id", g.id},
                                    {"goods_name", g.name},
                                    {"goods_img_url", g.image},
                                    {"my_luck_draw_number", entry.number},
                                    {"marketing_end_tim", draw},
                                    {"open_luck_time", draw},
                                    {"luck_draw_remark", remark},
                                    {"participate_people", people},
                                    {"luck_info", info},
                                    {"ptId", period.ptId},
                                    {"luck_draw_state", stateOf(period, i)},
                                    {"winning_people", winners}}}});
            }
    return reply::rejection("06014", "抽奖记录不存在");
}

std::vector<std::pair<int64_t, json>> LotteryBook::prizes(const std::string& account) {
    moveOn();
    const int64_t now = clock.nowMs();
    std::vector<std::pair<int64_t, json>> won;
    for (const auto& [id, g] : goods)
        for (const auto& period : g.periods)
            for (size_t index : period.winners) {
                const Entry& entry = period.entries[index];
                const int64_t end = period.drawMs + kThirtyDaysMs;
                if (entry.account != account || now >= end) continue;
                won.emplace_back(
                    period.drawMs,
                    Voucher{entry.prizeCode, g.id, g.name, g.image, "3", period.ptId, end}.row());
            }
    return won;
}

} // namespace peer

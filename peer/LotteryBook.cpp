/*
 * Runs a chain of draw periods for each of the goods and keeps the entries accounts make in them.
 * The constructor loads periods and entries from JSON; after that time moves only when a query
 * calls moveOn(), which draws what is due and opens the next period. Entries live in their period,
 * while each account indexes its own by place, order number and draw time. The code relies on
 * moveOn() having run before the last period is taken as the running one. Nothing here locks.
 */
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

// The product is 2,592,000,000, too large for a 32-bit int, hence the LL on the first factor.
constexpr int64_t kThirtyDaysMs = 30LL * 24 * 3600 * 1000;

// Times are expected as decimal text; an absent member or a JSON number gives 0.
int64_t msOf(const json& value) {
    return value.is_string() ? std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10) : 0;
}

// The local time an order number begins with (yyyyMMddHHmm), in milliseconds since 1970.
int64_t orderTimeMs(const std::string& orderSn) {
    // Order number "202405010930901" is cut to "202405010930" and read as 1 May 2024, 09:30, in
    // the time zone of the process. A text that is too short or not a date gives 0.
    std::tm tm{};
    const std::string head = orderSn.substr(0, 12);
    const char* end = strptime(head.c_str(), "%Y%m%d%H%M", &tm);
    if (!end || *end != '\0') return 0;
    // Lets mktime decide whether daylight saving time applied on that date.
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

// A draw number of the goods: its last two digits, then the place among the participants.
std::string drawNumber(const std::string& goodsId, long long place) {
    // Goods "1205" and place 57 give 5 * 100000 + 57, so "500057"; there is no padding with zeros.
    char number[24];
    std::snprintf(number, sizeof number, "%lld", (std::atoll(goodsId.c_str()) % 100) * 100000 + place);
    return number;
}

} // namespace

LotteryBook::LotteryBook(json seed, json pages, Clock c, Namer n) : clock(std::move(c)), namer(std::move(n)) {
    if (!seed.is_object()) return;
    // Held in a variable because items() only refers to its object: called on a temporary, it
    // would leave the loop with a dangling reference.
    const json periodsOf = seed.value("periods", json::object());
    for (const auto& [id, periods] : periodsOf.items()) {
        Goods& g = goods[id];
        g.id = id;
        const json detail = pages.value(id, json::object()).value("goodsDetail", json::object());
        g.name = detail.value("goods_name", "");
        const json images = detail.value("goods_img_url_list", json::array());
        g.image = images.empty() ? "" : images[0].get<std::string>();
        // The stock in the goods' page is the number of prizes in each period.
        g.prizes = std::atoll(detail.value("store", "0").c_str());
        for (const auto& p : periods) {
            Period period;
            period.ptId = p.value("ptId", "");
            period.startMs = msOf(p.value("start", json()));
            period.drawMs = msOf(p.value("draw", json()));
            period.others = p.value("others", 0LL);
            period.planned = p.value("winners", json::array());
            // Periods already past are opened undrawn too. The first moveOn() draws them, by which
            // time the entries below have been filed and can win.
            open(g, std::move(period));
        }
    }
    const json entriesOf = seed.value("entries", json::object());
    for (const auto& [account, list] : entriesOf.items())
        for (const auto& e : list) {
            auto g = goods.find(e.value("goods_id", ""));
            // An entry whose goods or period is not in the book is dropped without an error.
            if (g == goods.end()) continue;
            auto period = g->second.byPtId.find(e.value("ptId", ""));
            if (period == g->second.byPtId.end()) continue;
            Entry entry;
            entry.account = account;
            entry.pkId = e.value("pk_id", "");
            entry.orderSn = e.value("order_sn", "");
            entry.number = e.value("luck_draw_number", "");
            entry.prizeCode = e.value("prize_code", "");
            // A loaded entry has no time of its own, so its place in the account's list comes from
            // its order number, to the minute.
            entry.madeMs = orderTimeMs(entry.orderSn);
            entry.plannedWin = e.value("outcome", "") == "won";
            file(g->second, period->second, std::move(entry));
        }
}

void LotteryBook::open(Goods& g, Period period) {
    // The index is taken before the push, so a third period is filed as 2. If an id is repeated,
    // the lookup keeps the first.
    g.byPtId.try_emplace(period.ptId, g.periods.size());
    g.periods.push_back(std::move(period));
}

void LotteryBook::file(Goods& g, size_t p, Entry entry) {
    Period& period = g.periods[p];
    // Refers to the entry by indexes rather than by address, because both vectors may reallocate
    // as they grow. It is made before the push, when the size is still the index the entry will
    // get.
    const Place at{&g, p, period.entries.size()};
    Account& account = accounts[entry.account];
    const Account::Made made{entry.madeMs, entry.pkId};
    account.newest.emplace(made, at);
    account.byPkId.try_emplace(entry.pkId, made);
    account.byOrderSn.try_emplace(entry.orderSn, at);
    period.accounts.insert(entry.account);
    // Comes last because it moves the entry out, and the lines above still read its fields.
    period.entries.push_back(std::move(entry));
}

std::string LotteryBook::drawText(int64_t ms) {
    return Clock::format(ms, "%-m月%-d日 %H:%M");
}

// Brings the book up to the present. nextDrawMs holds the earliest draw time among the goods' last
// periods, so calls before that moment return at once. After a long pause one call catches up on
// the whole chain of periods.
void LotteryBook::moveOn() {
    const int64_t now = clock.nowMs();
    if (now < nextDrawMs) return;
    nextDrawMs = std::numeric_limits<int64_t>::max();
    for (auto& [id, g] : goods) {
        if (g.periods.empty()) continue;
        for (size_t i = g.undrawn; i < g.periods.size(); ++i)
            if (!g.periods[i].drawn && now >= g.periods[i].drawMs) draw(g, i);
        // The next period opens as the last is drawn, as long as the one before.
        while (g.periods.back().drawn) {
            // This reference is good only until open() below, which may move the periods in
            // memory.
            const Period& last = g.periods.back();
            Period next;
            next.ptId = std::to_string(std::atoll(last.ptId.c_str()) + 1);
            next.startMs = last.drawMs;
            // A period from 10:00 to 12:00 is followed by one from 12:00 to 14:00; if it is
            // already 15:00, that one is drawn as well and the next runs to 16:00. The minimum of
            // one hour makes every round advance, so the loop ends even when a loaded period has
            // no length.
            next.drawMs = last.drawMs + std::max<int64_t>(last.drawMs - last.startMs, 3600 * 1000);
            next.planned = json::array();
            open(g, std::move(next));
            if (now >= g.periods.back().drawMs) draw(g, g.periods.size() - 1);
        }
        // Stops at the latest at the last period, which the loop above left undrawn.
        while (g.periods[g.undrawn].drawn)
            ++g.undrawn;
        nextDrawMs = std::min(nextDrawMs, g.periods.back().drawMs);
    }
}

// Picks the winners of one period, once. Loaded entries marked as won always win; entries made
// through enter() then get the remaining prizes in the order they were made. With 5 prizes, 2
// planned winners and 1 entry marked as won, the first 2 made entries win.
void LotteryBook::draw(Goods& g, size_t p) {
    Period& period = g.periods[p];
    period.drawn = true;
    // Can fall below zero when the planned winners outnumber the prizes; then no made entry wins.
    long long left = g.prizes - static_cast<long long>(period.planned.size());
    for (size_t i = 0; i < period.entries.size(); ++i)
        if (period.entries[i].plannedWin) {
            period.winners.push_back(i);
            --left;
        }
    for (size_t i = 0; i < period.entries.size() && left > 0; ++i)
        if (period.entries[i].made) {
            period.winners.push_back(i);
            --left;
        }
    for (size_t i : period.winners) {
        period.entries[i].won = true;
        // Files the prize under its draw time, which is how prizes() finds those still valid.
        accounts[period.entries[i].account].won.emplace(period.drawMs, Place{&g, p, i});
    }
}

// With 120 others and 3 filed entries this is 123. The planned winners are not added on top.
long long LotteryBook::participants(const Period& period) const {
    return period.others + static_cast<long long>(period.entries.size());
}

// "1" is waiting for the draw, "2" won and "3" not won. The period is tested first, since an
// undrawn entry has not lost.
std::string LotteryBook::stateOf(const Period& period, const Entry& entry) {
    return !period.drawn ? "1" : entry.won ? "2" : "3";
}

// Joins the planned winners with the entries that won here. Without a namer the name and phone are
// empty texts. The order is that of the draw numbers compared as text.
json LotteryBook::winnersOf(const Period& period) const {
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

json LotteryBook::row(const Place& at) const {
    const Goods& g = *at.goods;
    const Period& period = g.periods[at.period];
    const Entry& entry = period.entries[at.entry];
    return {{"pk_id", entry.pkId},
            {"goods_id", g.id},
            {"goods_name", g.name},
            {"goods_img_url", g.image},
            {"luck_draw_number", entry.number},
            {"order_sn", entry.orderSn},
            {"luck_draw_state", stateOf(period, entry)},
            {"join_people", std::to_string(participants(period))},
            {"promotion_number", "3"}};
}

// One page of an account's entries after the one whose pk_id is `start`. The id leads to the
// entry's key in the ordered index and upper_bound to the row behind it, so earlier rows are not
// walked. An unknown id gives an empty page with "haveNext" "0".
json LotteryBook::entryPage(const std::string& account, const std::string& start, size_t pageSize) {
    moveOn();
    json list = json::array();
    auto a = accounts.find(account);
    if (a == accounts.end()) return {{"haveNext", "0"}, {"list", list}};
    const auto& newest = a->second.newest;
    auto it = newest.begin();
    if (!start.empty()) {
        auto cursor = a->second.byPkId.find(start);
        it = cursor == a->second.byPkId.end() ? newest.end() : newest.upper_bound(cursor->second);
    }
    for (; it != newest.end() && list.size() < pageSize; ++it)
        list.push_back(row(it->second));
    return {{"haveNext", !list.empty() && it != newest.end() ? "1" : "0"}, {"list", list}};
}

// Needs no moveOn(), because a draw neither adds nor removes entries.
size_t LotteryBook::entryCount(const std::string& account) {
    auto a = accounts.find(account);
    return a == accounts.end() ? 0 : a->second.newest.size();
}

std::optional<LotteryBook::Running> LotteryBook::running(const std::string& goodsId) {
    moveOn();
    auto it = goods.find(goodsId);
    if (it == goods.end() || it->second.periods.empty()) return std::nullopt;
    // After moveOn() the last period is the undrawn one.
    const Period& period = it->second.periods.back();
    return Running{period.ptId, period.startMs, period.drawMs};
}

// An empty or unknown id falls back to the last period. The goods must have at least one, and the
// reference holds only until another period opens.
const LotteryBook::Period& LotteryBook::shown(const Goods& g, const std::string& ptId) {
    auto named = g.byPtId.find(ptId);
    return named != g.byPtId.end() && !ptId.empty() ? g.periods[named->second] : g.periods.back();
}

bool LotteryBook::takesEntry(const std::string& goodsId, const std::string& ptId) {
    moveOn();
    auto it = goods.find(goodsId);
    // Compares addresses: the period shown must be the very last element. A drawn period's id
    // therefore gives false, while an empty or unknown id gives true.
    return it != goods.end() && !it->second.periods.empty() &&
           &shown(it->second, ptId) == &it->second.periods.back();
}

bool LotteryBook::entered(const std::string& account, const std::string& goodsId) {
    moveOn();
    auto it = goods.find(goodsId);
    // Only the running period counts, so an account may enter again once the next one opens.
    return it != goods.end() && !it->second.periods.empty() &&
           it->second.periods.back().accounts.count(account);
}

json LotteryBook::enter(const std::string& account, const std::string& goodsId) {
    // This call also runs moveOn(), so the last period used below is still undrawn. For unknown
    // goods it is false, and the check that follows answers instead.
    if (entered(account, goodsId)) return reply::rejection("06010", "每人每期限抽一次，您已参与本期抽奖");
    auto it = goods.find(goodsId);
    if (it == goods.end() || it->second.periods.empty())
        return reply::rejection("06011", "商品不存在或已下架");
    Goods& g = it->second;
    const Period& period = g.periods.back();
    // One counter serves all goods and accounts, which keeps the ids made here apart. A value of 0
    // gives serial "901", pk_id "L2001" and, for goods "1205", prize code "6620 1205 2001".
    const int made = nextEntry++;
    char serial[16];
    std::snprintf(serial, sizeof serial, "%03d", 901 + made);
    Entry entry;
    entry.account = account;
    entry.pkId = "L" + std::to_string(2001 + made);
    entry.orderSn = clock.format("%Y%m%d%H%M") + serial;
    // The entry is not filed yet, so its own place is one more than the present count: the 21st
    // after 20 participants.
    entry.number = drawNumber(goodsId, participants(period) + 1);
    entry.madeMs = clock.nowMs();
    entry.made = true;
    char code[32];
    std::snprintf(code, sizeof code, "6620 %04lld %04d", std::atoll(goodsId.c_str()) % 10000, 2001 + made);
    entry.prizeCode = code;
    // Built before file() takes the entry, whose texts are moved away there.
    json placed = {{"order_sn", entry.orderSn},
                   {"luck_draw_number", entry.number},
                   {"open_time", drawText(period.drawMs)}};
    file(g, g.periods.size() - 1, std::move(entry));
    return reply::ok(std::move(placed));
}

// Puts the live figures of a period into a goods row. Apart from "ptId", which is always written,
// only members the row already has are changed, so rows of different shapes can be passed. A row
// of unknown goods stays as it is.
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
    set("luck_draw_state", period.accounts.count(account) ? "1" : "0");
}

json LotteryBook::result(const std::string& account, const std::string& orderSn) {
    moveOn();
    auto a = accounts.find(account);
    if (a == accounts.end()) return reply::rejection("06014", "抽奖记录不存在");
    // The search covers this account's orders only, so another account's order number gets the
    // same rejection as one that does not exist.
    auto found = a->second.byOrderSn.find(orderSn);
    if (found == a->second.byOrderSn.end()) return reply::rejection("06014", "抽奖记录不存在");
    const Goods& g = *found->second.goods;
    const Period& period = g.periods[found->second.period];
    const Entry& entry = period.entries[found->second.entry];
    // Planned winners are known from the start, so the list is kept empty until the draw.
    const json winners = period.drawn ? winnersOf(period) : json::array();
    const std::string people = std::to_string(participants(period));
    std::string info, remark = "开奖后将以短信通知中奖用户。";
    if (period.drawn) {
        // The count covers planned winners as well as entries that won here.
        info = winners.empty()
                   ? "本期共" + people + "人参与，无人中奖，款项将原路退回。"
                   : "本期共" + people + "人参与，抽出" + std::to_string(winners.size()) + "名幸运用户。";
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
                        {"luck_draw_state", stateOf(period, entry)},
                        {"winning_people", winners}}}});
}

std::vector<std::pair<int64_t, json>> LotteryBook::prizes(const std::string& account) {
    moveOn();
    std::vector<std::pair<int64_t, json>> won;
    auto a = accounts.find(account);
    if (a == accounts.end()) return won;
    // A prize is valid until thirty days after its draw: only the draws of the last thirty days count.
    const int64_t now = clock.nowMs();
    // A draw exactly thirty days old is left out: drawn on 1 May at 10:00, a prize is listed until
    // just before 10:00 on 31 May, the same moment its voucher gets as its end.
    for (auto it = a->second.won.upper_bound(now - kThirtyDaysMs); it != a->second.won.end(); ++it) {
        const Goods& g = *it->second.goods;
        const Period& period = g.periods[it->second.period];
        const Entry& entry = period.entries[it->second.entry];
        won.emplace_back(period.drawMs, Voucher{entry.prizeCode, g.id, g.name, g.image, "3", period.ptId,
                                                period.drawMs + kThirtyDaysMs}
                                            .row());
    }
    return won;
}

} // namespace peer

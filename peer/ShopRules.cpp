/*
 * Answers the shop's requests from a parsed seed, the clock and the three books. The constructor
 * prepares everything that does not depend on time: the goods pages, the sales sorted by start,
 * and the list rows. Each request then finds a goods' period, strictly through `named` or with a
 * fallback through `shown`, and writes that period's state into a copy, so the prepared data stays
 * as it was built. A submission passes all its checks before the order book or the lottery book is
 * asked to take it.
 */
#include "peer/ShopRules.h"

#include "peer/AddressBook.h"
#include "peer/LotteryBook.h"
#include "peer/OrderBook.h"
#include "peer/Reply.h"

#include <algorithm>
#include <cstdlib>

namespace peer {

namespace {

using json = nlohmann::json;

// NOTE: a day of the schedule is 24 hours, so a sale keeps its hours only where the clocks do not
// change (the service's time zone has no summer time).
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// The server's reasons for refusing a submission.
constexpr const char* kUnknownGoods = "06011"; // 商品不存在或已下架
constexpr const char* kBeyondLimit = "06012";
constexpr const char* kNotBegun = "06013";
// Also the answer to a draw entry whose period the lottery book no longer takes.
constexpr const char* kOver = "06015";
// For a purchase whose "ptId" is none of the goods' periods; a period that is the goods' own but
// has ended gets kOver.
constexpr const char* kNotItsPeriod = "06016";
constexpr const char* kNoDraw = "06017";

// Times are decimal strings of milliseconds. Anything else, such as the null that callers pass as
// the default for an absent member, gives 0.
int64_t msOf(const json& value) {
    return value.is_string() ? std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10) : 0;
}

bool isLottery(const json& goods) {
    return goods.value("promotion_number", "") == "3";
}

// What an ended sale's goods page says: a flash sale's or a rush buy's end.
std::string endedText(const json& goods) {
    return goods.value("promotion_number", "") == "1" ? "本场秒杀已结束" : "本场抢购已结束";
}

json refusal(const char* ret, const std::string& why) {
    return reply::rejection(ret, why);
}

// The members of a goods' detail that a list row repeats.
json rowOf(const json& goods, std::initializer_list<const char*> keys) {
    // A member the goods lacks becomes "", so every row carries all the keys asked for.
    json row = json::object();
    for (const char* key : keys)
        row[key] = goods.value(key, json(""));
    const json images = goods.value("goods_img_url_list", json::array());
    row["goods_img_url"] = images.empty() ? json("") : images[0];
    return row;
}

// A goods' row in the sale list, but for its period's times.
json saleRow(const json& goods) {
    // The closing text is fixed here too: a rush buy with "limit_count" "2" and "unit" "件" reads
    // "每人限购2件，售完即止".
    json row = rowOf(goods, {"goods_id", "goods_name", "price", "market_price", "intervalPrice", "store",
                             "unit", "commodity_type_number", "is_sales_promotion", "seckell_discount",
                             "sales", "promotion_number", "is_show_discount", "is_purchase", "limit_count"});
    // A rush buy's row closes with its limit; a flash sale's counts down to its end.
    row["end_description"] =
        goods.value("promotion_number", "") == "2"
            ? "每人限购" + goods.value("limit_count", "") + goods.value("unit", "") + "，售完即止"
            : "距结束";
    return row;
}

// A lottery goods' row in the lottery list, but for its running period.
json lotteryRow(const json& goods) {
    json row =
        rowOf(goods, {"goods_id", "goods_name", "price", "market_price", "intervalPrice", "unit", "store",
                      "limit_count", "seckell_discount", "promotion_number", "commodity_type_number",
                      "is_purchase", "sales", "is_sales_promotion", "is_show_discount"});
    // Starting values, so the row has both members before a copy of it goes to the lottery book's
    // fill.
    row["join_people"] = "0";
    row["limit_time"] = "";
    return row;
}

} // namespace

ShopRules::ShopRules(const json& seed, OrderBook& o, LotteryBook& l, AddressBook& a, Clock c, Regions r)
    : pages(pagesOf(seed)),
      listing(seed.is_object() ? seed.value("lotteryList", json::object()) : json::object()), orders(o),
      lottery(l), addresses(a), clock(std::move(c)), regions(std::move(r)) {
    // Without an object there are no pages and no sales, so each goods lookup finds nothing and
    // the lists are empty.
    if (!seed.is_object()) return;
    for (const auto& s : seed.value("sales", json::array())) {
        Sale sale;
        sale.first = {s.value("ptId", ""), msOf(s.value("start", json())), msOf(s.value("end", json()))};
        for (const auto& id : s.value("goods", json::array()))
            sale.goods.push_back(id.get<std::string>());
        sales.push_back(std::move(sale));
    }
    // What a list row tells of its goods does not change: the rows are made once, and a request only
    // times them.
    for (Sale& sale : sales)
        for (const auto& id : sale.goods)
            if (const json* goods = detailOf(id)) sale.rows.push_back(saleRow(*goods));
    for (const auto& [id, page] : pages.items()) {
        const json& goods = page.value("goodsDetail", json::object());
        if (isLottery(goods)) lotteryList.push_back(lotteryRow(goods));
    }
    // Sorting settles both the order of saleList and the indexes that saleOf hands to occurrence.
    // Equal starts keep the seed's order, and each sale's rows move along with it.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const Sale& a, const Sale& b) { return a.first.startMs < b.first.startMs; });
}

json ShopRules::pagesOf(const json& seed) {
    return seed.is_object() ? seed.value("goods", json::object()) : json::object();
}

// The pointer leads into `pages`, which is not changed after construction, so it stays good as
// long as the rules do. Null means no page, or a page without "goodsDetail".
const json* ShopRules::detailOf(const std::string& goodsId) const {
    auto it = pages.find(goodsId);
    if (it == pages.end() || !it->contains("goodsDetail")) return nullptr;
    return &(*it)["goodsDetail"];
}

// The index counts in the sorted `sales`, and the search stops at the first sale that lists the
// goods.
std::optional<size_t> ShopRules::saleOf(const std::string& goodsId) const {
    for (size_t i = 0; i < sales.size(); ++i)
        if (std::find(sales[i].goods.begin(), sales[i].goods.end(), goodsId) != sales[i].goods.end())
            return i;
    return std::nullopt;
}

ShopRules::Period ShopRules::occurrence(size_t sale, int64_t day) const {
    const Period& first = sales[sale].first;
    if (day == 0) return first;
    // A day's periods take the ids after the day before's.
    const long long id = std::atoll(first.ptId.c_str()) + day * static_cast<long long>(sales.size());
    return {std::to_string(id), first.startMs + day * kDayMs, first.endMs + day * kDayMs};
}

int64_t ShopRules::currentDay(int64_t now) const {
    int64_t day = -1;
    for (const Sale& sale : sales) {
        // Counts how many of this sale's daily periods have ended, which is also the first day on
        // which it is not over. At the very end the count is already 1, matching `now >= endMs`
        // elsewhere. With ends at 10:00 and 20:00, noon gives 1 and 0, so the day stays 0; 21:00
        // gives 1 and 1, so it moves on.
        const int64_t over = now < sale.first.endMs ? 0 : (now - sale.first.endMs) / kDayMs + 1;
        day = day < 0 ? over : std::min(day, over);
    }
    // An empty schedule leaves -1, which becomes day 0.
    return std::max<int64_t>(day, 0);
}

std::optional<ShopRules::Period> ShopRules::named(const std::string& goodsId, const std::string& ptId) const {
    const json* goods = detailOf(goodsId);
    if (!goods || ptId.empty()) return std::nullopt;
    // A draw has no schedule to compute from: only the period now running in the lottery book can
    // be named, and its draw time serves as the end.
    if (isLottery(*goods)) {
        auto running = lottery.running(goodsId);
        if (!running || running->ptId != ptId) return std::nullopt;
        return Period{running->ptId, running->startMs, running->drawMs};
    }
    if (auto sale = saleOf(goodsId)) {
        const long long first = std::atoll(sales[*sale].first.ptId.c_str());
        const long long asked = std::atoll(ptId.c_str());
        const long long step = static_cast<long long>(sales.size());
        // Writing the number back refuses texts such as "0801" or "801x", which atoll would read
        // as 801. The remainder then tells the sales apart: with 801 and 802, a goods of 801
        // accepts 805 as day (805 - 801) / 2 = 2 but refuses 804, which is the other sale's. The
        // step is at least 1, since saleOf found a sale.
        if (std::to_string(asked) != ptId || asked < first || (asked - first) % step != 0)
            return std::nullopt;
        return occurrence(*sale, (asked - first) / step);
    }
    // Outside the schedule the id stands on the page record, while the times stand in its
    // "goodsDetail".
    const json& record = pages.at(goodsId);
    if (record.value("ptId", "") != ptId) return std::nullopt;
    return Period{ptId, msOf(goods->value("start_time", json())), msOf(goods->value("end_time", json()))};
}

std::optional<ShopRules::Period> ShopRules::shown(const std::string& goodsId, const std::string& ptId) const {
    if (auto period = named(goodsId, ptId)) return period;
    const json* goods = detailOf(goodsId);
    if (!goods) return std::nullopt;
    if (auto sale = saleOf(goodsId)) return occurrence(*sale, currentDay(clock.nowMs()));
    if (isLottery(*goods)) return std::nullopt; // its running period is filled in by the lottery
    // Passing the record's own id back through `named` yields its single period, or nothing when
    // the record has no id.
    return named(goodsId, pages.at(goodsId).value("ptId", ""));
}

// The start belongs to the period and the end does not. For 1000 to 5000, now 400 gives "2" with
// 600 to go, 1000 gives "1" with 4000 left, and 5000 gives "3" with 0.
void ShopRules::timeSale(json& goods, const Period& period, int64_t now) {
    const int64_t from = period.startMs, to = period.endMs;
    goods["ptId"] = period.ptId;
    goods["start_time"] = std::to_string(from);
    goods["end_time"] = std::to_string(to);
    goods["limit_time"] = std::to_string(to);
    goods["status"] = now < from ? "2" : now < to ? "1" : "3";
    goods["time"] = std::to_string(now < from ? from - now : now < to ? to - now : 0);
}

json ShopRules::saleList() {
    // One reading of the clock serves the choice of day and all rows, so they cannot disagree
    // within a reply.
    const int64_t now = clock.nowMs();
    const int64_t day = currentDay(now);
    json list = json::array();
    for (size_t i = 0; i < sales.size(); ++i) {
        const Period period = occurrence(i, day);
        // A period that ended earlier today is left out; its next occurrence appears only when the
        // whole day's periods are over.
        if (now >= period.endMs) continue;
        for (const json& kept : sales[i].rows) {
            json row = kept;
            timeSale(row, period, now);
            list.push_back(std::move(row));
        }
    }
    return {{"haveNext", "0"}, {"list", list}};
}

json ShopRules::lotteryRows(const std::string& account) {
    // A copy, so what is filled in for one account does not stay for the next.
    json rows = lotteryList;
    for (auto& row : rows)
        lottery.fill(row, account);
    return rows;
}

size_t ShopRules::lotteryPageSize() const {
    // Ten rows a page unless the seed sets another size.
    return listing.value("pageSize", size_t(10));
}

std::string ShopRules::lotteryLastHaveNext() const {
    return listing.value("haveNext", "0");
}

std::optional<json> ShopRules::goodsPage(const std::string& goodsId, const std::string& ptId,
                                         const std::string& account) {
    if (!detailOf(goodsId)) return std::nullopt;
    // The page is copied because the period, the message and the erasures below belong to this
    // reply alone.
    json page = pages[goodsId];
    page.erase("ptId");
    json& goods = page["goodsDetail"];
    if (isLottery(goods)) {
        // A page of a drawn period (a prize's, an old result's) shows that period ended; any other
        // shows the running one, and an entry sent from it joins that one.
        lottery.fill(goods, account, ptId);
        page["message"] = goods["status"] == "3" ? "本期抽奖已结束" : "";
    } else if (auto period = shown(goodsId, ptId)) {
        timeSale(goods, *period, clock.nowMs());
        page["message"] = goods["status"] == "3" ? endedText(goods) : "";
    }
    // Taken out last, since timeSale has just written it; list rows keep theirs.
    goods.erase("ptId");
    return page;
}

ShopRules::Limit ShopRules::limit(const std::string& account, const json& goods, const std::string& ptId) {
    const std::string goodsId = goods.value("goods_id", "");
    Limit limit;
    limit.limit = std::atol(goods.value("limit_count", "1").c_str());
    // A draw counts as one piece once entered, whatever `ptId` says; a purchase counts the pieces
    // ordered in that period.
    limit.bought = isLottery(goods) ? (lottery.entered(account, goodsId) ? 1 : 0)
                                    : orders.piecesOrdered(account, goodsId, ptId);
    return limit;
}

json ShopRules::limitReply(const std::string& account, const std::string& goodsId, const std::string& ptId) {
    const json* goods = detailOf(goodsId);
    if (!goods) return refusal(kUnknownGoods, "商品不存在或已下架");
    const auto period = shown(goodsId, ptId);
    // When no period can be shown, the id asked for is used as it came. In the reply "limit_count"
    // is the remainder: a limit of 5 with 3 bought gives "2" and "3".
    const Limit l = limit(account, *goods, period ? period->ptId : ptId);
    return reply::ok({{"limit_count", std::to_string(l.left())},
                      {"bought_count", std::to_string(l.bought)},
                      {"message", ""}});
}

json ShopRules::submit(const std::string& account, const json& request) {
    // Comes first because `purchase` later dereferences the same count without testing it.
    if (!countOf(request.value("count", ""))) return reply::rejection("01002", "参数错误：count");
    const std::string goodsId = request.value("goods_id", ""), ptId = request.value("ptId", "");
    const json* found = detailOf(goodsId);
    if (!found) return refusal(kUnknownGoods, "商品不存在或已下架");
    const json& goods = *found;
    if (request.value("type", "") != "1") {
        if (!isLottery(goods)) return refusal(kNoDraw, "该商品没有抽奖活动");
        if (!lottery.takesEntry(goodsId, ptId)) return refusal(kOver, "本期抽奖已结束，请参与最新一期");
        return lottery.enter(account, goodsId);
    }
    // Uses `named`, not `shown`: an outdated id must be refused here, not quietly turned into a
    // purchase in the current period.
    const auto period = named(goodsId, ptId);
    if (!period) return refusal(kNotItsPeriod, "该商品不在本场活动中");
    const int64_t now = clock.nowMs();
    if (now < period->startMs) return refusal(kNotBegun, "本场抢购尚未开始");
    if (now >= period->endMs) return refusal(kOver, endedText(goods));
    json receiver;
    // A goods without this member is treated as physical. For other types `receiver` stays null.
    if (goods.value("commodity_type_number", "1") == "1") {
        const json* chosen = addresses.find(account, request.value("receiver_id", ""));
        if (!chosen) return reply::rejection("05002", "收货地址不存在");
        // Copied before "address" is rewritten, so the account's stored address keeps its street
        // part alone.
        receiver = *chosen;
        receiver["address"] =
            regions.fullName(receiver.value("area_store", "")) + receiver.value("address", "");
    }
    return purchase(account, request, goods, receiver, period->ptId);
}

std::optional<long> ShopRules::countOf(const std::string& text) {
    // Plain digits without a leading zero: "1e1", "1.5", " 1", "+1", "01" and "0" are no counts.
    if (text.empty() || text.size() > 4 || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // At most four digits get this far, so the conversion cannot overflow.
    return std::atol(text.c_str());
}

json ShopRules::purchase(const std::string& account, const json& request, const json& goods,
                         const json& receiver, const std::string& ptId) {
    const long count = *countOf(request.value("count", ""));
    const Limit l = limit(account, goods, ptId);
    // With a limit of 5 and 3 bought, a count of 3 exceeds the 2 left and the reply names 2. With
    // nothing left every count is too many, and the reply names the limit instead.
    if (count > l.left()) {
        const std::string unit = goods.value("unit", "件");
        return refusal(kBeyondLimit, l.left() == 0
                                         ? "您已达到本场限购数量（每人限购" + std::to_string(l.limit) + unit +
                                               "），不能再购买"
                                         : "超出本场限购数量，您还可购买" + std::to_string(l.left()) + unit);
    }
    return orders.place(account, request, goods, receiver);
}

} // namespace peer

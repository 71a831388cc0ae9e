#include "peer/OrderBook.h"

#include "peer/Reply.h"
#include "peer/Voucher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace peer {

namespace {

using json = nlohmann::json;

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int64_t kFifteenDaysMs = 15 * kDayMs;
// The goods pages promise shipping within 48 hours of the order; the partner ships a day after the
// payment, and the buyer has fourteen days from then to confirm the receipt (the seed's orders have
// fifteen from their order time).
constexpr int64_t kShipAfterMs = kDayMs;
constexpr int64_t kTimeToReceiveMs = 14 * kDayMs;
// The seller pays an agreed refund back three days after agreeing, and a returned parcel arrives
// two days after the buyer sends it, the money following a day later.
constexpr int64_t kRefundPaidAfterMs = 3 * kDayMs;
constexpr int64_t kReturnArrivesAfterMs = 2 * kDayMs;
constexpr int64_t kReturnPaidAfterMs = kDayMs;
// The payment service holds an order open for thirty minutes (the order string's "it_b_pay" "30m"),
// and the shop as long: an order it closes is one the service no longer pays.
constexpr int64_t kTimeToPayMs = 30LL * 60 * 1000;
// A voucher can be used for thirty days from its order time, as the goods' notices say.
constexpr int64_t kValidMs = 30LL * 24 * 3600 * 1000;

// An order time "YYYY-MM-DD HH:MM" (local) in milliseconds since 1970; 0 when it is not one.
int64_t orderTimeMs(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M", &tm);
    if (!end || *end != '\0') return 0;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

// The order statuses each tab of the order list holds ("1" to pay, "2" to ship, "3" to receive, "4" not
// used yet, "5" refunds); tab "0" holds every order and names none.
const std::vector<std::string>& statusesOf(const std::string& tab) {
    static const std::map<std::string, std::vector<std::string>> tabs{
        {"0", {}},         {"1", {"待付款"}}, {"2", {"待发货"}},
        {"3", {"待收货"}}, {"4", {"未消费"}}, {"5", {"退款中", "拒绝退款", "已退款"}}};
    return tabs.at(tab);
}

bool inTab(const json& record, const std::string& tab) {
    const auto& statuses = statusesOf(tab);
    return statuses.empty() ||
           std::find(statuses.begin(), statuses.end(), record.value("order_status", "")) != statuses.end();
}

// The pieces an order counts towards its goods' limit in its period: none once it is closed.
long piecesCounted(const json& record) {
    if (record.value("order_status", "") == "交易已关闭") return 0;
    return std::strtol(record.value("quantity", "0").c_str(), nullptr, 10);
}

// The order as the order list and the refund record carry it: without the detail's own members, and
// with the delivery method under the list's keys.
json summary(const json& record) {
    json item = record;
    for (const char* key : {"current_time", "last_receipt_time", "pick_up_code", "ticket_code"})
        item.erase(key);
    item["delevery_type_number"] = record.value("delivery_type_number", json());
    item["delevery_type_name"] = record.value("delivery_type_name", json());
    item.erase("delivery_type_number");
    item.erase("delivery_type_name");
    return item;
}

// A refund amount: yuan in plain digits with at most two decimals ("39", "12.5", "39.00"; no sign,
// space, exponent or leading zero before a whole yuan), above 0 and at most the order's amount.
bool acceptableAmount(const std::string& text, const json& record) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string cents = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 9 || !digits(whole) || (whole.size() > 1 && whole[0] == '0') ||
        !digits(cents) || cents.size() > 2 || (point != std::string::npos && cents.empty()))
        return false;
    const double amount = std::strtod(text.c_str(), nullptr);
    const double most = std::strtod(record.value("total_product_price", "0").c_str(), nullptr);
    return amount > 0 && amount <= most + 1e-9;
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

double number(const json& value) {
    return value.is_string() ? std::strtod(value.get_ref<const std::string&>().c_str(), nullptr) : 0;
}

// "颜色:银色,尺码:L" of a chosen specification.
std::string specificationText(const json& chosen) {
    std::string text;
    if (chosen.is_object())
        for (const auto& [name, value] : chosen.items()) {
            if (!text.empty()) text += ",";
            text += name + ":" + (value.is_string() ? value.get<std::string>() : value.dump());
        }
    return text;
}

// Why a payment report for an order in `status` is refused; nullptr when it is paid now (待付款) or
// answered as paid again. A closed order that ran out of time while it was paid is answered apart.
// An order under refund, refunded or expired has had its money or its vouchers' worth settled, so a
// late report must not hand its vouchers out again.
const char* payRefusal(const std::string& status) {
    if (status == "退款中" || status == "拒绝退款" || status == "已退款") return "订单已申请退款，不能支付";
    if (status == "已过期") return "订单已过期";
    return nullptr;
}

// A shipped order counts as received at its receipt deadline (`deadline`, "last_receipt_time": ms
// since 1970 as text) and after; one without a deadline only when the buyer confirms it.
bool receivedBy(const json& deadline, int64_t nowMs) {
    return deadline.is_string() &&
           nowMs >= std::strtoll(deadline.get_ref<const std::string&>().c_str(), nullptr, 10);
}

// How many of the `held` vouchers of an order of `pieces` bought for `total` a refund of `amount`
// takes back: as many as the amount pays for at the price paid for each, a part of one counting as a
// whole one (a cent's rounding in the amount is not one more), never more than are held.
size_t vouchersTakenBack(double amount, double total, long pieces, size_t held) {
    if (pieces < 1 || total <= 0) return held;
    const double each = total / double(pieces);
    const double wanted = std::ceil((amount - 0.005) / each);
    return wanted >= double(held) ? held : size_t(std::max(0.0, wanted));
}

json unknownOrder() {
    return reply::rejection("06001", "订单不存在");
}

} // namespace

OrderBook::OrderBook(json s, Clock c) : seed(std::move(s)), clock(std::move(c)) {}

std::vector<std::pair<int64_t, json>> OrderBook::vouchers(const std::string& account, bool used) {
    std::vector<std::pair<int64_t, json>> rows;
    const int64_t now = clock.nowMs();
    Book& book = bookOf(account);
    // The codes an order under refund or refunded still holds are the ones its refund did not take back.
    static const std::vector<std::string> toUse{"未消费", "退款中", "已退款"}, usedUp{"已消费"};
    for (Id id : newest(book, used ? usedUp : toUse, std::nullopt, book.orders.size())) {
        const Order& order = book.orders.at(id);
        const json& r = order.record;
        if (r.value("order_online_state", "") != "2" || (!used && now >= order.placedMs + kValidMs)) continue;
        for (const auto& code : r.value("ticket_code", json::array()))
            rows.emplace_back(order.placedMs,
                              Voucher{code.get<std::string>(), order.goodsId, r.value("goods_name", ""),
                                      r.value("goods_img_url", ""), r.value("promotion_number", ""),
                                      order.ptId, order.placedMs + kValidMs}
                                  .row());
    }
    return rows;
}

long OrderBook::piecesOrdered(const std::string& account, const std::string& goodsId,
                              const std::string& ptId) {
    const Book& book = bookOf(account);
    auto it = book.ordered.find({goodsId, ptId});
    return it == book.ordered.end() ? 0 : it->second;
}

std::string OrderBook::now(const char* format) const {
    return clock.format(format);
}

json OrderBook::state(const char* code, const std::string& name, int64_t atMs, json deliveryCenter) const {
    return {{"state", code},
            {"state_name", name},
            {"state_time", Clock::format(atMs, "%Y-%m-%d %H:%M:%S")},
            {"deliveryCenter", std::move(deliveryCenter)}};
}

OrderBook::Book& OrderBook::bookOf(const std::string& account) {
    schedule.runDue(clock.nowMs());
    auto [it, fresh] = books.try_emplace(account);
    if (!fresh || !seed.is_object()) return it->second;
    const json seeded = seed.value("orders", json::object()).value(account, json::array());
    Id id = seeded.size(); // newest first, each below the one before it
    for (auto record : seeded) {
        Order order;
        order.placedMs = orderTimeMs(record.value("orderTime", ""));
        order.paidMs = order.placedMs; // the seed's paid orders were paid when they were placed
        // What the order bought, kept for its vouchers; the order's replies do not carry it.
        order.goodsId = record.value("goods_id", "");
        order.ptId = record.value("ptId", "");
        record.erase("goods_id");
        record.erase("ptId");
        order.refund = record.value("refund", json());
        record.erase("refund");
        order.record = std::move(record);
        add(it->second, id, std::move(order));
        // A seeded order's deadline may have passed already: its event runs as the book is read.
        awaitPayment(account, id);
        awaitVoucherEnd(account, id);
        awaitShipping(account, id);
        awaitReceipt(account, id);
        --id;
    }
    schedule.runDue(clock.nowMs());
    return it->second;
}

void OrderBook::add(Book& book, Id id, Order order) {
    order.id = id;
    const json& r = order.record;
    book.byNumber.try_emplace(r.value("order_sn", ""), id);
    book.byStatus[r.value("order_status", "")].insert(id);
    book.ordered[{order.goodsId, order.ptId}] += piecesCounted(r);
    book.orders.emplace(id, std::move(order));
}

void OrderBook::setStatus(Book& book, Id id, const std::string& status, const char* statusNum) {
    Order& order = book.orders.at(id);
    json& r = order.record;
    long& ordered = book.ordered[{order.goodsId, order.ptId}];
    ordered -= piecesCounted(r);
    book.byStatus[r.value("order_status", "")].erase(id);
    r["order_status"] = status;
    r["status_num"] = statusNum;
    book.byStatus[status].insert(id);
    ordered += piecesCounted(r);
}

std::vector<OrderBook::Id> OrderBook::newest(const Book& book, const std::vector<std::string>& statuses,
                                             std::optional<Id> after, size_t count) const {
    std::vector<Id> ids;
    if (statuses.empty()) {
        for (auto it = after ? book.orders.upper_bound(*after) : book.orders.begin();
             it != book.orders.end() && ids.size() < count; ++it)
            ids.push_back(it->first);
        return ids;
    }
    // The statuses' lists merged, newest first.
    using Cursor = std::pair<std::set<Id, Newest>::const_iterator, std::set<Id, Newest>::const_iterator>;
    std::vector<Cursor> lists;
    for (const auto& status : statuses)
        if (auto it = book.byStatus.find(status); it != book.byStatus.end())
            lists.emplace_back(after ? it->second.upper_bound(*after) : it->second.begin(), it->second.end());
    while (ids.size() < count) {
        Cursor* next = nullptr;
        for (auto& list : lists)
            if (list.first != list.second && (!next || *list.first > *next->first)) next = &list;
        if (!next) break;
        ids.push_back(*next->first++);
    }
    return ids;
}

OrderBook::Order* OrderBook::orderAt(const std::string& account, Id id, Book** book) {
    auto b = books.find(account);
    if (b == books.end()) return nullptr;
    auto it = b->second.orders.find(id);
    if (it == b->second.orders.end()) return nullptr;
    *book = &b->second;
    return &it->second;
}

void OrderBook::awaitPayment(const std::string& account, Id id) {
    Book* book = nullptr;
    const Order* order = orderAt(account, id, &book);
    if (!order || order->record.value("order_status", "") != "待付款") return;
    schedule.at(order->placedMs + kTimeToPayMs, [this, account, id] {
        Book* in = nullptr;
        Order* o = orderAt(account, id, &in);
        if (!o || o->record.value("order_status", "") != "待付款") return;
        setStatus(*in, id, "交易已关闭", "0");
        o->lapsed = true;
    });
}

void OrderBook::awaitVoucherEnd(const std::string& account, Id id) {
    Book* book = nullptr;
    const Order* order = orderAt(account, id, &book);
    if (!order || order->record.value("order_status", "") != "未消费") return;
    schedule.at(order->placedMs + kValidMs, [this, account, id] {
        Book* in = nullptr;
        Order* o = orderAt(account, id, &in);
        // Its vouchers are past their end.
        if (o && o->record.value("order_status", "") == "未消费") setStatus(*in, id, "已过期", "0");
    });
}

void OrderBook::awaitReceipt(const std::string& account, Id id) {
    Book* book = nullptr;
    const Order* order = orderAt(account, id, &book);
    if (!order || order->record.value("order_status", "") != "待收货") return;
    const json deadline = order->record.value("last_receipt_time", json());
    if (!deadline.is_string()) return; // received only when the buyer confirms it
    const int64_t due = std::strtoll(deadline.get_ref<const std::string&>().c_str(), nullptr, 10);
    schedule.at(due, [this, account, id] {
        Book* in = nullptr;
        Order* o = orderAt(account, id, &in);
        // A deadline put later since runs at its own time.
        if (o && o->record.value("order_status", "") == "待收货" &&
            receivedBy(o->record.value("last_receipt_time", json()), clock.nowMs()))
            setStatus(*in, id, "已签收", "4");
    });
}

void OrderBook::awaitShipping(const std::string& account, Id id) {
    Book* book = nullptr;
    const Order* order = orderAt(account, id, &book);
    if (!order || order->record.value("order_status", "") != "待发货") return;
    const int64_t due = order->paidMs + kShipAfterMs;
    schedule.at(due, [this, account, id, due] {
        Book* in = nullptr;
        Order* o = orderAt(account, id, &in);
        // A refund asked before it left keeps it home.
        if (o && o->record.value("order_status", "") == "待发货") ship(account, *in, *o, due);
    });
}

void OrderBook::ship(const std::string& account, Book& book, Order& order, int64_t atMs) {
    json& r = order.record;
    const json carrier = seed.is_object() ? seed.value("carrier", json::object()) : json::object();
    // The waybill number is the carrier's prefix and the order number's digits, one parcel an order.
    r["delivery_corp_name"] = carrier.value("delivery_corp_name", "");
    r["delivery_corp_logo"] = carrier.value("delivery_corp_logo", json());
    r["delivery_sn"] = carrier.value("prefix", "") + r.value("order_sn", "").substr(8);
    r["last_receipt_time"] = std::to_string(atMs + kTimeToReceiveMs);
    setStatus(book, order.id, "待收货", "3");
    awaitReceipt(account, order.id);
}

void OrderBook::awaitRefundStep(const std::string& account, Id id) {
    Book* book = nullptr;
    const Order* order = orderAt(account, id, &book);
    if (!order || !order->refundDueMs) return;
    const int64_t due = order->refundDueMs;
    schedule.at(due, [this, account, id, due] {
        Book* in = nullptr;
        Order* o = orderAt(account, id, &in);
        if (!o || o->refundDueMs != due || o->record.value("order_status", "") != "退款中") return;
        // Each step is dated when it was due, however late the book is asked.
        json& states = o->refund["refund_state"];
        const std::string last = states.empty() ? "" : states[0].value("state", "");
        if (last == "3") { // the buyer's parcel is on its way back
            states.insert(states.begin(), state("5", "卖家已收到退货", due));
            o->refundDueMs = due + kReturnPaidAfterMs;
            awaitRefundStep(account, id);
            return;
        }
        states.insert(states.begin(), state("6", "退款成功", due));
        o->refundDueMs = 0;
        setStatus(*in, id, "已退款", "0");
    });
}

OrderBook::Order* OrderBook::find(Book& book, const std::string& orderSn) {
    auto it = book.byNumber.find(orderSn);
    return it == book.byNumber.end() ? nullptr : &book.orders.at(it->second);
}

json OrderBook::list(const std::string& account, const std::string& tab, const std::string& start) {
    if (tab.size() != 1 || tab[0] < '0' || tab[0] > '5')
        return reply::rejection("01002", "参数错误：order_type");
    Book& book = bookOf(account);
    const size_t pageSize = seed.is_object() ? seed.value("pageSize", size_t(10)) : 10;
    std::optional<Id> after;
    if (!start.empty()) {
        // A cursor the tab does not hold (any more) has nothing after it.
        auto it = book.byNumber.find(start);
        if (it == book.byNumber.end() || !inTab(book.orders.at(it->second).record, tab))
            return reply::ok({{"haveNext", "0"}, {"list", json::array()}});
        after = it->second;
    }
    const std::vector<Id> ids = newest(book, statusesOf(tab), after, pageSize + 1);
    json page = json::array();
    for (size_t i = 0; i < ids.size() && i < pageSize; ++i)
        page.push_back(summary(book.orders.at(ids[i]).record));
    return reply::ok({{"haveNext", ids.size() > pageSize ? "1" : "0"}, {"list", page}});
}
json OrderBook::detail(const std::string& account, const std::string& orderSn) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    json record = order->record;
    record["current_time"] = clock.epochMs();
    return reply::ok({{"orderDetail", record}});
}

json OrderBook::change(const std::string& account, const std::string& orderSn, const std::string& type) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    json& r = order->record;
    const std::string status = r.value("order_status", "");
    if (type == "1") {
        if (status != "待付款") return reply::rejection("06002", "订单当前状态不能取消");
        setStatus(book, order->id, "交易已关闭", "0");
    } else if (type == "2") {
        if (status != "待收货") return reply::rejection("06002", "订单当前状态不能确认收货");
        setStatus(book, order->id, "已签收", "4");
    } else if (type == "3") {
        if (status != "待收货") return reply::rejection("06002", "订单当前状态不能延长收货时间");
        if (order->extended) return reply::rejection("06003", "每个订单只能延长一次收货时间");
        int64_t deadline = std::strtoll(r.value("last_receipt_time", "0").c_str(), nullptr, 10);
        r["last_receipt_time"] = std::to_string(deadline + kFifteenDaysMs);
        order->extended = true;
        awaitReceipt(account, order->id);
    } else {
        return reply::rejection("01002", "参数错误：type");
    }
    return reply::ok();
}

json OrderBook::place(const std::string& account, const json& request, const json& goods,
                      const json& receiver) {
    const std::string count = request.value("count", "1");
    json delivery = json::object();
    for (const auto& option : goods.value("deliveryTypeList", json::array()))
        if (option.value("delivery_num", "") == request.value("delivery_number", "")) delivery = option;
    // Option 3 is a threshold, not a price; 1 is free.
    const std::string deliveryNumber = delivery.value("delivery_num", "");
    double carriage =
        deliveryNumber == "1" || deliveryNumber == "3" ? 0 : number(delivery.value("delivery_price", json()));
    double goodsTotal = number(goods.value("intervalPrice", json())) * std::strtod(count.c_str(), nullptr);
    const json images = goods.value("goods_img_url_list", json::array());
    char serial[16];
    std::snprintf(serial, sizeof serial, "%03d", 101 + nextOrder++);
    const std::string orderSn = now("%Y%m%d%H%M") + serial;
    const bool physical = receiver.is_object();
    json record = {{"order_sn", orderSn},
                   {"goods_name", goods.value("goods_name", "")},
                   {"goods_img_url", images.empty() ? json("") : images[0]},
                   {"promotion_number", goods.value("promotion_number", "")},
                   {"specification", specificationText(request.value("specification", json()))},
                   {"quantity", count},
                   {"order_status", "待付款"},
                   {"order_online_state", goods.value("commodity_type_number", "1")},
                   {"orderTime", now("%Y-%m-%d %H:%M")},
                   {"last_receipt_time", nullptr},
                   {"pick_up_code", nullptr},
                   {"delivery_type_number", deliveryNumber},
                   {"delivery_type_name", delivery.value("delivery_name", "")},
                   // Both amounts are what the buyer is charged: the goods and the delivery.
                   {"total_account", twoDecimals(goodsTotal + carriage)},
                   {"total_product_price", twoDecimals(goodsTotal + carriage)},
                   {"ship_name", physical ? receiver.value("ship_name", "") : ""},
                   {"mobile", physical ? receiver.value("mobile", "") : request.value("phone_num", "")},
                   {"address", physical ? receiver.value("address", "") : ""},
                   {"remarks", request.value("memo", "")},
                   {"delivery_corp_name", nullptr},
                   {"delivery_sn", nullptr},
                   {"delivery_corp_logo", nullptr},
                   {"promotion_type_id", goods.value("promotion_number", "")},
                   {"status_num", "1"},
                   {"ticket_code", json::array()}};
    Order order;
    order.record = std::move(record);
    order.placedMs = clock.nowMs();
    order.goodsId = request.value("goods_id", "");
    order.ptId = request.value("ptId", "");
    const Id id = nextId++;
    add(bookOf(account), id, std::move(order));
    awaitPayment(account, id);
    return reply::ok({{"order_sn", orderSn}});
}

json OrderBook::payParams(const std::string& account, const std::string& orderSn) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    const json& r = order->record;
    if (r.value("order_status", "") != "待付款") return reply::rejection("06008", "订单当前状态不能支付");
    const json merchant = seed.is_object() ? seed.value("merchant", json::object()) : json::object();
    auto kept = [&merchant](const char* key) { return merchant.value(key, ""); };
    return reply::ok(
        {{"content", json::array({r.value("goods_name", ""), "地铁商城订单 " + orderSn,
                                  r.value("total_product_price", ""), kept("notify_url"), orderSn,
                                  kept("partner"), kept("seller_id"), kept("private_key")})}});
}

json OrderBook::pay(const std::string& account, const std::string& orderSn) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    json& r = order->record;
    const std::string status = r.value("order_status", "");
    const int64_t validUntil = order->placedMs + kValidMs;
    if (const char* refusal = payRefusal(status)) return reply::rejection("06008", refusal);
    if (status == "待付款") {
        const bool virtualGoods = r.value("order_online_state", "") == "2";
        order->paidMs = clock.nowMs();
        setStatus(book, order->id, virtualGoods ? "未消费" : "待发货", "2");
        awaitVoucherEnd(account, order->id);
        awaitShipping(account, order->id);
        if (virtualGoods) {
            // Each piece is a voucher, the ticket code its order holds.
            long pieces = std::max(1L, std::strtol(r.value("quantity", "1").c_str(), nullptr, 10));
            for (long i = 0; i < pieces && i < 20; ++i) {
                char code[32];
                std::snprintf(code, sizeof code, "8812 4401 %04d", 1001 + nextTicket++);
                r["ticket_code"].push_back(code);
            }
        }
    } else if (status == "交易已关闭" && order->lapsed) {
        // Paid while its time ran out: the money goes back, and the buyer is told why.
        return reply::ok({{"order_sn", orderSn},
                          {"ticket_code", json::array()},
                          {"end_time", ""},
                          {"message", "订单已超过30分钟未支付，系统已自动关闭。已支付的款项将在1至3个"
                                      "工作日内原路退回，请留意支付账户的退款通知。"}});
    } else if (status == "交易已关闭") {
        return reply::rejection("06009", "订单已关闭");
    }
    return reply::ok({{"order_sn", orderSn},
                      {"ticket_code", r.value("ticket_code", json::array())},
                      {"end_time", std::to_string(validUntil)},
                      {"message", ""}});
}

json OrderBook::apply(const std::string& account, Kind kind, const Application& a) {
    const bool refundOnly = kind == Kind::RefundOnly;
    // A refund only is refused by its flag, a return by a rejection.
    auto refuse = [refundOnly](const std::string& message) {
        return refundOnly ? reply::ok({{"flag", false}, {"message", message}})
                          : reply::rejection("06004", message);
    };
    Book& book = bookOf(account);
    Order* order = find(book, a.orderSn);
    if (!order) return unknownOrder();
    json& r = order->record;
    // Action codes: "2" a refund may be asked, "4" after-sale (a return), "5" asking again after a
    // refusal.
    const std::string action = r.value("status_num", "");
    bool open = action == "5" || action == "4" || (refundOnly && action == "2");
    if (!open) return refuse(refundOnly ? "该订单当前不能申请退款" : "该订单当前不能申请售后");
    if (!acceptableAmount(a.total, r)) return refuse("退款金额不正确");

    const int64_t at = clock.nowMs();
    json accepted = refundOnly ? state("2", "卖家同意退款", at)
                               : state("2", "卖家确认退款申请", at, seed.value("returnAddress", json()));
    order->refund = {{"refund_sn", "TK" + now("%Y%m%d") + std::to_string(1001 + nextRefund++)},
                     {"refund_total", a.total},
                     {"reason", a.reason},
                     {"remark", a.remark},
                     {"data_create_time", clock.epochMs()},
                     {"isRefund", refundOnly ? "1" : "2"},
                     {"isApplyOk", "1"},
                     {"refuseReason", nullptr},
                     {"refuseTime", nullptr},
                     {"refund_state", json::array({accepted, state("1", "提交申请", at)})}};
    order->images = a.images;
    // A refund only is paid back in a few days; a return once its goods are back.
    order->refundDueMs = refundOnly ? at + kRefundPaidAfterMs : 0;
    awaitRefundStep(account, order->id);
    // The vouchers the refund pays for are taken back at once, the last ones first; the order keeps
    // the others, which stay the buyer's to use.
    json& codes = r["ticket_code"];
    if (codes.is_array() && !codes.empty()) {
        const size_t back = vouchersTakenBack(
            std::strtod(a.total.c_str(), nullptr), number(r.value("total_product_price", json())),
            std::strtol(r.value("quantity", "1").c_str(), nullptr, 10), codes.size());
        codes.erase(codes.end() - std::ptrdiff_t(back), codes.end());
    }
    setStatus(book, order->id, "退款中", "0");
    return refundOnly ? reply::ok({{"flag", true}, {"message", "退款申请已提交，请等待审核"}}) : reply::ok();
}

json OrderBook::refundDetail(const std::string& account, const std::string& orderSn) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    if (!order->refund.is_object()) return reply::rejection("06005", "该订单没有退款记录");
    json record = summary(order->record);
    record.update(order->refund);
    return reply::ok({{"refundDetail", record}});
}

json OrderBook::sendBack(const std::string& account, const std::string& orderSn, const std::string& carrier,
                         const std::string& waybill) {
    Book& book = bookOf(account);
    Order* order = find(book, orderSn);
    if (!order) return unknownOrder();
    const json& refund = order->refund;
    // Only a return the seller has confirmed and whose goods are not on their way back yet.
    bool awaited = refund.is_object() && refund.value("isRefund", "") == "2" &&
                   refund.value("isApplyOk", "") == "1" && !refund["refund_state"].empty() &&
                   refund["refund_state"][0].value("state_name", "") == "卖家确认退款申请";
    if (!awaited) return reply::rejection("06006", "该订单无需填写退货物流单号");
    auto& states = order->refund["refund_state"];
    const int64_t at = clock.nowMs();
    states.insert(states.begin(), state("3", "买家已退货：" + carrier + " " + waybill, at));
    order->refundDueMs = at + kReturnArrivesAfterMs;
    awaitRefundStep(account, order->id);
    return reply::ok();
}

} // namespace peer

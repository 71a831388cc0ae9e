// The shop orders of every account, kept for the peer's life. Each account starts with its own orders
// of the seed (orders.json: "orders" by account, each newest first; an account the seed does not name
// starts with none; "pageSize", the seller's "returnAddress", the payment's "merchant") and sees them
// change as it acts on them: buy and pay, cancel, confirm receipt, extend the receipt time, apply for a
// refund or a return, send the returned goods back. The seller answers at once: every application is
// accepted when it is made. An order left unpaid for thirty minutes after its order time is closed
// (交易已关闭), as the shop's rules tell the buyer and as long as the payment service holds it open,
// and can no longer be paid. A paid physical order ships a day after its payment (待收货, with the
// seed's "carrier" and a waybill number), well within the 48 hours its goods promise, unless a refund
// was asked first. A shipped order counts as received (已签收) at its receipt deadline
// ("last_receipt_time", fourteen days after shipping), which the buyer may put fifteen days later once.
// An agreed refund only is paid back three days later; a return once the buyer has sent the goods
// back (two days on the way, the money a day after they arrive). Each step joins the refund's
// history dated when it was due, and the paid refund leaves the order 已退款.
//
// An order is kept in the shape of the order-detail reply; the list and the refund record are drawn
// from it, and so are the vouchers: each ticket code of a virtual order that is paid and not used
// (未消费) is a voucher to use for thirty days from the order time, and each of an order used up
// (已消费) a used one. A virtual order whose vouchers are past their end reads 已过期. A refund takes
// back the vouchers its amount pays for at the price paid for each (a part of one counting as one);
// the order under refund keeps the others, and they stay vouchers to use. Every operation returns
// the whole reply ({"header", "body"}), a refusal naming the reason.
//
// A request costs what it reads, not what the book holds: an order is found by its number, a page of
// a tab starts at its cursor in the list of the tab's statuses, the pieces of a goods an account has
// ordered in a period are counted as orders come and close, and time moves only the orders whose
// deadline it passes (a Schedule of the deadlines their states set).
// Not thread-safe: the services call it under their lock.
#pragma once

#include "peer/Clock.h"
#include "peer/Schedule.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace peer {

class OrderBook {
public:
    // `seed` is orders.json parsed; null gives every account an empty book. New orders, refunds and
    // their states are dated by `clock`.
    OrderBook(nlohmann::json seed, Clock clock);

    // A page of the orders of tab `tab` ("0" all, "1" to pay, "2" to ship, "3" to receive, "4" not
    // used yet, "5" refunds) after the order `start` ("" for the first page).
    nlohmann::json list(const std::string& account, const std::string& tab, const std::string& start);
    nlohmann::json detail(const std::string& account, const std::string& orderSn);
    // `type` "1" cancels an order waiting for payment, "2" confirms the receipt of a shipped order,
    // "3" puts a shipped order's receipt deadline fifteen days later (once).
    nlohmann::json change(const std::string& account, const std::string& orderSn, const std::string& type);

    // A purchase as submitOrders places it: `request` is the submission's body, `goods` the goods'
    // "goodsDetail", `receiver` the chosen delivery address (null for virtual goods, whose contact
    // is the request's "phone_num"). The new order waits for payment at the top of the book. Answers
    // {"order_sn"}.
    nlohmann::json place(const std::string& account, const nlohmann::json& request,
                         const nlohmann::json& goods, const nlohmann::json& receiver);
    // The eight payment parameters of an order waiting for payment, the merchant's (notification
    // address, partner, seller and key) from the seed's "merchant". An order the book does not hold,
    // or one not waiting for payment, is refused.
    nlohmann::json payParams(const std::string& account, const std::string& orderSn);
    // The payment report: an order waiting for payment is paid (待发货; virtual goods 未消费, with one
    // ticket code per piece, each a voucher to use). A paid order answers the same again. An order
    // whose time to pay ran out while the buyer paid answers a "message" that it has timed out and
    // the money goes back. A cancelled order, one under refund or refunded, one expired and one the
    // book does not hold are refused.
    nlohmann::json pay(const std::string& account, const std::string& orderSn);

    // The pieces of the goods `goodsId` the account has ordered in the period `ptId`: paid, or waiting
    // for payment and not closed.
    long piecesOrdered(const std::string& account, const std::string& goodsId, const std::string& ptId);

    // The account's vouchers to use (`used` false) or used, each with its order time (ms since 1970),
    // in the rows of the voucher list.
    std::vector<std::pair<int64_t, nlohmann::json>> vouchers(const std::string& account, bool used);

    enum class Kind { RefundOnly, Return };
    struct Application {
        std::string orderSn, reason, total, remark;
        std::vector<std::string> images; // where the file server keeps the return's photos
    };
    // A refund only answers {"flag", "message"} (a refusal is a false flag); a return answers an empty
    // body or a rejection.
    nlohmann::json apply(const std::string& account, Kind kind, const Application& application);
    nlohmann::json refundDetail(const std::string& account, const std::string& orderSn);
    // The waybill of goods sent back under an accepted return, with the carrier's name.
    nlohmann::json sendBack(const std::string& account, const std::string& orderSn,
                            const std::string& carrier, const std::string& waybill);

private:
    // An order's place in its account's book: a later order has a higher one.
    using Id = uint64_t;
    using Newest = std::greater<Id>;
    struct Order {
        Id id = 0;
        nlohmann::json record; // the order-detail reply's "orderDetail"
        nlohmann::json refund; // the refund's own fields; null until an application
        std::vector<std::string> images;
        bool extended = false;
        int64_t placedMs = 0; // when it was ordered
        std::string goodsId, ptId;
        bool lapsed = false;     // closed because its time to pay ran out
        int64_t paidMs = 0;      // when it was paid
        int64_t refundDueMs = 0; // when its refund's next step is due; 0 while it waits for the buyer
    };
    // One account's orders, with what finds them without a walk over all of them.
    struct Book {
        std::map<Id, Order, Newest> orders;
        std::unordered_map<std::string, Id> byNumber;                // order_sn -> the newest of it
        std::map<std::string, std::set<Id, Newest>> byStatus;        // order_status -> its orders
        std::map<std::pair<std::string, std::string>, long> ordered; // goods, period -> pieces not closed
    };

    // The account's book, seeded when first asked for, after the deadlines due by now have passed.
    Book& bookOf(const std::string& account);
    Order* find(Book& book, const std::string& orderSn);
    void add(Book& book, Id id, Order order);
    // Every change of an order's status goes through here, so that the tabs and the limits follow.
    void setStatus(Book& book, Id id, const std::string& status, const char* statusNum);
    // Up to `count` orders of the statuses (every order when empty), newest first, after `after`.
    std::vector<Id> newest(const Book& book, const std::vector<std::string>& statuses,
                           std::optional<Id> after, size_t count) const;

    // The deadlines an order's state sets: an unpaid order closes thirty minutes after its order time,
    // a virtual order's vouchers end thirty days after it, a paid physical order ships a day after its
    // payment, a shipped order is received at its receipt deadline, a refund takes its next step when
    // due. Each event checks the order as it finds it then.
    void awaitPayment(const std::string& account, Id id);
    void awaitVoucherEnd(const std::string& account, Id id);
    void awaitShipping(const std::string& account, Id id);
    void awaitReceipt(const std::string& account, Id id);
    void awaitRefundStep(const std::string& account, Id id);
    // The order `id` of the account, when it still holds it.
    Order* orderAt(const std::string& account, Id id, Book** book);

    std::string now(const char* format) const;
    // A refund state reached at `atMs`.
    nlohmann::json state(const char* code, const std::string& name, int64_t atMs,
                         nlohmann::json deliveryCenter = nullptr) const;
    // The order leaves for the buyer at `atMs`.
    void ship(const std::string& account, Book& book, Order& order, int64_t atMs);

    nlohmann::json seed;
    Clock clock;
    Schedule schedule;
    std::map<std::string, Book> books; // account -> its orders
    Id nextId = 1'000'000'000;         // above every seeded order's
    int nextRefund = 0;
    int nextOrder = 0;
    int nextTicket = 0;
};

} // namespace peer

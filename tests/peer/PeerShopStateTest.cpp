// The shop keeps its word over time: its sales come back every day, a purchase is taken only in its
// goods' running period and within the goods' limit there, a refund takes its vouchers back, draws
// are made at their time with each entry's own result, and the dates of orders and vouchers stay
// what they were when the days move on.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

using json = nlohmann::json;
using std::chrono::system_clock;

// Seed orders, on the rig's clock (2026-12-14 09:00).
constexpr const char* kVouchers = "202612140000006";      // five 50元 cards, paid
constexpr const char* kCoffeeVoucher = "202611272015011"; // one voucher, ordered 2026-11-27 20:15
constexpr const char* kYearPassEntry = "202612132115013"; // the seeded entry waiting for its draw
constexpr long long kHour = 3600LL * 1000, kDay = 24 * kHour;
constexpr const char* kReturning = "202612010700005";     // under refund
constexpr const char* kRefused = "202611280900007";       // its refund refused
constexpr const char* kClosed = "202611200900008";        // cancelled
constexpr const char* kCardsToPay = "202612140857009";    // five 10元 cards, waiting for payment
constexpr const char* kCinemaVoucher = "202612121930010"; // one voucher for 19.90
constexpr const char* kShipped = "202612100800003";       // on its way, deadline 2026-12-25 08:00
// The second account's.
constexpr const char* kTheirCinema = "202612121420021"; // two vouchers for 39.80
constexpr const char* kTheirBag = "202612111000022";    // on its way, deadline 2026-12-26 10:00

class PeerShop : public testing::Test {
protected:
    peertest::PeerRig rig;

    struct Who {
        std::string key, account;
    };
    void SetUp() override {
        std::tie(me.key, me.account) = rig.peer.openSession("13800138000");
        std::tie(other.key, other.account) = rig.peer.openSession("13912345678");
    }
    json call(const std::string& tid, const json& body, const Who& who) {
        return rig.client->post({tid, body, who.account, who.key}).reply;
    }
    json call(const std::string& tid, const json& body) { return call(tid, body, me); }
    json check(const std::string& goods, const std::string& period) {
        return call("IF00171021",
                    {{"goods_id", goods}, {"ptId", period}, {"specification", json::object()}})["body"];
    }
    json order(const std::string& goods, const std::string& period, const std::string& receiver,
               const std::string& delivery, const std::string& count) {
        return call("IF00171018", peertest::submission(goods, period, "1", count, receiver, delivery));
    }
    json enter(const std::string& goods, const Who& who, const std::string& period = "901") {
        return call("IF00171018", peertest::submission(goods, period, "2", "1", "R201", "1"), who)["body"];
    }
    json result(const std::string& sn, const Who& who) {
        return call("IF00171008", {{"order_sn", sn}}, who)["body"]["luckDrawResult"];
    }
    // Every row of a paged list, following "start" from the last row's `cursor`.
    json all(const std::string& tid, json body, const char* cursor, const Who& who) {
        json rows = json::array();
        body["start"] = "";
        for (int page = 0; page < 20; ++page) {
            json reply = call(tid, body, who)["body"];
            for (const auto& row : reply["list"])
                rows.push_back(row);
            if (reply["haveNext"] != "1" || reply["list"].empty()) break;
            body["start"] = reply["list"].back()[cursor];
        }
        return rows;
    }
    json toUse(const Who& who) { return all("IF00171006", {{"ticket_status", "0"}}, "ticket_id", who); }
    json toUse() { return toUse(me); }
    json orders(const Who& who) { return all("IF00171005", {{"order_type", "0"}}, "order_sn", who); }
    json orders() { return orders(me); }
    json detail(const std::string& sn) {
        return call("IF00171012", {{"order_sn", sn}})["body"]["orderDetail"];
    }
    static long long ms(const json& text) { return std::atoll(text.get<std::string>().c_str()); }
    long long nowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(rig.now.load().time_since_epoch())
            .count();
    }
    void setNowMs(long long ms) { rig.now = system_clock::time_point(std::chrono::milliseconds(ms)); }

    Who me, other;
};

// Orders of a goods in one period count against its limit, paid or waiting for payment, until one
// is closed; an order of more than is left is refused with the reason, and the next day's period
// starts the count afresh.
TEST_F(PeerShop, OrdersInAPeriodMeetTheLimitAndTheNextPeriodCountsAfresh) {
    struct Case {
        const char* goods;
        const char* receiver;
        const char* delivery;
        const char* limit;
        const char* left;  // the seed's orders in period 801 count
        const char* first; // placed
        const char* leftAfter;
        const char* second; // refused
        const char* refusal;
    };
    const Case cases[] = {
        {"6101", "R201", "1", "2", "1", "1", "0", "1", "您已达到本场限购数量（每人限购2件），不能再购买"},
        {"6102", "", "4", "10", "5", "3", "2", "3", "超出本场限购数量，您还可购买2张"},
    };
    const auto start = rig.now.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        rig.now = start;
        EXPECT_EQ(check(c.goods, "801")["limit_count"], c.left);
        json placed = order(c.goods, "801", c.receiver, c.delivery, c.first);
        ASSERT_EQ(placed["header"]["ret"], "0") << placed.dump();
        const std::string sn = placed["body"]["order_sn"];
        EXPECT_EQ(check(c.goods, "801")["limit_count"], c.leftAfter) << "an order waiting for payment counts";
        json refused = order(c.goods, "801", c.receiver, c.delivery, c.second);
        EXPECT_EQ(refused["header"]["ret"], "06012");
        EXPECT_EQ(refused["header"]["errMsg"], c.refusal);
        ASSERT_EQ(call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}})["header"]["ret"],
                  "0");
        EXPECT_EQ(check(c.goods, "801")["limit_count"], c.leftAfter) << "paid, it still counts";
        EXPECT_EQ(order(c.goods, "801", c.receiver, c.delivery, c.second)["header"]["ret"], "06012");

        // The next day's period: the whole limit, and an order of all of it is placed.
        rig.now = start + std::chrono::hours(24);
        EXPECT_EQ(check(c.goods, "803")["limit_count"], c.limit);
        json next = order(c.goods, "803", c.receiver, c.delivery, c.limit);
        ASSERT_EQ(next["header"]["ret"], "0") << next.dump();
        EXPECT_EQ(check(c.goods, "803")["limit_count"], "0");
        // Left unpaid, it closes after thirty minutes and no longer counts.
        rig.now = start + std::chrono::hours(24) + std::chrono::minutes(30);
        EXPECT_EQ(detail(next["body"]["order_sn"])["order_status"], "交易已关闭");
        EXPECT_EQ(check(c.goods, "803")["limit_count"], c.limit);
    }
}

// A refund asked for a paid voucher order takes its vouchers out of those to use, and the account
// page counts what is left.
TEST_F(PeerShop, ARefundTakesTheOrdersVouchersOutOfThoseToUse) {
    const json codes = detail(kVouchers)["ticket_code"];
    ASSERT_EQ(codes.size(), 5u);
    const size_t before = toUse().size();
    json asked =
        call("IF00171013",
             {{"order_sn", kVouchers}, {"reason", "不想要了"}, {"refund_total", "225"}, {"remark", ""}});
    ASSERT_EQ(asked["body"]["flag"], true) << asked.dump();
    EXPECT_EQ(detail(kVouchers)["order_status"], "退款中");
    const json after = toUse();
    EXPECT_EQ(after.size(), before - 5);
    for (const auto& voucher : after)
        for (const auto& code : codes)
            EXPECT_NE(voucher["ticket_code"], code);
    EXPECT_EQ(call("IF00171020", json::object())["body"]["ticket_count"], std::to_string(after.size()));
}

// A draw is made at its time. The seeded entry keeps its planned outcome; an entry made here wins
// while the goods' prizes last after the planned winners, in the order the entries were made. Each
// entry's result is its own draw, filed under its own order number, and a won entry brings its
// prize, a voucher for thirty days from the draw. The next period opens with nobody in it.
TEST_F(PeerShop, AnEntryIsDrawnAtItsTimeAndShowsItsOwnResult) {
    struct Case {
        const char* goods;
        bool mine;
        bool wins;
        const char* name; // as the winners' list names the account
        const char* phone;
    };
    const Case cases[] = {
        {"7101", true, true, "地**", "138****8000"},   // three prizes, two planned
        {"7101", false, false, "早**", "139****5678"}, // the last prize went to the first entry
        {"7104", false, true, "早**", "139****5678"},  // two prizes, one planned
    };
    std::vector<std::string> sns;
    for (const Case& c : cases) {
        json made = enter(c.goods, c.mine ? me : other);
        ASSERT_FALSE(made.empty()) << c.goods;
        sns.push_back(made["order_sn"]);
    }
    const long long drawAt = ms(result(sns[0], me)["open_luck_time"]);
    ASSERT_GT(drawAt, nowMs());
    setNowMs(drawAt - 1000);
    EXPECT_EQ(result(sns[0], me)["luck_draw_state"], "1");
    EXPECT_EQ(result(kYearPassEntry, me)["luck_draw_state"], "1");
    // Another account's entry is not found.
    EXPECT_EQ(call("IF00171008", {{"order_sn", sns[0]}}, other)["header"]["ret"], "06014");
    EXPECT_EQ(call("IF00171008", {{"order_sn", sns[1]}})["header"]["ret"], "06014");

    setNowMs(drawAt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(sns[i]);
        const Who& who = c.mine ? me : other;
        const json drawn = result(sns[i], who);
        EXPECT_EQ(drawn["goods_id"], c.goods);
        EXPECT_EQ(drawn["ptId"], "901");
        EXPECT_EQ(drawn["luck_draw_state"], c.wins ? "2" : "3");
        std::string number;
        for (const auto& entry : all("IF00171007", json::object(), "pk_id", who))
            if (entry["order_sn"] == sns[i]) {
                number = entry["luck_draw_number"];
                EXPECT_EQ(entry["luck_draw_state"], drawn["luck_draw_state"]);
            }
        EXPECT_EQ(drawn["my_luck_draw_number"], number);
        bool named = false;
        for (const auto& winner : drawn["winning_people"])
            if (winner["luck_code"] == number) {
                named = true;
                EXPECT_EQ(winner["user_name"], c.name);
                EXPECT_EQ(winner["user_phone"], c.phone);
            }
        EXPECT_EQ(named, c.wins);
        EXPECT_NE(drawn["luck_info"].get<std::string>().find(drawn["participate_people"].get<std::string>()),
                  std::string::npos);
        bool prize = false;
        for (const auto& voucher : toUse(who))
            if (voucher["goods_id"] == c.goods && voucher["ptId"] == "901") {
                prize = true;
                EXPECT_EQ(voucher["promotion_number"], "3");
                EXPECT_EQ(ms(voucher["consume_end_time"]), drawAt + 30LL * 24 * 3600 * 1000);
            }
        EXPECT_EQ(prize, c.wins);
    }
    const json yearPass = result(kYearPassEntry, me);
    EXPECT_EQ(yearPass["my_luck_draw_number"], "200417");
    EXPECT_EQ(yearPass["goods_id"], "7102");
    EXPECT_EQ(yearPass["luck_draw_state"], "3") << "planned to lose";

    // The next period runs from this draw, with nobody in it yet, and takes the account again.
    for (const auto& row : all("IF00171002", json::object(), "goods_id", me))
        if (row["goods_id"] == "7101") {
            EXPECT_EQ(row["ptId"], "902");
            EXPECT_EQ(row["join_people"], "0");
            EXPECT_GT(ms(row["limit_time"]), drawAt);
        }
    json again = enter("7101", me, "902");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(result(again["order_sn"], me)["ptId"], "902");
    EXPECT_EQ(result(again["order_sn"], me)["participate_people"], "1");
}

// Three days on, every order keeps its number and order time and every voucher to use its end; the
// entries keep their numbers.
TEST_F(PeerShop, DatesStayWhatTheyWereAcrossALeapOfDays) {
    auto times = [this] {
        std::map<std::string, std::string> kept;
        for (const auto& row : orders())
            kept["order " + row["order_sn"].get<std::string>()] = row["orderTime"];
        for (const auto& voucher : toUse())
            kept["voucher " + voucher["ticket_code"].get<std::string>()] = voucher["consume_end_time"];
        for (const auto& entry : all("IF00171007", json::object(), "pk_id", me))
            kept["entry " + entry["order_sn"].get<std::string>()] = entry["luck_draw_number"];
        return kept;
    };
    const auto before = times();
    ASSERT_GE(before.size(), 20u);
    rig.now = rig.now.load() + std::chrono::hours(24 * 3);
    EXPECT_EQ(times(), before);
}

// A virtual order whose vouchers reach their end (thirty days from its order time) reads 已过期, and
// its voucher is no longer one to use.
TEST_F(PeerShop, AVirtualOrderPastItsVouchersEndHasExpired) {
    const std::string code = detail(kCoffeeVoucher)["ticket_code"][0];
    auto listed = [&] {
        for (const auto& voucher : toUse())
            if (voucher["ticket_code"] == code) return true;
        return false;
    };
    std::tm tm{}; // thirty days after the order
    strptime("2026-12-27 20:15", "%Y-%m-%d %H:%M", &tm);
    tm.tm_isdst = -1;
    const auto due = system_clock::from_time_t(std::mktime(&tm));
    rig.now = due - std::chrono::minutes(1);
    EXPECT_EQ(detail(kCoffeeVoucher)["order_status"], "未消费");
    EXPECT_TRUE(listed());
    rig.now = due;
    const json order = detail(kCoffeeVoucher);
    EXPECT_EQ(order["order_status"], "已过期");
    EXPECT_EQ(order["status_num"], "0");
    EXPECT_EQ(order["ticket_code"][0], code);
    EXPECT_FALSE(listed());
    for (const auto& row : all("IF00171005", {{"order_type", "4"}}, "order_sn", me))
        EXPECT_NE(row["order_sn"], kCoffeeVoucher);
}

// The seed's sale periods come back every day at their hours under ids of their own: the list holds
// the day's periods that are running or coming, and the next day's once the day's are over.
TEST_F(PeerShop, TheSaleListHoldsTheDaysRunningAndComingPeriods) {
    const long long s = nowMs(); // the seed's day, 09:00
    struct Period {
        const char* ptId;
        long long startMs, endMs;
        const char* status;
        const char* goods;
    };
    auto flash = [&](const char* id, int day, const char* status) {
        return Period{id, s - 9 * kHour + day * kDay, s + 2 * kHour + day * kDay, status, "6101 6102 6106"};
    };
    auto umbrella = [&](const char* id, int day, const char* status) {
        return Period{id, s + 3 * kHour + day * kDay, s + 6 * kHour + day * kDay, status, "6103"};
    };
    struct Case {
        const char* when;
        long long atMs;
        std::vector<Period> periods;
    };
    const Case cases[] = {
        {"the first day at 09:00", s, {flash("801", 0, "1"), umbrella("802", 0, "2")}},
        {"the flash sale just over", s + 2 * kHour, {umbrella("802", 0, "2")}},
        {"the day's sales over", s + 6 * kHour, {flash("803", 1, "2"), umbrella("804", 1, "2")}},
        {"a day on", s + kDay, {flash("803", 1, "1"), umbrella("804", 1, "2")}},
        {"three days on at 13:00", s + 3 * kDay + 4 * kHour, {umbrella("808", 3, "1")}},
        {"31 days on", s + 31 * kDay, {flash("863", 31, "1"), umbrella("864", 31, "2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        setNowMs(c.atMs);
        const json reply = call("IF00171001", {{"start", ""}, {"ptId", ""}});
        ASSERT_EQ(reply["header"]["ret"], "0");
        std::vector<std::string> ids;
        std::map<std::string, std::string> goods;
        for (const auto& row : reply["body"]["list"]) {
            const std::string id = row["ptId"];
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
            goods[id] += (goods[id].empty() ? "" : " ") + row["goods_id"].get<std::string>();
            const auto it = std::find_if(std::begin(c.periods), std::end(c.periods),
                                         [&](const Period& p) { return id == p.ptId; });
            ASSERT_NE(it, std::end(c.periods)) << row.dump();
            EXPECT_EQ(ms(row["start_time"]), it->startMs);
            EXPECT_EQ(ms(row["end_time"]), it->endMs);
            EXPECT_EQ(row["status"], it->status);
            EXPECT_EQ(ms(row["time"]),
                      std::string(it->status) == "1" ? it->endMs - c.atMs : it->startMs - c.atMs);
        }
        ASSERT_EQ(ids.size(), c.periods.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(ids[i], c.periods[i].ptId) << "in the order of their start";
            EXPECT_EQ(goods[ids[i]], c.periods[i].goods);
        }
    }
}

// A goods page tells the sale of the period it was opened with when that is the goods' own, else its
// period of the day; an ended sale says so as the seed's ended goods do.
TEST_F(PeerShop, AGoodsPageTellsItsOwnPeriodOfTheDay) {
    const long long s = nowMs();
    struct Case {
        const char* when;
        long long atMs;
        const char* goods;
        const char* ptId;
        const char* status;
        const char* message;
        long long startMs; // 0: not checked
        long long endMs;
    };
    const Case cases[] = {
        {"a day on, from the sale list", s + kDay, "6101", "803", "1", "", s - 9 * kHour + kDay,
         s + 2 * kHour + kDay},
        {"a day on, from the day before's order", s + kDay, "6102", "801", "3", "本场秒杀已结束",
         s - 9 * kHour, s + 2 * kHour},
        {"a day on, from a period not its own", s + kDay, "6106", "804", "1", "", s - 9 * kHour + kDay,
         s + 2 * kHour + kDay},
        {"as its sale ends", s + 2 * kHour, "6106", "801", "3", "本场抢购已结束", s - 9 * kHour,
         s + 2 * kHour},
        {"before its sale", s + 2 * kHour, "6103", "802", "2", "", s + 3 * kHour, s + 6 * kHour},
        {"31 days on", s + 31 * kDay, "6103", "", "2", "", s + 3 * kHour + 31 * kDay,
         s + 6 * kHour + 31 * kDay},
        {"the seed's ended sale", s, "6104", "786", "3", "本场抢购已结束", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        setNowMs(c.atMs);
        const json reply =
            call("IF00171017",
                 {{"type", ""}, {"goods_id", c.goods}, {"ptId", c.ptId}, {"flag", "1"}, {"init_flag", "0"}});
        ASSERT_EQ(reply["header"]["ret"], "0") << reply.dump();
        const json& goods = reply["body"]["goodsDetail"];
        EXPECT_EQ(goods["status"], c.status);
        EXPECT_EQ(reply["body"]["message"], c.message);
        if (c.startMs) {
            EXPECT_EQ(ms(goods["start_time"]), c.startMs);
            EXPECT_EQ(ms(goods["end_time"]), c.endMs);
        }
        const long long left = std::string(c.status) == "1"   ? c.endMs - c.atMs
                               : std::string(c.status) == "2" ? c.startMs - c.atMs
                                                              : 0;
        EXPECT_EQ(ms(goods["time"]), left);
    }
}

// A purchase is taken only in its goods' own period while that runs (start <= now < end); any other
// is refused with the reason, and a goods the shop does not hold is refused as such.
TEST_F(PeerShop, APurchaseIsTakenOnlyInItsGoodsOwnRunningPeriod) {
    const long long s = nowMs();
    struct Case {
        const char* what;
        long long atMs;
        const char* goods;
        const char* ptId;
        const char* ret;
        const char* errMsg;
    };
    const Case cases[] = {
        {"the cup in the umbrella's period", s, "6101", "802", "06016", "该商品不在本场活动中"},
        {"a period the shop never had", s, "6102", "8010", "06016", "该商品不在本场活动中"},
        {"the umbrella before its sale", s + 3 * kHour - 1000, "6103", "802", "06013", "本场抢购尚未开始"},
        {"the umbrella as its sale starts", s + 3 * kHour, "6103", "802", "0", ""},
        {"the cards a second before the end", s + 2 * kHour - 1000, "6102", "801", "0", ""},
        {"the cards as the sale ends", s + 2 * kHour, "6102", "801", "06015", "本场秒杀已结束"},
        {"a day on, in the day before's period", s + kDay, "6106", "801", "06015", "本场抢购已结束"},
        {"a day on, in the day's period", s + kDay, "6106", "803", "0", ""},
        {"the seed's ended sale", s, "6104", "786", "06015", "本场抢购已结束"},
        {"a goods the shop does not hold", s, "6199", "801", "06011", "商品不存在或已下架"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setNowMs(c.atMs);
        const bool physical = std::string(c.goods) == "6101" || std::string(c.goods) == "6103";
        const json reply = order(c.goods, c.ptId, physical ? "R201" : "", physical ? "1" : "4", "1");
        EXPECT_EQ(reply["header"]["ret"], c.ret) << reply.dump();
        EXPECT_EQ(reply["header"]["errMsg"], c.errMsg);
    }
}

// The confirmation opened in a sale and submitted after its end is refused, while an order placed in
// the sale is still paid in its thirty minutes after the end; the next day's period has the whole limit.
TEST_F(PeerShop, ASaleEndingUnderTheConfirmationRefusesTheSubmitButNotThePayment) {
    const long long end = nowMs() + 2 * kHour;
    setNowMs(end - 10 * 60 * 1000);
    EXPECT_EQ(check("6102", "801")["limit_count"], "5");
    const json placed = order("6102", "801", "", "4", "2");
    ASSERT_EQ(placed["header"]["ret"], "0") << placed.dump();
    const std::string sn = placed["body"]["order_sn"];

    setNowMs(end + 10 * 60 * 1000);
    const json late = order("6102", "801", "", "4", "1");
    EXPECT_EQ(late["header"]["ret"], "06015");
    EXPECT_EQ(late["header"]["errMsg"], "本场秒杀已结束");
    const json paid = call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}});
    ASSERT_EQ(paid["header"]["ret"], "0") << paid.dump();
    EXPECT_EQ(paid["body"]["ticket_code"].size(), 2u);
    EXPECT_EQ(detail(sn)["order_status"], "未消费");

    setNowMs(end + kDay - 3 * kHour);
    EXPECT_EQ(check("6102", "803")["limit_count"], "10")
        << "the first day's orders count in their own period";
}

// A draw takes an entry only for a lottery goods, in its running period.
TEST_F(PeerShop, ADrawTakesEntriesOnlyForALotteryGoodsInItsRunningPeriod) {
    struct Case {
        const char* goods;
        const char* ptId;
        const char* ret;
        const char* errMsg;
    };
    const Case cases[] = {
        {"6102", "801", "06017", "该商品没有抽奖活动"},
        {"7101", "900", "06015", "本期抽奖已结束，请参与最新一期"},
        {"7199", "901", "06011", "商品不存在或已下架"},
        {"7101", "901", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + " in " + c.ptId);
        const json reply = call("IF00171018", peertest::submission(c.goods, c.ptId, "2", "1", "R201", "1"));
        EXPECT_EQ(reply["header"]["ret"], c.ret) << reply.dump();
        EXPECT_EQ(reply["header"]["errMsg"], c.errMsg);
    }
}

// A goods page and the entry sent from it agree: the page of a drawn period (a prize's, an old
// result's) shows that period ended, with its own dates and people, and its entry is refused; the
// page of the running period, or of an id the goods has no period of, offers the running one and its
// entry is taken. Once the running period is drawn, its page turns ended too.
TEST_F(PeerShop, AGoodsPageOffersADrawOnlyWhereItsEntryIsTaken) {
    auto page = [this](const std::string& goods, const std::string& ptId) {
        return call(
            "IF00171017",
            {{"type", ""}, {"goods_id", goods}, {"ptId", ptId}, {"flag", "1"}, {"init_flag", "0"}})["body"];
    };
    struct Case {
        const char* ptId;
        const char* status;
        const char* message;
        long long start; // ms since the rig's now
        const char* ret;
    };
    const long long now = nowMs();
    // 7101's period 900 ran from four days ago to last night at 20:00; 901 runs since then.
    const long long lastNight = ms(page("7101", "901")["goodsDetail"]["start_time"]) - now;
    const Case cases[] = {
        {"900", "3", "本期抽奖已结束", lastNight - 3 * kDay, "06015"},
        {"901", "1", "", lastNight, "0"},
        {"", "1", "", lastNight, "06010"},     // taken for 901, where this account is now
        {"7777", "1", "", lastNight, "06010"}, // the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("period '") + c.ptId + "'");
        const json body = page("7101", c.ptId);
        EXPECT_EQ(body["goodsDetail"]["status"], c.status);
        EXPECT_EQ(body["message"], c.message);
        EXPECT_EQ(ms(body["goodsDetail"]["start_time"]) - now, c.start);
        const json reply = call("IF00171018", peertest::submission("7101", c.ptId, "2", "1", "R201", "1"));
        EXPECT_EQ(reply["header"]["ret"], c.ret) << reply.dump();
    }
    EXPECT_EQ(page("7101", "900")["goodsDetail"]["count"], "1024"); // 1023 from elsewhere and this account
    EXPECT_EQ(page("7101", "901")["goodsDetail"]["luck_draw_state"], "1");

    setNowMs(now + lastNight + 3 * kDay); // 901 is drawn, 902 runs
    EXPECT_EQ(page("7101", "901")["goodsDetail"]["status"], "3");
    EXPECT_EQ(page("7101", "901")["goodsDetail"]["luck_draw_state"], "1");
    EXPECT_EQ(call("IF00171018", peertest::submission("7101", "901", "2", "1", "R201", "1"))["header"]["ret"],
              "06015");
    EXPECT_EQ(page("7101", "902")["goodsDetail"]["status"], "1");
    EXPECT_EQ(call("IF00171018", peertest::submission("7101", "902", "2", "1", "R201", "1"))["header"]["ret"],
              "0");
}

// The refund reasons, the carriers and the payment ways are read once, when the peer starts.
TEST_F(PeerShop, TheShopsListsAreReadOnceAtTheStart) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("peer-shop-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& file : fs::directory_iterator(peertest::sourceDir() / "peer" / "fixtures"))
        if (file.path().extension() == ".json")
            fs::copy_file(file.path(), dir / file.path().filename(), fs::copy_options::overwrite_existing);
    rig.peer.stop();
    peer::PeerConfig config;
    config.fixturesDir = dir;
    config.clock = [this] { return rig.now.load(); };
    rig.peer.start(config);
    rig.client = std::make_unique<peertest::PeerClient>(rig.peer);
    std::tie(me.key, me.account) = rig.peer.openSession("13800138000");
    const std::string tids[] = {"IF00171014", "IF00171016", "IF00171019"};
    std::map<std::string, json> first;
    for (const auto& tid : tids) {
        first[tid] = call(tid, {{"refund_type", "1"}});
        fs::remove(dir / (tid + ".json"));
    }
    for (const auto& tid : tids) {
        SCOPED_TRACE(tid);
        EXPECT_EQ(first[tid]["header"]["ret"], "0");
        EXPECT_EQ(call(tid, {{"refund_type", "1"}}), first[tid]);
    }
    fs::remove_all(dir);
}

// Each account has a shop of its own: the second account's orders are delivered to its own person,
// no voucher code or address is held by two accounts, another account's order numbers are unknown
// to it, and an account the seed does not name starts with an empty shop.
TEST_F(PeerShop, EachAccountHoldsItsOwnShopAndNothingOfAnothers) {
    auto codes = [this](const Who& who) {
        std::set<std::string> held;
        for (const char* status : {"0", "1"})
            for (const auto& voucher : all("IF00171006", {{"ticket_status", status}}, "ticket_id", who))
                held.insert(voucher["ticket_code"].get<std::string>());
        return held;
    };
    auto numbers = [this](const Who& who) {
        std::set<std::string> sns;
        for (const auto& row : orders(who))
            sns.insert(row["order_sn"].get<std::string>());
        return sns;
    };
    auto addresses = [this](const Who& who) {
        return call("IF00171009", {{"start", ""}}, who)["body"]["list"];
    };

    const auto mine = numbers(me), theirs = numbers(other);
    ASSERT_FALSE(theirs.empty());
    for (const auto& sn : theirs) {
        SCOPED_TRACE(sn);
        EXPECT_EQ(mine.count(sn), 0u);
        const json order = call("IF00171012", {{"order_sn", sn}}, other)["body"]["orderDetail"];
        EXPECT_EQ(order["mobile"], "13912345678");
        EXPECT_NE(order["ship_name"], "李明");
    }
    const auto myCodes = codes(me), theirCodes = codes(other);
    EXPECT_FALSE(theirCodes.empty());
    for (const auto& code : theirCodes)
        EXPECT_EQ(myCodes.count(code), 0u) << code;
    const json myAddresses = addresses(me), theirAddresses = addresses(other);
    ASSERT_FALSE(theirAddresses.empty());
    for (const auto& address : theirAddresses) {
        EXPECT_EQ(address["user_account"], other.account);
        for (const auto& own : myAddresses)
            EXPECT_NE(address["receiver_id"], own["receiver_id"]);
    }
    EXPECT_EQ(theirAddresses[0]["ship_name"], "周婷");

    // My orders are none of theirs: not shown, not paid.
    for (const char* tid : {"IF00171012", "IF00171023", "IF00171004"})
        EXPECT_EQ(call(tid, {{"order_sn", *mine.begin()}, {"type", "1"}, {"pay_type", "1"}},
                       other)["header"]["ret"],
                  "06001")
            << tid;

    // A new account: no orders, vouchers or addresses.
    ASSERT_EQ(call("IF00021001", {{"phoneNo", "13700001111"}, {"type", "1"}}, {})["header"]["ret"], "0");
    ASSERT_EQ(call("IF00021002",
                   {{"phoneNo", "13700001111"},
                    {"verifyCode", rig.peer.verifyCode()},
                    {"password", peer::Codec::md5Hex("pass1234")}},
                   {})["header"]["ret"],
              "0");
    Who fresh;
    std::tie(fresh.key, fresh.account) = rig.peer.openSession("13700001111");
    EXPECT_EQ(orders(fresh), json::array());
    EXPECT_TRUE(codes(fresh).empty());
    EXPECT_EQ(addresses(fresh), json::array());
}

// Payment is asked only of an order the account's book holds: an unknown number is refused, and so
// is a report for an order closed, under refund, refused a refund or expired, which hands out no
// voucher again.
TEST_F(PeerShop, PaymentIsRefusedForOrdersTheBookDoesNotHoldOrHasSettled) {
    auto pay = [this](const std::string& sn) {
        return call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}})["header"];
    };
    ASSERT_EQ(call("IF00171013", {{"order_sn", kVouchers},
                                  {"reason", "不想要了"},
                                  {"refund_total", "225"},
                                  {"remark", ""}})["body"]["flag"],
              true);
    const size_t vouchers = toUse().size();
    struct Case {
        std::string sn;
        const char* ret;
    };
    const Case cases[] = {
        {"1", "06001"},        {"", "06001"},       {kVouchers, "06008"},
        {kReturning, "06008"}, {kRefused, "06008"}, {kClosed, "06009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        const json refused = pay(c.sn);
        EXPECT_EQ(refused["ret"], c.ret);
        EXPECT_FALSE(refused["errMsg"].get<std::string>().empty());
        EXPECT_EQ(call("IF00171023", {{"order_sn", c.sn}, {"pay_type", "1"}})["header"]["ret"],
                  std::string(c.ret) == "06001" ? "06001" : "06008");
    }
    EXPECT_EQ(toUse().size(), vouchers);

    // An order whose vouchers have expired.
    std::tm tm{};
    strptime("2026-12-27 20:15", "%Y-%m-%d %H:%M", &tm);
    tm.tm_isdst = -1;
    rig.now = system_clock::from_time_t(std::mktime(&tm));
    ASSERT_EQ(detail(kCoffeeVoucher)["order_status"], "已过期");
    EXPECT_EQ(pay(kCoffeeVoucher)["ret"], "06008");
    EXPECT_EQ(detail(kCoffeeVoucher)["order_status"], "已过期");
}

// A goods page names the account's own default address (nothing when it has none), and the one it
// sets later; never another account's.
TEST_F(PeerShop, AGoodsPageNamesTheAccountsOwnDefaultAddress) {
    auto shown = [&](const Who& who) {
        return call("IF00171017",
                    {{"type", ""}, {"goods_id", "6101"}, {"ptId", "801"}, {"flag", "1"}, {"init_flag", "0"}},
                    who)["body"]["goodsDetail"]["defaultReceiver"];
    };
    auto defaultOf = [&](const Who& who) {
        json receiver = json::object();
        const json book = call("IF00171009", {{"start", ""}}, who)["body"]["list"];
        for (const auto& item : book)
            if (item["is_default"] == "1")
                for (const char* key : {"receiver_id", "ship_name", "mobile", "address"})
                    receiver[key] = item[key];
        return receiver;
    };
    EXPECT_EQ(shown(me), defaultOf(me));
    EXPECT_EQ(shown(other), defaultOf(other));
    const json added = call("IF00171010",
                            {{"ship_name", "张伟"},
                             {"mobile", "13912345678"},
                             {"area_store", "北京市 海淀区"},
                             {"address", "中关村大街1号"},
                             {"zip_code", "100080"},
                             {"is_default", "1"},
                             {"receiver_id", ""}},
                            other);
    ASSERT_EQ(added["header"]["ret"], "0") << added.dump();
    EXPECT_EQ(shown(other)["ship_name"], "张伟");
    EXPECT_EQ(shown(other)["mobile"], "13912345678");
    EXPECT_EQ(shown(me), defaultOf(me)) << "the first account's stays its own";
}

// An account keeps five addresses at most, one of them the default: a sixth is refused, a new
// default takes the mark from the others, and an address is changed or removed only by its own
// account. Removing the default leaves the goods page naming none.
TEST_F(PeerShop, AnAccountKeepsFiveAddressesAtMostAndOneDefault) {
    auto book = [&](const Who& who) { return call("IF00171009", {{"start", ""}}, who)["body"]["list"]; };
    auto save = [&](const std::string& id, const std::string& isDefault, const Who& who) {
        return call("IF00171010",
                    {{"ship_name", "张伟"},
                     {"mobile", "13912345678"},
                     {"area_store", "北京市 海淀区"},
                     {"address", "中关村大街" + std::to_string(book(who).size()) + "号"},
                     {"zip_code", "100080"},
                     {"is_default", isDefault},
                     {"receiver_id", id}},
                    who)["header"]["ret"];
    };
    auto defaults = [&](const Who& who) {
        std::vector<std::string> ids;
        for (const auto& item : book(who))
            if (item["is_default"] == "1") ids.push_back(item["receiver_id"]);
        return ids;
    };
    while (book(me).size() < 5)
        ASSERT_EQ(save("", "0", me), "0");
    EXPECT_EQ(save("", "0", me), "05001");
    EXPECT_EQ(book(me).size(), 5u);

    const std::string last = book(me).back()["receiver_id"];
    ASSERT_EQ(save(last, "1", me), "0");
    EXPECT_EQ(defaults(me), std::vector<std::string>{last});
    EXPECT_EQ(save(last, "1", other), "05002") << "not the other account's";
    EXPECT_EQ(call("IF00171011", {{"receiver_id", last}}, other)["header"]["ret"], "05002");
    EXPECT_EQ(defaults(me), std::vector<std::string>{last});

    ASSERT_EQ(call("IF00171011", {{"receiver_id", last}})["header"]["ret"], "0");
    EXPECT_EQ(book(me).size(), 4u);
    EXPECT_EQ(defaults(me), std::vector<std::string>{});
    EXPECT_EQ(call("IF00171011", {{"receiver_id", last}})["header"]["ret"], "05002") << "removed once";
    EXPECT_EQ(call("IF00171017", {{"type", ""},
                                  {"goods_id", "6101"},
                                  {"ptId", "801"},
                                  {"flag", "1"},
                                  {"init_flag", "0"}})["body"]["goodsDetail"]["defaultReceiver"],
              json::object());
}

// A refund of part of a voucher order takes back only the vouchers its amount pays for, at the
// price paid for each and a part of one counting as one; the others stay the buyer's, in the
// vouchers to use, the order's detail and the account page's count alike.
TEST_F(PeerShop, APartRefundTakesBackOnlyTheVouchersItPaysFor) {
    struct Case {
        const char* sn;
        bool theirs;
        bool payFirst;
        const char* amount;
        size_t left;
    };
    const Case cases[] = {
        {kCardsToPay, false, true, "10", 4},   // 10元 of five 10元 cards: one
        {kVouchers, false, false, "45.01", 3}, // a cent past one 45元 card: two
        {kTheirCinema, true, false, "19.9", 1},
        {kCinemaVoucher, false, false, "0.01", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        const Who& who = c.theirs ? other : me;
        auto order = [&] { return call("IF00171012", {{"order_sn", c.sn}}, who)["body"]["orderDetail"]; };
        if (c.payFirst) {
            ASSERT_EQ(call("IF00171004", {{"order_sn", c.sn}, {"type", "1"}, {"pay_type", "1"}},
                           who)["header"]["ret"],
                      "0");
        }
        const json codes = order()["ticket_code"];
        const size_t before = toUse(who).size();
        json asked = call(
            "IF00171013",
            {{"order_sn", c.sn}, {"reason", "不想要了"}, {"refund_total", c.amount}, {"remark", ""}}, who);
        ASSERT_EQ(asked["body"]["flag"], true) << asked.dump();
        EXPECT_EQ(call("IF00171015", {{"order_sn", c.sn}}, who)["body"]["refundDetail"]["refund_total"],
                  c.amount);

        const json kept = order();
        EXPECT_EQ(kept["order_status"], "退款中");
        ASSERT_EQ(kept["ticket_code"].size(), c.left);
        const json after = toUse(who);
        EXPECT_EQ(after.size(), before - (codes.size() - c.left));
        for (size_t i = 0; i < codes.size(); ++i) {
            const bool usable = std::any_of(after.begin(), after.end(), [&](const json& voucher) {
                return voucher["ticket_code"] == codes[i];
            });
            EXPECT_EQ(usable, i < c.left) << codes[i];
            if (i < c.left) {
                EXPECT_EQ(kept["ticket_code"][i], codes[i]);
            }
        }
        EXPECT_EQ(call("IF00171020", json::object(), who)["body"]["ticket_count"],
                  std::to_string(after.size()));
    }
    // The vouchers kept still end thirty days from the order.
    setNowMs(nowMs() + 30LL * 24 * 3600 * 1000);
    for (const auto& voucher : toUse(other))
        EXPECT_NE(voucher["ticket_code"], "5521 8830 0415");
}

// A shipped order counts as received at its receipt deadline and leaves the orders to receive; an
// extension puts the deadline fifteen days later, and the order is received then. A month on, every
// shipped order is received.
TEST_F(PeerShop, AShippedOrderCountsAsReceivedAtItsDeadline) {
    auto order = [this](const std::string& sn, const Who& who) {
        return call("IF00171012", {{"order_sn", sn}}, who)["body"]["orderDetail"];
    };
    auto toReceive = [this](const Who& who) {
        json sns = json::array();
        for (const auto& row : all("IF00171005", {{"order_type", "3"}}, "order_sn", who))
            sns.push_back(row["order_sn"]);
        return sns;
    };
    const long long mine = ms(order(kShipped, me)["last_receipt_time"]);
    const long long theirs = ms(order(kTheirBag, other)["last_receipt_time"]);
    ASSERT_LT(mine, theirs);
    ASSERT_EQ(call("IF00171003", {{"order_sn", kShipped}, {"type", "3"}})["header"]["ret"], "0");
    const long long extended = mine + 15LL * 24 * 3600 * 1000;
    ASSERT_EQ(ms(order(kShipped, me)["last_receipt_time"]), extended);

    struct Step {
        long long at;
        const char* mine;
        const char* theirs;
    };
    const Step steps[] = {
        {mine, "待收货", "待收货"}, // the deadline it had before the extension
        {theirs - 1, "待收货", "待收货"},   {theirs, "待收货", "已签收"},
        {extended - 1, "待收货", "已签收"}, {extended, "已签收", "已签收"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        setNowMs(step.at);
        for (const auto& [sn, who, status] :
             {std::tuple{kShipped, me, step.mine}, std::tuple{kTheirBag, other, step.theirs}}) {
            const json now = order(sn, who);
            EXPECT_EQ(now["order_status"], status) << sn;
            const bool received = std::string(status) == "已签收";
            EXPECT_EQ(now["status_num"], received ? "4" : "3") << sn;
            const json shown = toReceive(who);
            EXPECT_EQ(std::find(shown.begin(), shown.end(), sn) != shown.end(), !received) << sn;
        }
    }
    EXPECT_EQ(call("IF00171003", {{"order_sn", kTheirBag}, {"type", "3"}}, other)["header"]["ret"], "06002");
}

// A month left lying: at the first look after it, no order of either account is still to receive.
TEST_F(PeerShop, AMonthOnNothingIsLeftToReceive) {
    rig.now = rig.now.load() + std::chrono::hours(24 * 31);
    for (const Who* who : {&me, &other}) {
        EXPECT_EQ(all("IF00171005", {{"order_type", "3"}}, "order_sn", *who), json::array());
        for (const auto& [sn, owner] : {std::pair{kShipped, &me}, std::pair{kTheirBag, &other}})
            if (owner == who) {
                EXPECT_EQ(call("IF00171012", {{"order_sn", sn}}, *who)["body"]["orderDetail"]["order_status"],
                          "已签收");
            }
    }
}

// A month of buying, a travel card paid and one left unpaid each day: every tab pages its orders
// newest first, each once, in the order of the whole list; each order is found by its number; and
// a leap of a year later leaves nothing to pay and no voucher of those orders to use.
TEST_F(PeerShop, AMonthOfBuyingPagesEveryTabInOrderAndFindsEachOrder) {
    const auto start = rig.now.load();
    const json seeded = orders();
    std::vector<std::string> paid, unpaid;
    for (int day = 0; day < 30; ++day) {
        rig.now = start + std::chrono::hours(24 * day);
        const std::string period = std::to_string(801 + 2 * day);
        for (auto* made : {&paid, &unpaid}) {
            json placed = order("6102", period, "", "4", "1");
            ASSERT_EQ(placed["header"]["ret"], "0") << day << placed.dump();
            made->push_back(placed["body"]["order_sn"]);
        }
        ASSERT_EQ(call("IF00171004",
                       {{"order_sn", paid.back()}, {"type", "1"}, {"pay_type", "1"}})["header"]["ret"],
                  "0");
    }
    rig.now = start + std::chrono::hours(24 * 29) + std::chrono::minutes(31);

    std::vector<std::string> expected;
    for (int day = 29; day >= 0; --day)
        expected.insert(expected.end(), {unpaid[size_t(day)], paid[size_t(day)]});
    for (const auto& row : seeded)
        expected.push_back(row["order_sn"]);
    std::vector<std::string> listed;
    std::map<std::string, std::string> statusOf;
    for (const auto& row : orders()) {
        listed.push_back(row["order_sn"]);
        statusOf[row["order_sn"]] = row["order_status"];
    }
    EXPECT_EQ(listed, expected);
    for (const char* tab : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(tab);
        const json rows = all("IF00171005", {{"order_type", tab}}, "order_sn", me);
        std::vector<std::string> inTab, wanted;
        for (const auto& row : rows)
            inTab.push_back(row["order_sn"]);
        // The same orders as the whole list's of the tab's statuses, in its order.
        std::set<std::string> statuses;
        for (const auto& row : rows)
            statuses.insert(row["order_status"].get<std::string>());
        for (const auto& sn : listed)
            if (statuses.count(statusOf[sn])) wanted.push_back(sn);
        EXPECT_EQ(inTab, wanted);
    }
    EXPECT_EQ(all("IF00171005", {{"order_type", "1"}}, "order_sn", me), json::array())
        << "every unpaid one closed";
    // The thirty cards and the seed's travel-card order of this morning, whose vouchers have a day left.
    EXPECT_EQ(all("IF00171005", {{"order_type", "4"}}, "order_sn", me).size(), 31u);
    EXPECT_EQ(detail(paid.front())["order_status"], "未消费");
    EXPECT_EQ(detail(unpaid.front())["order_status"], "交易已关闭");
    EXPECT_EQ(detail(unpaid.back())["order_status"], "交易已关闭");

    rig.now = start + std::chrono::hours(24 * 395);
    EXPECT_EQ(all("IF00171005", {{"order_type", "4"}}, "order_sn", me), json::array());
    EXPECT_EQ(detail(paid.back())["order_status"], "已过期");
    for (const auto& row : toUse())
        EXPECT_NE(row["goods_id"], "6102") << "a travel card of a year ago";
}

// Sixty days of draws, an entry in each period of 7101: the entry list pages every entry once, the
// newest first and then the seed's; each entry's result is found by its number with its own period,
// won (nobody else enters these periods); and only the prizes of the draws of the last thirty days
// are vouchers to use.
TEST_F(PeerShop, SixtyDaysOfDrawsPageEveryEntryAndKeepAMonthOfPrizes) {
    const auto start = rig.now.load();
    const json seeded = all("IF00171007", json::object(), "pk_id", me);
    std::vector<std::pair<std::string, std::string>> made; // order number, period
    for (int day = 0; day < 60; day += 3) {
        rig.now = start + std::chrono::hours(24 * day);
        std::string period;
        for (const auto& row : all("IF00171002", json::object(), "goods_id", me))
            if (row["goods_id"] == "7101") period = row["ptId"];
        const json entry = enter("7101", me, period);
        ASSERT_TRUE(entry.contains("order_sn")) << day << entry.dump();
        made.emplace_back(entry["order_sn"], period);
    }
    rig.now = start + std::chrono::hours(24 * 60 + 1);

    std::vector<std::string> expected, listed;
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        expected.push_back(it->first);
    for (const auto& row : seeded)
        expected.push_back(row["order_sn"]);
    for (const auto& row : all("IF00171007", json::object(), "pk_id", me))
        listed.push_back(row["order_sn"]);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(call("IF00171007", {{"start", "L9999"}})["body"]["list"], json::array()) << "an unknown cursor";
    EXPECT_EQ(call("IF00171020", json::object())["body"]["luck_draw_count"], std::to_string(expected.size()));

    std::set<std::string> prizes;
    for (const auto& [sn, period] : made) {
        SCOPED_TRACE(sn);
        const json drawn = result(sn, me);
        EXPECT_EQ(drawn["ptId"], period);
        EXPECT_EQ(drawn["luck_draw_state"], "2");
        if (nowMs() < ms(drawn["open_luck_time"]) + 30 * kDay) prizes.insert(period);
    }
    EXPECT_EQ(prizes.size(), 10u);
    std::set<std::string> toUseNow;
    for (const auto& voucher : toUse())
        if (voucher["goods_id"] == "7101") toUseNow.insert(voucher["ptId"]);
    EXPECT_EQ(toUseNow, prizes);
}

} // namespace

// The shop keeps its word over time: a goods' limit holds across orders in a period, a refund takes
// its vouchers back, draws are made at their time with each entry's own result, and the dates of
// orders and vouchers stay what they were when the days move on.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using std::chrono::system_clock;

// Seed orders, on the rig's clock (2026-12-14 09:00).
constexpr const char* kVouchers = "202612140000006";      // five 50元 cards, paid
constexpr const char* kCoffeeVoucher = "202611272015011"; // one voucher, ordered 2026-11-27 20:15
constexpr const char* kYearPassEntry = "202612132115013"; // the seeded entry waiting for its draw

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
    json enter(const std::string& goods, const Who& who) {
        return call("IF00171018", peertest::submission(goods, "901", "2", "1", "R201", "1"), who)["body"];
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
    json orders() { return all("IF00171005", {{"order_type", "0"}}, "order_sn", me); }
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
// is closed; an order of more than is left is refused with the reason, and the next period starts
// the count afresh.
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

        // The next period: the whole limit, and an order of all of it is placed.
        EXPECT_EQ(check(c.goods, "802")["limit_count"], c.limit);
        json next = order(c.goods, "802", c.receiver, c.delivery, c.limit);
        ASSERT_EQ(next["header"]["ret"], "0") << next.dump();
        EXPECT_EQ(check(c.goods, "802")["limit_count"], "0");
        // Left unpaid, it closes after thirty minutes and no longer counts.
        rig.now = start + std::chrono::minutes(30);
        EXPECT_EQ(detail(next["body"]["order_sn"])["order_status"], "交易已关闭");
        EXPECT_EQ(check(c.goods, "802")["limit_count"], c.limit);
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
    json again = enter("7101", me);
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

} // namespace

// The peer's data agrees with itself as a passenger reads it: counts with their lists, an entry's
// number wherever it shows, one title and one page per content id, dates around the peer's own now.
#include "PeerClient.h"

#include "peer/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using std::chrono::system_clock;

class PeerData : public testing::Test {
protected:
    peertest::PeerRig rig;

    void SetUp() override { std::tie(key, account) = rig.peer.openSession("13800138000"); }
    json call(const std::string& tid, const json& body = json::object()) {
        return rig.client->post({tid, body, account, key}).reply["body"];
    }
    // Every row of a paged list, following "start" from the last row's `cursor` while "haveNext" is "1".
    json all(const std::string& tid, json body, const char* cursor) {
        json rows = json::array();
        body["start"] = "";
        for (int page = 0; page < 20; ++page) {
            json reply = call(tid, body);
            for (const auto& row : reply["list"])
                rows.push_back(row);
            if (reply["haveNext"] != "1" || reply["list"].empty()) break;
            body["start"] = reply["list"].back()[cursor];
        }
        return rows;
    }
    json enter(const std::string& goodsId) {
        return call("IF00171018", peertest::submission(goodsId, "901", "2", "1", "R201", "1"));
    }
    long long nowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(rig.now.load().time_since_epoch())
            .count();
    }
    // The peer's local day `days` from its now, "YYYY-MM-DD".
    std::string day(int days) const {
        std::time_t t = system_clock::to_time_t(rig.now.load());
        std::tm tm{};
        localtime_r(&t, &tm);
        tm.tm_mday += days;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        std::time_t moved = std::mktime(&tm);
        localtime_r(&moved, &tm);
        char out[16];
        std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
        return out;
    }
    static long long ms(const json& text) { return std::atoll(text.get<std::string>().c_str()); }
    // A local time written in `format`, `days` later, in milliseconds since 1970; 0 when the text is
    // not one.
    static long long localMs(const std::string& text, const char* format, int days = 0) {
        std::tm tm{};
        const char* end = strptime(text.c_str(), format, &tm);
        if (!end || *end != '\0') return 0;
        tm.tm_mday += days;
        tm.tm_isdst = -1;
        return static_cast<long long>(std::mktime(&tm)) * 1000;
    }
    // The purchase check of a goods in a period: its limit and the pieces the account has paid for.
    json purchaseCheck(const std::string& goodsId, const std::string& ptId) {
        return rig.client
            ->post({"IF00171021",
                    {{"goods_id", goodsId}, {"ptId", ptId}, {"specification", json::object()}},
                    account,
                    key})
            .reply;
    }
    json goodsPage(const json& row) {
        return call("IF00171017", {{"type", ""},
                                   {"goods_id", row["goods_id"]},
                                   {"ptId", row.value("ptId", "901")},
                                   {"flag", "1"},
                                   {"init_flag", "0"}})["goodsDetail"];
    }

    std::string key, account;
};

TEST_F(PeerData, TheAccountsCountsAreWhatItsListsHold) {
    json counts = call("IF00171020");
    EXPECT_EQ(counts["ticket_count"],
              std::to_string(all("IF00171006", {{"ticket_status", "0"}}, "ticket_id").size()));
    const size_t entries = all("IF00171007", json::object(), "pk_id").size();
    EXPECT_EQ(counts["luck_draw_count"], std::to_string(entries));

    auto [otherKey, other] = rig.peer.openSession("13912345678");
    auto theirs = [&, otherKey = otherKey, other = other] {
        return rig.client->post({"IF00171020", json::object(), other, otherKey}).reply["body"];
    };
    EXPECT_EQ(theirs()["luck_draw_count"], "0") << "the seed's entries are the first account's";
    enter("7101");
    EXPECT_EQ(call("IF00171020")["luck_draw_count"], std::to_string(entries + 1));
    EXPECT_EQ(all("IF00171007", json::object(), "pk_id").size(), entries + 1);
    EXPECT_EQ(theirs()["luck_draw_count"], "0") << "another account's entries are its own";
}

TEST_F(PeerData, AnEntryHasOneNumberOnItsReplyInTheListAndInItsResult) {
    json first = enter("7104");
    json second = enter("7106");
    const std::string number = first["luck_draw_number"];
    ASSERT_FALSE(number.empty()) << first.dump();
    EXPECT_NE(second["luck_draw_number"], number);
    EXPECT_NE(second["order_sn"], first["order_sn"]);

    json rows = all("IF00171007", json::object(), "pk_id");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0]["order_sn"], second["order_sn"]); // newest first
    EXPECT_EQ(rows[1]["order_sn"], first["order_sn"]);
    EXPECT_EQ(rows[1]["luck_draw_number"], number);
    EXPECT_EQ(rows[1]["goods_id"], "7104");
    EXPECT_EQ(rows[1]["luck_draw_state"], "1");

    json result = call("IF00171008", {{"order_sn", first["order_sn"]}})["luckDrawResult"];
    EXPECT_EQ(result["my_luck_draw_number"], number);
    EXPECT_EQ(result["goods_id"], "7104");
    EXPECT_EQ(result["luck_draw_state"], "1");
    EXPECT_GT(ms(result["open_luck_time"]), nowMs()) << "the draw of a new entry is still to come";
    // The goods page tells the same draw time as the entry's reply.
    json goods = call("IF00171017", {{"type", "3"},
                                     {"goods_id", "7104"},
                                     {"ptId", "901"},
                                     {"flag", "0"},
                                     {"init_flag", "1"}})["goodsDetail"];
    EXPECT_EQ(first["open_time"], goods["open_luck_time"]);
}

// Each person has one entry in a draw (每人每期限抽一次), and every place that counts the draw's
// participants counts the same.
TEST_F(PeerData, ADrawTakesOneEntryFromEachPerson) {
    auto goods = [this](const std::string& id) {
        return call("IF00171017", {{"type", ""},
                                   {"goods_id", id},
                                   {"ptId", "901"},
                                   {"flag", "1"},
                                   {"init_flag", "0"}})["goodsDetail"];
    };
    auto listed = [this](const std::string& id) {
        for (const auto& row : all("IF00171002", json::object(), "goods_id"))
            if (row["goods_id"] == id) return row;
        return json();
    };
    auto entryOf = [this](const std::string& sn) {
        for (const auto& row : all("IF00171007", json::object(), "pk_id"))
            if (row["order_sn"] == sn) return row;
        return json();
    };
    const long long people = std::atoll(goods("7101")["count"].get<std::string>().c_str());
    EXPECT_EQ(goods("7101")["luck_draw_state"], "0");
    json first = enter("7101");
    ASSERT_FALSE(first.empty());
    const std::string sn = first["order_sn"];
    EXPECT_EQ(goods("7101")["luck_draw_state"], "1") << "the page says 已参与";
    EXPECT_TRUE(enter("7101").empty()) << "a second entry is refused";
    EXPECT_EQ(
        rig.client
            ->post({"IF00171018", peertest::submission("7101", "901", "2", "1", "R201", "1"), account, key})
            .reply["header"]["ret"],
        "06010");
    EXPECT_TRUE(enter("7102").empty()) << "the account's seeded entry of 7102 waits for its draw";

    // Another account joins the same draw: everyone counts both.
    auto [otherKey, other] = rig.peer.openSession("13912345678");
    json theirs =
        rig.client
            ->post({"IF00171018", peertest::submission("7101", "901", "2", "1", "", "1", "13912345678"),
                    other, otherKey})
            .reply;
    ASSERT_EQ(theirs["header"]["ret"], "0");
    const std::string now = std::to_string(people + 2);
    EXPECT_EQ(goods("7101")["count"], now);
    EXPECT_EQ(listed("7101")["join_people"], now);
    EXPECT_EQ(entryOf(sn)["join_people"], now);
    EXPECT_EQ(call("IF00171008", {{"order_sn", sn}})["luckDrawResult"]["participate_people"], now);
}

// The sale list, whatever the time, holds sales running or coming, never one that is over: each
// counts down to its start while it is coming ("2") and to its end while it runs ("1"), and its goods
// page tells the same. A lottery goods always shows a running period, one opening as the last is drawn.
TEST_F(PeerData, SalesRunBetweenTheirOwnTimesAndDrawsFollowEachOther) {
    for (int hours : {0, 4, 30, 24 * 40}) {
        SCOPED_TRACE(hours);
        rig.now =
            system_clock::from_time_t(1797238800) + std::chrono::hours(hours) + std::chrono::minutes(17);
        json periods = call("IF00171001", {{"type", "1"}})["list"];
        ASSERT_FALSE(periods.empty());
        for (size_t i = 0; i < periods.size(); ++i) {
            const json& goods = periods[i];
            SCOPED_TRACE(goods["goods_id"].get<std::string>());
            const long long start = ms(goods["start_time"]), end = ms(goods["end_time"]);
            ASSERT_LT(start, end);
            EXPECT_LT(nowMs(), end) << "a sale that is over leaves the list";
            if (nowMs() < start) {
                EXPECT_EQ(goods["status"], "2");
                EXPECT_EQ(ms(goods["time"]), start - nowMs());
            } else {
                EXPECT_EQ(goods["status"], "1");
                EXPECT_EQ(ms(goods["time"]), end - nowMs());
            }
            json page = goodsPage(goods);
            for (const char* key : {"status", "time", "start_time", "end_time"}) {
                EXPECT_EQ(page[key], goods[key]) << key;
            }
        }
        const json draws = call("IF00171002", {{"start", ""}})["list"];
        for (const auto& lottery : draws)
            EXPECT_GT(ms(lottery["limit_time"]), nowMs());
        json goods = call("IF00171017", {{"type", "3"},
                                         {"goods_id", "7101"},
                                         {"ptId", ""},
                                         {"flag", "0"},
                                         {"init_flag", "1"}})["goodsDetail"];
        EXPECT_LE(ms(goods["start_time"]), nowMs());
        EXPECT_GT(ms(goods["end_time"]), nowMs());
        const json toUse = call("IF00171006", {{"ticket_status", "0"}, {"start", ""}})["list"];
        for (const auto& voucher : toUse)
            EXPECT_GT(ms(voucher["consume_end_time"]), nowMs()) << "a voucher to use has not expired";
        const json used = call("IF00171006", {{"ticket_status", "1"}, {"start", ""}})["list"];
        for (const auto& voucher : used)
            EXPECT_LT(ms(voucher["consume_end_time"]), nowMs());
    }
}

TEST_F(PeerData, HistoriesEndTodayNewestFirstAndAgreeWithThemselves) {
    for (int days : {0, 45}) {
        SCOPED_TRACE(days);
        rig.now = system_clock::from_time_t(1797238800) + std::chrono::hours(24 * days);
        json usage = call("IF00161001", {{"date", ""}});
        json rows = usage["UsageStatistics"];
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0]["date"], day(0));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].dump());
            if (i > 0) {
                EXPECT_LT(rows[i]["date"].get<std::string>(), rows[i - 1]["date"].get<std::string>());
            }
            // Data used means time online, and the other way round.
            const bool minutes = rows[i]["totalTime"].is_string() && rows[i]["totalTime"] != "0";
            const bool data = rows[i]["totalFlow"].is_string() && rows[i]["totalFlow"] != "0";
            EXPECT_EQ(minutes, data);
            // Megabytes are written one way, with one decimal, and as much as a phone streams in those
            // minutes (a few megabytes a minute at most).
            const std::string flow = rows[i]["totalFlow"];
            const size_t dot = flow.find('.');
            EXPECT_TRUE(dot != std::string::npos && dot > 0 && dot + 2 == flow.size()) << flow;
            const double perMinute =
                std::atof(flow.c_str()) / std::atof(rows[i]["totalTime"].get<std::string>().c_str());
            EXPECT_GE(perMinute, 0.5);
            EXPECT_LE(perMinute, 3.0);
        }
    }
    // Messages (handed out once): newest first, none in the future.
    json pushes = call("IF00151002")["pushList"];
    ASSERT_FALSE(pushes.empty());
    for (const auto& push : pushes) { // a message says something beside its title
        EXPECT_TRUE(push["message"].is_string() && !push["message"].get<std::string>().empty())
            << push.dump();
        EXPECT_TRUE(push["title"].is_string() && !push["title"].get<std::string>().empty()) << push.dump();
    }
    EXPECT_LE(pushes[0]["pushDate"].get<std::string>(), day(0) + " 99");
    for (size_t i = 1; i < pushes.size(); ++i)
        EXPECT_LT(pushes[i]["pushDate"].get<std::string>(), pushes[i - 1]["pushDate"].get<std::string>());
    // Feedback: newest first, each reply after its message, none in the future.
    json feedback = call("IF00021014")["suggestionList"];
    ASSERT_GE(feedback.size(), 2u);
    for (size_t i = 0; i < feedback.size(); ++i) {
        const std::string sent = feedback[i]["commitDate"];
        EXPECT_LE(sent, day(0) + " 99");
        if (i > 0) {
            EXPECT_LT(sent, feedback[i - 1]["commitDate"].get<std::string>());
        }
        if (!feedback[i]["replyDate"].get<std::string>().empty()) {
            EXPECT_GT(feedback[i]["replyDate"].get<std::string>(), sent);
        }
    }
}

// Every goods a list names opens a page of its own that tells what the row tells, and its
// description page shows that goods and nothing else.
TEST_F(PeerData, EveryGoodsOfAListOpensItsOwnPage) {
    httplib::Client web("127.0.0.1", rig.peer.webPort());
    json rows = call("IF00171001", {{"start", ""}, {"ptId", ""}})["list"];
    const size_t sales = rows.size();
    for (const auto& row : all("IF00171002", json::object(), "goods_id"))
        rows.push_back(row);
    for (const char* state : {"0", "1"})
        for (const auto& row : all("IF00171006", {{"ticket_status", state}}, "ticket_id"))
            rows.push_back(row);
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        const std::string id = row["goods_id"];
        SCOPED_TRACE(id + " " + row["goods_name"].get<std::string>());
        json goods = call("IF00171017", {{"type", ""},
                                         {"goods_id", id},
                                         {"ptId", row["ptId"]},
                                         {"flag", "1"},
                                         {"init_flag", "0"}})["goodsDetail"];
        ASSERT_TRUE(goods.is_object());
        EXPECT_EQ(goods["goods_id"], id);
        EXPECT_EQ(goods["goods_img_url_list"][0], row["goods_img_url"]);
        EXPECT_EQ(goods["promotion_number"], row["promotion_number"]);
        if (i < sales + 6) { // the sales' and the lottery's own rows
            EXPECT_EQ(goods["goods_name"], row["goods_name"]);
            for (const auto& [key, value] : row.items()) // what the row and the page both tell
                if (goods.contains(key)) {
                    EXPECT_EQ(goods[key], value) << key;
                }
        }
        if (i < sales) {
            for (const char* key : {"status", "start_time", "end_time"}) {
                EXPECT_EQ(goods[key], row[key]) << key;
            }
        }
        const std::string page = goods["goods_detail_html_path"];
        EXPECT_EQ(page, rig.peer.webBaseUrl() + "/pages/goods/" + id + ".html");
        auto html = web.Get(page.substr(rig.peer.webBaseUrl().size()));
        ASSERT_TRUE(html && html->status == 200) << page;
        EXPECT_NE(html->body.find("<h3>" + goods["goods_name"].get<std::string>() + "</h3>"),
                  std::string::npos);
        for (size_t at = html->body.find("<img src=\""); at != std::string::npos;
             at = html->body.find("<img src=\"", at + 1)) {
            const size_t from = at + 10;
            EXPECT_EQ(html->body.substr(from, html->body.find('"', from) - from), row["goods_img_url"]);
        }
    }
    EXPECT_EQ(call("IF00171017",
                   {{"type", ""}, {"goods_id", "6199"}, {"ptId", "801"}, {"flag", "1"}, {"init_flag", "0"}}),
              json::object())
        << "a goods the shop does not sell has no page";
}

// The purchase limit the order confirmation counts up to is what is left to the account of each
// goods' own limit in the period, as its row and its notice tell it ("每人限购5张"): what its orders
// there hold stands beside it.
TEST_F(PeerData, EachGoodsLimitsPurchasesAsItsRowAndNoticeTell) {
    json rows = call("IF00171001", {{"start", ""}, {"ptId", ""}})["list"];
    const size_t sales = rows.size();
    for (const auto& row : all("IF00171002", json::object(), "goods_id"))
        rows.push_back(row);
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        const std::string id = row["goods_id"];
        SCOPED_TRACE(id);
        EXPECT_EQ(row["is_purchase"], "1") << "every goods has a limit";
        json reply = purchaseCheck(id, row["ptId"]);
        ASSERT_EQ(reply["header"]["ret"], "0") << reply.dump();
        const int limit = std::atoi(row["limit_count"].get<std::string>().c_str());
        const int ordered = std::atoi(reply["body"]["bought_count"].get<std::string>().c_str());
        EXPECT_EQ(reply["body"]["limit_count"], std::to_string(std::max(0, limit - ordered)));
        EXPECT_LE(ordered, limit);
        // The notice of the goods page names the same number; a sale's always names one.
        const std::string notice = call("IF00171017", {{"type", ""},
                                                       {"goods_id", id},
                                                       {"ptId", row["ptId"]},
                                                       {"flag", "1"},
                                                       {"init_flag", "0"}})["goodsDetail"]
                                       .value("meta_description", "");
        const size_t at = notice.find("限购");
        EXPECT_TRUE(i >= sales || at != std::string::npos)
            << "the notice does not tell the limit: " << notice;
        if (at != std::string::npos) {
            EXPECT_EQ(std::atoi(notice.c_str() + at + std::string("限购").size()), limit) << notice;
        }
    }
    struct Case {
        const char* goods;
        const char* left;
        const char* why;
    };
    for (const auto& c : {Case{"6106", "0", "five waiting for payment"}, Case{"6101", "1", "one paid of two"},
                          Case{"6102", "5", "five paid of ten"}, Case{"6103", "1", "none yet"},
                          Case{"7102", "0", "in the running draw"}, Case{"7101", "1", "not in the draw"}}) {
        SCOPED_TRACE(c.goods);
        EXPECT_EQ(purchaseCheck(c.goods, "801")["body"]["limit_count"], c.left) << c.why;
    }
    EXPECT_EQ(purchaseCheck("6199", "801")["header"]["ret"], "06011") << "a goods the shop does not sell";
}

// A lottery voucher is a prize: it stands for an entry of the account's that its draw, already made,
// has won, and carries that goods' name and period.
TEST_F(PeerData, APrizeVoucherBelongsToADrawnEntryThatWon) {
    const json entries = all("IF00171007", json::object(), "pk_id");
    size_t prizes = 0;
    for (const char* state : {"0", "1"})
        for (const auto& voucher : all("IF00171006", {{"ticket_status", state}}, "ticket_id")) {
            if (voucher["promotion_number"] != "3") continue;
            ++prizes;
            SCOPED_TRACE(voucher.dump());
            const auto won = std::find_if(entries.begin(), entries.end(), [&](const json& entry) {
                return entry["goods_id"] == voucher["goods_id"] && entry["luck_draw_state"] == "2";
            });
            ASSERT_NE(won, entries.end()) << "no entry of the account won this goods";
            EXPECT_EQ(voucher["goods_name"], (*won)["goods_name"]);
            json result = call("IF00171008", {{"order_sn", (*won)["order_sn"]}})["luckDrawResult"];
            EXPECT_EQ(result["goods_id"], voucher["goods_id"]);
            EXPECT_EQ(result["luck_draw_state"], "2");
            EXPECT_LT(ms(result["open_luck_time"]), nowMs()) << "drawn already";
            EXPECT_EQ(result["ptId"], voucher["ptId"]);
            json goods = call("IF00171017", {{"type", ""},
                                             {"goods_id", voucher["goods_id"]},
                                             {"ptId", voucher["ptId"]},
                                             {"flag", "1"},
                                             {"init_flag", "0"}})["goodsDetail"];
            EXPECT_EQ(goods["goods_name"], voucher["goods_name"]);
        }
    EXPECT_GE(prizes, 1u) << "the seed shows a prize among the vouchers";
}

// Every voucher to use but a prize came from a paid order in the account's order book: the order
// holds its code and bought its goods in the period the voucher names, while that sale ran, a voucher
// a piece at the goods' price, and each code of such an order is a voucher to use. A code is valid
// for thirty days from its order. The purchase check counts those pieces as bought in the period,
// within the goods' limit.
TEST_F(PeerData, EveryVoucherBoughtCameFromAPaidOrderOfItsGoods) {
    std::map<std::string, json> orderOf; // ticket code -> the order that holds it
    // goods and period -> the pieces of each order that bought vouchers of it
    std::map<std::pair<std::string, std::string>, std::map<std::string, long>> piecesOf;
    for (const auto& row : all("IF00171005", {{"order_type", "0"}}, "order_sn")) {
        const json order = call("IF00171012", {{"order_sn", row["order_sn"]}})["orderDetail"];
        for (const auto& code : order["ticket_code"])
            orderOf[code.get<std::string>()] = order;
    }
    std::set<std::string> codes;
    for (const auto& voucher : all("IF00171006", {{"ticket_status", "0"}}, "ticket_id")) {
        codes.insert(voucher["ticket_code"].get<std::string>());
        if (voucher["promotion_number"] == "3") continue; // a prize, not a purchase
        SCOPED_TRACE(voucher.dump());
        const auto held = orderOf.find(voucher["ticket_code"]);
        ASSERT_TRUE(held != orderOf.end()) << "no order of the account's holds this code";
        const json& order = held->second;
        SCOPED_TRACE(order["order_sn"].get<std::string>());
        EXPECT_EQ(order["order_status"], "未消费");
        EXPECT_EQ(order["order_online_state"], "2");
        for (const char* key : {"goods_name", "goods_img_url", "promotion_number"}) {
            EXPECT_EQ(order[key], voucher[key]) << key;
        }
        const json goods = goodsPage(voucher);
        ASSERT_TRUE(goods.is_object());
        const long pieces = std::atol(order["quantity"].get<std::string>().c_str());
        EXPECT_EQ(order["ticket_code"].size(), size_t(pieces));
        char price[32];
        std::snprintf(price, sizeof price, "%.2f",
                      std::atof(goods["intervalPrice"].get<std::string>().c_str()) * pieces);
        EXPECT_EQ(order["total_product_price"], price);
        EXPECT_EQ(order["total_account"], price);
        const std::string time = order["orderTime"];
        const long long ordered = localMs(time, "%Y-%m-%d %H:%M");
        ASSERT_GT(ordered, 0) << time;
        EXPECT_LE(ordered, nowMs());
        EXPECT_EQ(ms(voucher["consume_end_time"]), localMs(time, "%Y-%m-%d %H:%M", 30));
        EXPECT_GE(ordered, ms(goods["start_time"])) << "ordered before the sale began";
        EXPECT_LT(ordered, ms(goods["end_time"])) << "ordered after the sale ended";
        piecesOf[{voucher["goods_id"], voucher["ptId"]}][order["order_sn"]] = pieces;
    }
    ASSERT_GE(orderOf.size(), 7u) << "the seed's vouchers and their orders";
    for (const auto& [period, orders] : piecesOf) {
        SCOPED_TRACE(period.first + " in period " + period.second);
        long pieces = 0;
        for (const auto& [sn, count] : orders)
            pieces += count;
        const json check = purchaseCheck(period.first, period.second)["body"];
        EXPECT_EQ(check["bought_count"], std::to_string(pieces)) << "the orders are not of this goods";
        EXPECT_LE(pieces, std::atol(check["limit_count"].get<std::string>().c_str()));
    }
    for (const auto& [code, order] : orderOf)
        if (order["order_status"] == "未消费") {
            EXPECT_TRUE(codes.count(code)) << code << " of " << order["order_sn"] << " is no voucher";
        }
}

// A lottery entry is an order: its number begins with its order time as a shop order's does
// (yyyyMMddHHmm), the entries come newest first, each was made while its draw's period ran, and the
// draw result asked by that number is the entry's own. A goods' periods follow each other: one
// already drawn ended before the goods' running period began.
TEST_F(PeerData, ALotteryEntrysNumberBeginsWithItsOrderTime) {
    ASSERT_FALSE(enter("7104").empty());
    const json entries = all("IF00171007", json::object(), "pk_id");
    ASSERT_GE(entries.size(), 5u);
    long long newer = nowMs();
    for (const auto& entry : entries) {
        const std::string sn = entry["order_sn"];
        SCOPED_TRACE(sn);
        ASSERT_EQ(sn.size(), 15u);
        const long long ordered = localMs(sn.substr(0, 12), "%Y%m%d%H%M");
        ASSERT_GT(ordered, 0);
        EXPECT_LE(ordered, newer) << "newest first, none in the future";
        newer = ordered;
        const json result = call("IF00171008", {{"order_sn", sn}})["luckDrawResult"];
        EXPECT_EQ(result["goods_id"], entry["goods_id"]);
        EXPECT_EQ(result["my_luck_draw_number"], entry["luck_draw_number"]);
        EXPECT_EQ(result["luck_draw_state"], entry["luck_draw_state"]);
        EXPECT_LT(ordered, ms(result["marketing_end_tim"])) << "entered before the period ended";
        EXPECT_LE(ms(result["marketing_end_tim"]), ms(result["open_luck_time"])) << "drawn once closed";
        const long long running =
            ms(goodsPage({{"goods_id", entry["goods_id"]}, {"ptId", ""}})["start_time"]);
        if (entry["luck_draw_state"] == "1") { // waits for the draw of the goods' running period
            EXPECT_GE(ordered, running);
        } else {
            EXPECT_NE(result["ptId"], "901") << "a period drawn already is not the running one";
            EXPECT_LE(ms(result["marketing_end_tim"]), running)
                << "the drawn period overlaps the running one";
        }
    }
}

// A voucher of a goods still on sale belongs to the period its row names, also once the orders
// waiting for payment are paid.
TEST_F(PeerData, AVoucherOfAGoodsOnSaleBelongsToItsPeriod) {
    for (const auto& order : all("IF00171005", {{"order_type", "0"}}, "order_sn"))
        if (order["order_status"] == "待付款")
            call("IF00171004", {{"order_sn", order["order_sn"]}, {"type", "1"}, {"pay_type", "1"}});
    std::map<std::string, std::string> periodOf; // goods on sale -> its period
    const json sales = call("IF00171001", {{"start", ""}, {"ptId", ""}})["list"];
    for (const auto& row : sales)
        periodOf[row["goods_id"].get<std::string>()] = row["ptId"];
    size_t onSale = 0;
    for (const auto& voucher : all("IF00171006", {{"ticket_status", "0"}}, "ticket_id")) {
        SCOPED_TRACE(voucher.dump());
        auto period = periodOf.find(voucher["goods_id"]);
        if (period == periodOf.end()) continue;
        ++onSale;
        EXPECT_EQ(voucher["ptId"], period->second);
    }
    EXPECT_GE(onSale, 10u) << "the seed's five of 6102 and the paid order's five of 6106";
}

// What the usage summary adds up is what its rows hold.
TEST_F(PeerData, TheUsageSummaryAddsUpItsRows) {
    json usage = call("IF00161001", {{"date", ""}});
    long long minutes = 0;
    double megabytes = 0;
    std::string before;
    for (int page = 0; page < 10; ++page) {
        json rows = call("IF00161001", {{"date", before}})["UsageStatistics"];
        if (rows.empty()) break;
        for (const auto& row : rows) {
            minutes += std::atoll(row["totalTime"].get<std::string>().c_str());
            megabytes += std::atof(row["totalFlow"].get<std::string>().c_str());
        }
        before = rows.back()["date"];
    }
    EXPECT_EQ(usage["time"], std::to_string(minutes));
    EXPECT_NEAR(std::atof(usage["flow"].get<std::string>().c_str()), megabytes, 0.01);
}

// A content id stands for one story: every list that shows it gives the same title, and its page is
// headed with that title.
TEST_F(PeerData, EachContentIdHasOneTitleAndItsOwnPage) {
    std::map<std::string, std::string> titles;
    std::map<std::string, std::string> pages;
    auto take = [&](const json& items, const std::string& where) {
        for (const auto& item : items) {
            const std::string id = item["id"], title = item["title"];
            auto [it, fresh] = titles.emplace(id, title);
            EXPECT_EQ(it->second, title) << id << " in " << where;
            if (item["url"].is_array() && !item["url"].empty()) pages[id] = item["url"][0];
        }
    };
    for (const char* channel : {"1", "2", "3", "4"}) {
        json list = call("IF00041003", {{"id", channel}, {"start", ""}, {"updateTime", ""}});
        take(list["newsList"], std::string("channel ") + channel);
        take(list["topList"], std::string("carousel ") + channel);
    }
    take(call("IF00041001", {{"id", "30001"}, {"start", ""}})["newsList"], "topic 30001");
    take(call("IF00041008")["newsList"], "hot news");
    take(call("IF00041007", {{"key", "地铁"}, {"start", ""}})["newsList"], "search");
    take(call("IF00041007", {{"key", "雨雪"}, {"start", ""}})["newsList"], "search");
    ASSERT_TRUE(titles.count("10401")) << "the topic's first story";
    httplib::Client web("127.0.0.1", rig.peer.webPort());
    for (const auto& [id, url] : pages) {
        SCOPED_TRACE(url);
        if (url.find("/pages/news/") == std::string::npos) continue;
        EXPECT_NE(url.find("/" + id + ".html"), std::string::npos);
        auto page = web.Get(url.substr(url.find("/pages/")));
        ASSERT_TRUE(page);
        EXPECT_NE(page->body.find("<title>" + titles[id] + "</title>"), std::string::npos);
    }
}

// The width in pixels of a baseline or progressive JPEG, read from its frame header; 0 if none.
int jpegWidth(const std::string& data) {
    for (size_t at = 2; at + 9 < data.size();) {
        if (uint8_t(data[at]) != 0xFF) return 0;
        const uint8_t marker = uint8_t(data[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) return uint8_t(data[at + 7]) << 8 | uint8_t(data[at + 8]);
        at += 2 + (uint8_t(data[at + 2]) << 8 | uint8_t(data[at + 3]));
    }
    return 0;
}

// Each channel's stories show pictures drawn for a phone's 2x screen, never an advert's creative;
// past the first two channels each story has pictures no other story shows (a story that opens a
// gallery shares the gallery's); an article's page shows its story's picture.
TEST_F(PeerData, EveryChannelsStoriesShowPicturesOfTheirOwn) {
    struct Channel {
        const char* id;
        bool ownPictures; // no other story of any channel shows its pictures
    };
    const Channel channels[] = {{"1", false}, {"2", false}, {"3", true}, {"4", true},
                                {"5", true},  {"6", true},  {"7", true}};
    std::set<std::string> creatives;
    // The advert interfaces answer under the app's built-in key, before any log-on.
    const json slots = rig.client->post({"IF00051005"}).reply["body"]["adList"];
    const json launches = rig.client->post({"IF00051004"}).reply["body"]["adList"];
    for (const auto& slot : slots)
        for (const auto& url : slot["adUrl"])
            creatives.insert(url);
    for (const auto& advert : launches)
        creatives.insert(advert["url"].get<std::string>());
    ASSERT_TRUE(creatives.count(rig.peer.webBaseUrl() + "/images/banner_top_2.jpg"));

    struct Story {
        std::string channel, id, page;
        std::set<std::string> pictures;
        std::string subject; // its id, or the gallery's that its page is
    };
    std::vector<Story> stories;
    std::map<std::string, std::set<std::string>> shownBy; // picture -> the subjects that show it
    for (const auto& channel : channels) {
        std::string start;
        for (int page = 0; page < 20; ++page) {
            json list = call("IF00041003", {{"id", channel.id}, {"start", start}, {"updateTime", ""}});
            json items = list["newsList"];
            for (const auto& item : list["topList"])
                items.push_back(item);
            for (const auto& item : items) {
                Story story{channel.id, item["id"], "", {}, item["id"]};
                for (const auto& img : item["img"])
                    story.pictures.insert(img);
                if (item["shareInfo"].is_array())
                    for (const auto& share : item["shareInfo"])
                        if (!share.value("sharePic", "").empty()) story.pictures.insert(share["sharePic"]);
                if (!item["url"].empty()) story.page = item["url"][0];
                const auto gallery = story.page.find("/pages/gallery/");
                if (gallery != std::string::npos)
                    story.subject = story.page.substr(gallery + 15, story.page.find(".html") - gallery - 15);
                for (const auto& picture : story.pictures)
                    shownBy[picture].insert(story.subject);
                if (item["type"] == "0") stories.push_back(story);
            }
            if (list["newsList"].empty()) break;
            start = list["newsList"].back()["id"];
        }
    }
    std::set<std::string> listed;
    for (const auto& story : stories)
        listed.insert(story.channel);
    ASSERT_EQ(listed.size(), std::size(channels)) << "a channel without stories";

    httplib::Client web("127.0.0.1", rig.peer.webPort());
    std::map<std::string, int> widths;
    for (const auto& story : stories) {
        SCOPED_TRACE("channel " + story.channel + ", story " + story.id);
        const bool own = std::any_of(std::begin(channels), std::end(channels), [&](const Channel& c) {
            return c.ownPictures && story.channel == c.id;
        });
        for (const auto& picture : story.pictures) {
            EXPECT_FALSE(creatives.count(picture)) << picture << " is an advert";
            if (own) {
                EXPECT_EQ(shownBy[picture], std::set<std::string>{story.subject}) << picture;
            }
            if (!widths.count(picture)) {
                auto answer = web.Get(picture.substr(rig.peer.webBaseUrl().size()));
                widths[picture] = answer && answer->status == 200 ? jpegWidth(answer->body) : -1;
            }
            EXPECT_EQ(widths[picture], 750) << picture << ": drawn for a 375-point screen at 2x";
        }
        if (story.page.find("/pages/news/") == std::string::npos) continue;
        auto page = web.Get(story.page.substr(rig.peer.webBaseUrl().size()));
        ASSERT_TRUE(page && page->status == 200) << story.page;
        const auto img = page->body.find("<img src=\"");
        if (img == std::string::npos) continue;
        const auto from = img + 10;
        const std::string shown = page->body.substr(from, page->body.find('"', from) - from);
        EXPECT_TRUE(story.pictures.count(shown)) << "the page shows " << shown;
    }
}

// The fixtures' date markers, read on a clock standing at 2026-12-14 09:17:30 UTC.
TEST(PeerClock, DateMarkersCountFromTheClocksNow) {
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const peer::Clock clock([] { return system_clock::from_time_t(1797239850); });
    const std::pair<const char*, const char*> cases[] = {
        {"day:0", "2026-12-14"},
        {"day:-14", "2026-11-30"},
        {"day:18", "2027-01-01"},
        {"day:2|%-m月%-d日", "12月16日"},
        {"day:h-2|%Y-%m-%d %H:%M", "2026-12-14 07:00"},
        {"day:m-2|%Y%m%d%H%M", "202612140915"},
        {"day:m+50|%H:%M", "10:07"},
        {"ms:m-1", "1797239760000"},
        {"ms:0 08:00", "1797235200000"},
        {"ms:-1 20:30", "1797193800000"},
        {"ms:h+1", "1797242400000"},
        {"ms:h-9", "1797206400000"},
        {"msUntil:h+1", "2550000"},
        {"msUntil:h-1", "0"},
    };
    for (const auto& [inside, expected] : cases)
        EXPECT_EQ(clock.marker(inside).value_or("<none>"), expected) << inside;
    for (const char* bad : {"web", "day:", "day:x", "day:1 08:00", "ms:1 8", "ms:1 08:00x", "ms:h", "ms:m",
                            "ms:m5x", "msUntil:"})
        EXPECT_FALSE(clock.marker(bad)) << bad;
    EXPECT_EQ(clock.format("%Y%m%d%H%M"), "202612140917");
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace

namespace {

// Each account's delivery addresses are its own people's: no receiver of one account has the phone
// another account signs in with.
TEST(PeerSeed, AnAccountsAddressesCarryNoOtherAccountsPhone) {
    peertest::PeerRig rig;
    std::ifstream file(peertest::sourceDir() / "peer" / "fixtures" / "accounts.json");
    const json seed = json::parse(file);
    std::map<std::string, std::string> phones; // account -> its own phone
    for (const auto& a : seed["accounts"])
        phones[a["userAccount"]] = a["phoneNo"];
    ASSERT_GE(phones.size(), 2u);
    for (const auto& [account, phone] : phones) {
        auto [key, opened] = rig.peer.openSession(phone);
        const json list =
            rig.client->post({"IF00171009", {{"start", ""}}, opened, key}).reply["body"]["list"];
        for (const auto& receiver : list)
            for (const auto& [other, theirs] : phones) {
                if (other == account) continue;
                EXPECT_NE(receiver["mobile"], theirs) << account << "'s " << receiver["receiver_id"];
            }
    }
}

} // namespace

// The shop's order book: the order list by tab and page, and the order, its refund and its return
// waybill changing as the account acts on them.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

using json = nlohmann::json;

// The seed's orders, newest first, on the rig's clock (2026-12-14 09:00): each number begins with
// its order time.
constexpr const char* kToPay = "202612140859002";
constexpr const char* kVouchersToPay = "202612140857009"; // five pieces of virtual goods
constexpr const char* kToShip = "202612140100001";
constexpr const char* kVouchers = "202612140000006";      // five pieces, at the flash sale's opening
constexpr const char* kCinemaVoucher = "202612121930010"; // one piece of virtual goods, paid
constexpr const char* kShipped = "202612100800003";
constexpr const char* kSignedFor = "202612050900004";
constexpr const char* kReturning = "202612010700005";
constexpr const char* kRefused = "202611280900007";
constexpr const char* kCoffeeVoucher = "202611272015011";
constexpr const char* kClosed = "202611200900008";
constexpr const char* kUsedCard = "202610181210012";      // virtual goods, used up
constexpr const char* kUsedBreakfast = "202610130745013"; // the same

class PeerOrderBook : public testing::Test {
protected:
    peertest::PeerRig rig;

    void SetUp() override { std::tie(key, account) = rig.peer.openSession("13800138000"); }
    json call(const std::string& tid, const json& body) {
        return rig.client->post({tid, body, account, key}).reply;
    }
    json detail(const std::string& sn) {
        return call("IF00171012", {{"order_sn", sn}})["body"]["orderDetail"];
    }
    json refund(const std::string& sn) {
        return call("IF00171015", {{"order_sn", sn}})["body"]["refundDetail"];
    }
    std::vector<std::string> tab(const std::string& type, const std::string& start = "") {
        json body = call("IF00171005", {{"order_type", type}, {"start", start}})["body"];
        std::vector<std::string> sns;
        for (const auto& order : body["list"])
            sns.push_back(order["order_sn"]);
        lastHaveNext = body["haveNext"];
        return sns;
    }
    std::string change(const std::string& sn, const std::string& type) {
        return call("IF00171003", {{"order_sn", sn}, {"type", type}})["header"]["ret"];
    }
    json waybill(const std::string& sn, const std::string& carrier, const std::string& number) {
        return call("IF00171025", {{"order_sn", sn}, {"delivery_sn", number}, {"delivery_corp_id", carrier}});
    }

    std::string key, account, lastHaveNext;
};

using Orders = std::vector<std::string>;

TEST_F(PeerOrderBook, TabsHoldTheirStatusesAndPageAfterTheLastOrderShown) {
    struct Case {
        const char* type;
        Orders orders;
    };
    const std::vector<Case> cases = {
        {"1", {kToPay, kVouchersToPay}},
        {"2", {kToShip}},
        {"3", {kShipped}},
        {"4", {kVouchers, kCinemaVoucher, kCoffeeVoucher}},
        {"5", {kReturning, kRefused}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(tab(c.type), c.orders);
        EXPECT_EQ(lastHaveNext, "0");
    }
    EXPECT_EQ(tab("0"), (Orders{kToPay, kVouchersToPay, kToShip, kVouchers, kCinemaVoucher}));
    EXPECT_EQ(lastHaveNext, "1");
    EXPECT_EQ(tab("0", kCinemaVoucher), (Orders{kShipped, kSignedFor, kReturning, kRefused, kCoffeeVoucher}));
    EXPECT_EQ(lastHaveNext, "1");
    EXPECT_EQ(tab("0", kCoffeeVoucher), (Orders{kClosed, kUsedCard, kUsedBreakfast}));
    EXPECT_EQ(lastHaveNext, "0");
    EXPECT_EQ(call("IF00171005", {{"order_type", "6"}, {"start", ""}})["header"]["ret"], "01002");

    // A list row carries the list's keys; the detail carries its own.
    json row = call("IF00171005", {{"order_type", "4"}, {"start", ""}})["body"]["list"][0];
    EXPECT_EQ(row["delevery_type_name"], "App内查看券码");
    EXPECT_FALSE(row.contains("ticket_code"));
    json order = detail(kVouchers);
    EXPECT_EQ(order["delivery_type_name"], "App内查看券码");
    EXPECT_EQ(order["specification"], "面额:50元");
    EXPECT_EQ(order["ticket_code"].size(), 5u);
    EXPECT_EQ(order["orderTime"], "2026-12-14 00:00");
    EXPECT_EQ(call("IF00171012", {{"order_sn", "1"}})["header"]["ret"], "06001");
}

TEST_F(PeerOrderBook, FivePiecesOfVirtualGoodsArePaidWithFiveCodes) {
    json params = call("IF00171023", {{"order_sn", kVouchersToPay}, {"pay_type", "1"}})["body"]["content"];
    ASSERT_EQ(params.size(), 8u);
    EXPECT_EQ(params[2], "50.00");
    json paid = call("IF00171004", {{"order_sn", kVouchersToPay}, {"type", "2"}, {"pay_type", "1"}});
    ASSERT_EQ(paid["header"]["ret"], "0");
    EXPECT_EQ(paid["body"]["ticket_code"].size(), 5u);
    EXPECT_EQ(detail(kVouchersToPay)["order_status"], "未消费");
    EXPECT_EQ(detail(kVouchersToPay)["ticket_code"], paid["body"]["ticket_code"]);
}

// The vouchers just bought are at the top of the vouchers to use, and the account page counts them.
TEST_F(PeerOrderBook, VouchersPaidForAreTheAccountsToUse) {
    auto toUse = [this] {
        json codes = json::array();
        std::string start;
        for (int page = 0; page < 20; ++page) {
            json body = call("IF00171006", {{"ticket_status", "0"}, {"start", start}})["body"];
            for (const auto& voucher : body["list"])
                codes.push_back(voucher);
            if (body["haveNext"] != "1" || body["list"].empty()) break;
            start = body["list"].back()["ticket_id"];
        }
        return codes;
    };
    const json before = toUse();
    auto [otherKey, other] = rig.peer.openSession("13912345678");
    auto theirCount = [&, otherKey = otherKey, other = other] {
        return rig.client->post({"IF00171020", json::object(), other, otherKey})
            .reply["body"]["ticket_count"];
    };
    const json theirs = theirCount();
    json paid = call("IF00171004", {{"order_sn", kVouchersToPay}, {"type", "2"}, {"pay_type", "1"}})["body"];
    ASSERT_EQ(paid["ticket_code"].size(), 5u);
    const json after = toUse();
    ASSERT_EQ(after.size(), before.size() + 5);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]["ticket_code"], paid["ticket_code"][i]);
        EXPECT_EQ(after[i]["goods_id"], "6106");
        EXPECT_EQ(after[i]["goods_name"], "城市交通卡充值券 10元");
        EXPECT_EQ(after[i]["consume_end_time"], paid["end_time"]);
    }
    EXPECT_EQ(call("IF00171020", json::object())["body"]["ticket_count"], std::to_string(after.size()));
    EXPECT_EQ(theirCount(), theirs) << "another account's vouchers are its own";
}

// Every order's number begins with its order time, and its picture is the one of its goods.
TEST_F(PeerOrderBook, AnOrdersNumberAndPictureAreItsOwn) {
    Orders all = tab("0");
    while (lastHaveNext == "1")
        for (const auto& sn : tab("0", all.back()))
            all.push_back(sn);
    ASSERT_EQ(all.size(), 13u);
    for (const auto& sn : all) {
        SCOPED_TRACE(sn);
        json order = detail(sn);
        std::string digits;
        for (char c : order["orderTime"].get<std::string>())
            if (c >= '0' && c <= '9') digits += c;
        EXPECT_EQ(sn.substr(0, 12), digits);
        const std::string picture = order["goods_img_url"];
        EXPECT_EQ(picture.substr(0, rig.peer.webBaseUrl().size() + 14),
                  rig.peer.webBaseUrl() + "/images/goods_")
            << picture;
    }
}

// Thirty minutes after its order time an unpaid order is closed, as long as the payment service
// holds an order open ("it_b_pay" "30m"): it can be paid until then, not after. A payment the service
// took as the time ran out is reported back with the reason the buy-success page shows (订单超时),
// and the money goes back: the order stays closed and brings no vouchers.
TEST_F(PeerOrderBook, AnOrderLeftUnpaidThirtyMinutesIsClosedAndALatePaymentIsToldWhy) {
    auto report = [this](const std::string& sn) {
        return call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}});
    };
    const std::string vouchers = call("IF00171020", json::object())["body"]["ticket_count"];
    const auto placed = rig.now.load() - std::chrono::minutes(1); // kToPay's order time
    rig.now = placed + std::chrono::minutes(30) - std::chrono::seconds(1);
    EXPECT_EQ(detail(kToPay)["order_status"], "待付款");
    EXPECT_EQ(call("IF00171023", {{"order_sn", kToPay}, {"pay_type", "1"}})["header"]["ret"], "0");
    rig.now = placed + std::chrono::minutes(30);
    EXPECT_EQ(detail(kToPay)["order_status"], "交易已关闭");
    EXPECT_EQ(detail(kToPay)["status_num"], "0");
    EXPECT_EQ(call("IF00171023", {{"order_sn", kToPay}, {"pay_type", "1"}})["header"]["ret"], "06008");
    EXPECT_EQ(tab("1"), Orders{}); // the other one was ordered two minutes earlier

    for (const char* sn : {kToPay, kVouchersToPay, kToPay}) {
        SCOPED_TRACE(sn);
        json late = report(sn);
        ASSERT_EQ(late["header"]["ret"], "0") << late.dump();
        const std::string message = late["body"]["message"];
        EXPECT_NE(message.find("原路退回"), std::string::npos) << message;
        EXPECT_EQ(late["body"]["ticket_code"], json::array());
        EXPECT_EQ(late["body"]["order_sn"], sn);
        EXPECT_EQ(detail(sn)["order_status"], "交易已关闭");
        EXPECT_EQ(detail(sn)["ticket_code"], json::array());
    }
    EXPECT_EQ(call("IF00171020", json::object())["body"]["ticket_count"], vouchers);
}

TEST_F(PeerOrderBook, CancelConfirmAndExtendChangeTheOrderOnceAndOnlyForThisAccount) {
    EXPECT_EQ(change(kToPay, "1"), "0");
    EXPECT_EQ(detail(kToPay)["order_status"], "交易已关闭");
    EXPECT_EQ(detail(kToPay)["status_num"], "0");
    EXPECT_EQ(tab("1"), Orders{kVouchersToPay});
    EXPECT_EQ(change(kToPay, "1"), "06002");
    EXPECT_EQ(call("IF00171004", {{"order_sn", kToPay}, {"type", "1"}, {"pay_type", "1"}})["header"]["ret"],
              "06009")
        << "a cancelled order is not paid";

    const long long due = std::stoll(detail(kShipped)["last_receipt_time"].get<std::string>());
    EXPECT_EQ(change(kShipped, "3"), "0");
    EXPECT_EQ(detail(kShipped)["last_receipt_time"],
              std::to_string(due + 15LL * 24 * 3600 * 1000)); // fifteen days on
    EXPECT_EQ(change(kShipped, "3"), "06003");
    EXPECT_EQ(change(kShipped, "2"), "0");
    EXPECT_EQ(detail(kShipped)["order_status"], "已签收");
    EXPECT_EQ(detail(kShipped)["status_num"], "4");
    EXPECT_EQ(change(kShipped, "2"), "06002");
    EXPECT_EQ(change(kToShip, "9"), "01002");

    // Another account holds none of these orders.
    auto [otherKey, other] = rig.peer.openSession("13912345678");
    json theirs =
        rig.client->post({"IF00171003", {{"order_sn", kShipped}, {"type", "3"}}, other, otherKey}).reply;
    EXPECT_EQ(theirs["header"]["ret"], "06001");
}

TEST_F(PeerOrderBook, AReturnWithPhotosIsConfirmedAndTakesOneWaybill) {
    json application = {
        {"order_sn", kSignedFor}, {"reason", "商品质量问题"}, {"refund_total", "59"}, {"remark", ""}};
    const std::string jpeg("\xff\xd8\xff\xe0 photo \xff\xd9", 12);
    auto answer =
        rig.client->upload({"IF00171024", application, account, key}, {{"0", "0.jpg", "jpg", jpeg, {}}});
    ASSERT_EQ(answer.reply["header"]["ret"], "0") << answer.raw;
    EXPECT_EQ(detail(kSignedFor)["order_status"], "退款中");
    EXPECT_EQ(detail(kSignedFor)["status_num"], "0");
    EXPECT_EQ(tab("5"), (Orders{kSignedFor, kReturning, kRefused}));
    // Applying again while it is under way is refused.
    answer = rig.client->upload({"IF00171024", application, account, key}, {});
    EXPECT_EQ(answer.reply["header"]["ret"], "06004");

    json record = refund(kSignedFor);
    EXPECT_EQ(record["isRefund"], "2");
    EXPECT_EQ(record["isApplyOk"], "1");
    EXPECT_EQ(record["refund_total"], "59");
    EXPECT_EQ(record["goods_name"], "便携折叠雨伞");
    EXPECT_EQ(record["delevery_type_name"], "包邮");
    ASSERT_EQ(record["refund_state"].size(), 2u);
    EXPECT_EQ(record["refund_state"][0]["state_name"], "卖家确认退款申请");
    EXPECT_EQ(record["refund_state"][0]["deliveryCenter"]["consignor"], "王芳");
    EXPECT_EQ(record["refund_state"][1]["state_name"], "提交申请");

    EXPECT_EQ(waybill(kSignedFor, "D09", "ZT123456789")["header"]["ret"], "06007");
    EXPECT_EQ(waybill(kSignedFor, "D02", "ZT123456789")["header"]["ret"], "0");
    record = refund(kSignedFor);
    ASSERT_EQ(record["refund_state"].size(), 3u);
    EXPECT_EQ(record["refund_state"][0]["state_name"], "买家已退货：中通快递 ZT123456789");
    EXPECT_EQ(waybill(kSignedFor, "D02", "ZT123456789")["header"]["ret"], "06006");
    EXPECT_EQ(waybill(kToShip, "D02", "ZT123456789")["header"]["ret"], "06006");
}

TEST_F(PeerOrderBook, ARefundOnlyIsTurnedDownByItsFlagOrAccepted) {
    auto apply = [&](const std::string& sn, const std::string& total) {
        return call("IF00171013",
                    {{"order_sn", sn}, {"reason", "不想要了"}, {"refund_total", total}, {"remark", "x"}});
    };
    struct Case {
        const char* sn;
        const char* total;
        const char* message;
    };
    for (const Case& c :
         {Case{kToPay, "1", "该订单当前不能申请退款"}, Case{kClosed, "1", "该订单当前不能申请退款"},
          Case{kToShip, "39.01", "退款金额不正确"}, Case{kToShip, "0", "退款金额不正确"},
          Case{kToShip, "1abc", "退款金额不正确"}}) {
        SCOPED_TRACE(std::string(c.sn) + " " + c.total);
        json body = apply(c.sn, c.total)["body"];
        EXPECT_EQ(body["flag"], false);
        EXPECT_EQ(body["message"], c.message);
    }
    EXPECT_EQ(refund(kToShip), nullptr);
    EXPECT_EQ(call("IF00171015", {{"order_sn", kToShip}})["header"]["ret"], "06005");

    EXPECT_EQ(apply(kToShip, "39.00")["body"]["flag"], true);
    json record = refund(kToShip);
    EXPECT_EQ(record["isRefund"], "1");
    EXPECT_EQ(record["refund_state"][0]["state_name"], "卖家同意退款");
    EXPECT_EQ(record["refund_state"][0]["deliveryCenter"], nullptr);
    // A refused refund may be asked again.
    EXPECT_EQ(apply(kRefused, "25")["body"]["flag"], true);
    EXPECT_EQ(refund(kRefused)["isApplyOk"], "1");
}

} // namespace

namespace {

// A purchase as the order confirmation sends it.
json purchase(const std::string& goods, const std::string& receiver, const std::string& count,
              const std::string& delivery) {
    return {{"goods_id", goods},
            {"ptId", "801"},
            {"specification", {{"颜色", "银色"}}},
            {"receiver_id", receiver},
            {"phone_num", "13800138000"},
            {"memo", "请放门口"},
            {"count", count},
            {"delivery_number", delivery},
            {"type", "1"}};
}

} // namespace

TEST_F(PeerOrderBook, APurchaseWaitsForPaymentIsPaidOnceAndShowsInItsTabs) {
    struct Case {
        const char* goods;
        const char* receiver;
        const char* count;
        const char* delivery;
        const char* paidStatus;
        const char* total;
        size_t tickets;
    };
    const Case cases[] = {
        {"6101", "R201", "1", "2", "待发货", "49.00", 0}, // 39.00 and 10.00 for the express
        {"6102", "", "2", "4", "未消费", "90.00", 2},     // virtual goods: a ticket code per piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        json placed = call("IF00171018", purchase(c.goods, c.receiver, c.count, c.delivery));
        ASSERT_EQ(placed["header"]["ret"], "0") << placed.dump();
        const std::string sn = placed["body"]["order_sn"];
        EXPECT_EQ(tab("1").front(), sn);
        EXPECT_EQ(tab("0").front(), sn);
        json order = detail(sn);
        EXPECT_EQ(order["order_status"], "待付款");
        EXPECT_EQ(order["quantity"], c.count);
        // The amount shown as the order's (with delivery) is the amount charged.
        EXPECT_EQ(order["total_account"], c.total);
        EXPECT_EQ(order["total_product_price"], c.total);
        EXPECT_EQ(order["specification"], "颜色:银色");
        EXPECT_EQ(order["remarks"], "请放门口");

        json params = call("IF00171023", {{"order_sn", sn}, {"pay_type", "1"}})["body"]["content"];
        ASSERT_EQ(params.size(), 8u);
        EXPECT_EQ(params[2], c.total);
        EXPECT_EQ(params[4], sn);

        json paid = call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}});
        ASSERT_EQ(paid["header"]["ret"], "0");
        EXPECT_EQ(paid["body"]["ticket_code"].size(), c.tickets);
        EXPECT_EQ(detail(sn)["order_status"], c.paidStatus);
        EXPECT_NE(tab("1").front(), sn);
        // Paid: no second payment, and the same report again changes nothing.
        EXPECT_EQ(call("IF00171023", {{"order_sn", sn}, {"pay_type", "1"}})["header"]["ret"], "06008");
        json again = call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}});
        EXPECT_EQ(again["body"]["ticket_code"], paid["body"]["ticket_code"]);
    }
    // A cancelled order is never paid; an address that is not the account's places nothing.
    json placed = call("IF00171018", purchase("6102", "", "1", "4"));
    const std::string sn = placed["body"]["order_sn"];
    EXPECT_EQ(change(sn, "1"), "0");
    EXPECT_EQ(call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}})["header"]["ret"],
              "06009");
    EXPECT_EQ(call("IF00171018", purchase("6101", "R999", "1", "2"))["header"]["ret"], "05002");
    EXPECT_EQ(tab("0").front(), sn);
}

namespace {

// A time of the rig's clock as the refund's states write it.
std::string stateTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

} // namespace

// A paid order of physical goods leaves within the 48 hours its goods page promises, with the
// carrier and waybill its delivery row shows, and counts as received at its deadline.
TEST_F(PeerOrderBook, APaidOrderShipsWithinTwoDaysAndIsReceivedByItsDeadline) {
    json placed = call("IF00171018", purchase("6101", "R201", "1", "2"));
    ASSERT_EQ(placed["header"]["ret"], "0") << placed.dump();
    const std::string sn = placed["body"]["order_sn"];
    const auto paidAt = rig.now.load();
    ASSERT_EQ(call("IF00171004", {{"order_sn", sn}, {"type", "1"}, {"pay_type", "1"}})["header"]["ret"], "0");

    rig.now = paidAt + std::chrono::hours(24) - std::chrono::seconds(1);
    EXPECT_EQ(detail(sn)["order_status"], "待发货");
    rig.now = paidAt + std::chrono::hours(24);
    json order = detail(sn);
    EXPECT_EQ(order["order_status"], "待收货");
    EXPECT_EQ(order["status_num"], "3"); // 确认收货
    EXPECT_EQ(order["delivery_corp_name"], "顺丰速运");
    EXPECT_EQ(order["delivery_sn"], "SF" + sn.substr(8));
    EXPECT_TRUE(order["delivery_corp_logo"].is_string());
    const auto deadline = paidAt + std::chrono::hours(24 * 15);
    EXPECT_EQ(
        order["last_receipt_time"],
        std::to_string(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline.time_since_epoch()).count()));
    EXPECT_EQ(tab("3").front(), sn);
    // The seed's order waiting to ship (ordered and paid at 01:00) left at 01:00 today as well.
    EXPECT_EQ(detail(kToShip)["order_status"], "待收货");
    EXPECT_TRUE(tab("2").empty());

    rig.now = deadline - std::chrono::seconds(1);
    EXPECT_EQ(detail(sn)["order_status"], "待收货");
    rig.now = deadline;
    order = detail(sn);
    EXPECT_EQ(order["order_status"], "已签收");
    EXPECT_EQ(order["status_num"], "4"); // 申请售后
    EXPECT_EQ(order["delivery_sn"], "SF" + sn.substr(8));

    // Asked a month later, an order paid and never looked at has shipped and been received too.
    placed = call("IF00171018", purchase("6101", "R201", "1", "2"));
    if (placed["header"]["ret"] == "0") {
        const std::string late = placed["body"]["order_sn"];
        call("IF00171004", {{"order_sn", late}, {"type", "1"}, {"pay_type", "1"}});
        rig.now = rig.now.load() + std::chrono::hours(24 * 31);
        EXPECT_EQ(detail(late)["order_status"], "已签收");
    }
}

// A refund the seller agreed to is paid back three days later, whole or in part, virtual goods and
// physical alike: the order reads 已退款, the refund's last step is dated when it was paid, the
// vouchers it took back stay gone and those it left stay the buyer's. A refund asked before the
// goods ship stops them.
TEST_F(PeerOrderBook, AnAgreedRefundIsPaidBackThreeDaysLaterWholeOrInPart) {
    struct Case {
        const char* sn;
        const char* total;
        size_t codesLeft;
    };
    const Case cases[] = {
        {kToShip, "39.00", 0},       // the whole of a cup not shipped yet
        {kVouchers, "100", 2},       // 100 of five 45元 cards: three come back
        {kCinemaVoucher, "19.90", 0} // the whole of one voucher
    };
    const auto askedAt = rig.now.load();
    for (const Case& c : cases) {
        json reply =
            call("IF00171013",
                 {{"order_sn", c.sn}, {"reason", "不想要了"}, {"refund_total", c.total}, {"remark", ""}});
        ASSERT_EQ(reply["body"]["flag"], true) << c.sn;
    }
    rig.now = askedAt + std::chrono::hours(72) - std::chrono::seconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        EXPECT_EQ(detail(c.sn)["order_status"], "退款中");
        EXPECT_EQ(refund(c.sn)["refund_state"].size(), 2u);
    }
    EXPECT_EQ(detail(kToShip)["delivery_sn"], nullptr); // not shipped under refund

    rig.now = askedAt + std::chrono::hours(24 * 10);
    json toUse = call("IF00171006", {{"ticket_status", "0"}, {"start", ""}})["body"]["list"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        json order = detail(c.sn);
        EXPECT_EQ(order["order_status"], "已退款");
        EXPECT_EQ(order["status_num"], "0");
        EXPECT_EQ(order["ticket_code"].size(), c.codesLeft);
        EXPECT_EQ(order["delivery_sn"], nullptr);
        json states = refund(c.sn)["refund_state"];
        ASSERT_EQ(states.size(), 3u);
        EXPECT_EQ(states[0]["state_name"], "退款成功");
        EXPECT_EQ(states[0]["state_time"], stateTime(askedAt + std::chrono::hours(72)));
        EXPECT_EQ(states[1]["state_name"], "卖家同意退款");
        // The codes left are still vouchers to use.
        for (const auto& code : order["ticket_code"]) {
            bool listed = false;
            for (const auto& voucher : toUse)
                listed = listed || voucher["ticket_code"] == code;
            EXPECT_TRUE(listed) << code;
        }
    }
    EXPECT_EQ(tab("5").front(), kToShip);
}

// A return goes through its steps as the seed's do: the return address, the buyer's waybill, the
// goods back two days later and the money a day after them, each dated when it was due.
TEST_F(PeerOrderBook, AReturnedParcelArrivesAndItsMoneyFollows) {
    const auto sentAt = rig.now.load();
    ASSERT_EQ(waybill(kReturning, "D01", "SF1234567890")["header"]["ret"], "0");
    rig.now = sentAt + std::chrono::hours(48) - std::chrono::seconds(1);
    EXPECT_EQ(refund(kReturning)["refund_state"].size(), 3u);
    rig.now = sentAt + std::chrono::hours(48);
    json states = refund(kReturning)["refund_state"];
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["state_name"], "卖家已收到退货");
    EXPECT_EQ(detail(kReturning)["order_status"], "退款中");

    rig.now = sentAt + std::chrono::hours(24 * 20);
    json record = refund(kReturning);
    EXPECT_EQ(record["order_status"], "已退款");
    states = record["refund_state"];
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0]["state_name"], "退款成功");
    EXPECT_EQ(states[0]["state_time"], stateTime(sentAt + std::chrono::hours(72)));
    EXPECT_EQ(states[1]["state_time"], stateTime(sentAt + std::chrono::hours(48)));
    EXPECT_EQ(states[2]["state_name"], "买家已退货：顺丰速运 SF1234567890");
    EXPECT_EQ(states[3]["state_name"], "卖家确认退款申请");
    // Nothing to send back any more.
    EXPECT_EQ(waybill(kReturning, "D01", "SF1234567890")["header"]["ret"], "06006");
}

// A count is a whole number of pieces in plain digits, and a submission carries all of its nine
// keys: anything else is refused and nothing is ordered or charged.
TEST_F(PeerOrderBook, ASubmissionOfAnOddCountOrWithoutAKeyPlacesNothing) {
    const std::vector<std::string> before = tab("0");
    for (const char* count : {"1e1", "1.5", "0", "-1", " 1", "01", "+1", "", "10000", "0x1", "1 "}) {
        SCOPED_TRACE(std::string("count '") + count + "'");
        for (const char* goods : {"6101", "6102"}) {
            json reply = call("IF00171018", purchase(goods, goods == std::string("6101") ? "R201" : "", count,
                                                     goods == std::string("6101") ? "2" : "4"));
            EXPECT_EQ(reply["header"]["ret"], "01002");
        }
    }
    json whole = purchase("6101", "R201", "1", "2");
    for (const auto& [key, value] : whole.items()) {
        SCOPED_TRACE(key);
        json body = whole;
        body.erase(key);
        EXPECT_EQ(call("IF00171018", body)["header"]["ret"], "01002");
    }
    json oddSpecification = whole;
    oddSpecification["specification"] = "颜色:银色";
    EXPECT_EQ(call("IF00171018", oddSpecification)["header"]["ret"], "01002");
    EXPECT_EQ(tab("0"), before);
    // An amount to refund is yuan in plain digits too.
    for (const char* total : {"1e1", "-1", " 1", "01", "1.", "1.001", "inf", "0x10", "0.00"}) {
        SCOPED_TRACE(std::string("total '") + total + "'");
        json reply =
            call("IF00171013",
                 {{"order_sn", kToShip}, {"reason", "不想要了"}, {"refund_total", total}, {"remark", ""}});
        EXPECT_EQ(reply["body"]["flag"], false);
    }
    EXPECT_EQ(detail(kToShip)["order_status"], "待发货");
}

// An order keeps the whole address of the receiver chosen: the area's province, city and district
// before the street, as the seed's orders carry theirs, and the receiver's own phone.
TEST_F(PeerOrderBook, AnOrderKeepsTheWholeAddressOfItsReceiver) {
    json added = call("IF00171010", {{"ship_name", "陈晓"},
                                     {"mobile", "13600136000"},
                                     {"area_store", "440305"},
                                     {"address", "科技园南区深南大道10000号"},
                                     {"zip_code", "518057"},
                                     {"is_default", "0"},
                                     {"receiver_id", ""}});
    ASSERT_EQ(added["header"]["ret"], "0");
    std::string newest;
    const json addresses = call("IF00171009", {{"start", ""}})["body"]["list"];
    for (const auto& r : addresses)
        newest = r["receiver_id"];
    struct Case {
        std::string receiver, address, mobile;
    };
    const Case cases[] = {
        {"R201", "北京市朝阳区建国路88号SOHO现代城", "13800138000"},
        {"R202", "上海市徐汇区漕溪北路398号", "13817650291"},
        {newest, "广东省深圳市南山区科技园南区深南大道10000号", "13600136000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiver);
        json placed = call("IF00171018", purchase("6101", c.receiver, "1", "2"));
        ASSERT_EQ(placed["header"]["ret"], "0") << placed.dump();
        json order = detail(placed["body"]["order_sn"]);
        EXPECT_EQ(order["address"], c.address);
        EXPECT_EQ(order["mobile"], c.mobile);
        change(placed["body"]["order_sn"], "1"); // leaves the goods' limit for the next
    }
}

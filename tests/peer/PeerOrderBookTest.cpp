// The shop's order book: the order list by tab and page, and the order, its refund and its return
// waybill changing as the account acts on them.
#include "PeerClient.h"

#include <gtest/gtest.h>

#include <chrono>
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

/*
 * Drives the payment page as a buyer would, with a scripted peer as the shop and a simulated
 * payment kit, from the tap on submit to the page shown after payment. The tap asks for the
 * parameters with IF00171023; the page checks and signs them and hands the order to the kit; the
 * result 9000 is reported with IF00171004, whose reply opens the success page. Tests follow that
 * path with openPayment(), payWith(), replyPaid() and the kit's finish(). The kit is shared by the
 * whole process and collects the orders it is sent, so the fixture resets it around each test.
 */
#include "tests/app/Order/MerchantKey.h"
#include "tests/app/Order/OrderRig.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/support/ScreenPixels.h"

#include "Order/OrderSigner.h"
#include "Order/PayOrderController.h"
#include "Order/PayPrice.h"
#include "Shop/BuySuccessController.h"
#include "Shop/GoodsDetailController.h"
#include "Shop/ShopScenes.h"

#include "platform/device/PaymentKit.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

#include <chrono>
#include <tuple>

namespace veltrox::test {
namespace {

using nlohmann::json;
using platform::SimulatedPaymentService;

// Eight entries, known by position: 2 is the amount, 4 the order number and 7 the key, and the
// tests below change them by these indexes. The defaults agree with the page that openPayment()
// builds, 3 × 9.9 = 29.70 and the same order number; otherwise the page would refuse them.
json payParams(const std::string& key) {
    return json::array({"不锈钢保温杯", "地铁商城订单 201612140900001", "29.70",
                        "http://127.0.0.1:8000/pay/notify", "201612140900001", "2088000000000000",
                        "shop-test@veltrox.test", key});
}

class PayOrderTest : public testing::Test {
protected:
    // Reset before as well as after, so that neither a payment left pending elsewhere nor one left
    // by this test is counted by another.
    PayOrderTest() { platform::PaymentKit::shared().resetForTesting(); }
    ~PayOrderTest() override { platform::PaymentKit::shared().resetForTesting(); }
    void SetUp() override { app.start(); }

    // The page's list, as the screen shows it.
    static std::shared_ptr<platform::TableView> table() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("payOrderTable"));
    }
    static void tapBack() { ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack"))); }

    // A payment page for 3 × 9.9 pushed over `below` (a plain root when empty).
    void openPayment(const std::vector<std::shared_ptr<platform::ViewController>>& below = {}) {
        // Counted first, because a test may open several payment pages: the wait below is for this
        // page's own method list.
        size_t lists = app.requestCount("IF00171019");
        pay = platform::Storyboard::named("Main")->instantiate<PayOrderController>("payOrderController");
        ASSERT_TRUE(pay);
        pay->orderDict = {{"order_sn", "201612140900001"}, {"luck_draw_number", "1"}};
        pay->type = "1";
        pay->titleStr = "【秒杀】不锈钢保温杯";
        pay->imgUrl = "http://img/cup.jpg";
        pay->price = "9.9";
        pay->count = 3;
        // Read when the page is made, so a test has to set `carriage` before it calls
        // openPayment().
        pay->carriage = carriage;
        // The plain root comes first, so that `below` and the payment page always have a screen
        // beneath them to go back to.
        app.showInTab(platform::ViewController::create());
        for (const auto& screen : below)
            app.push(screen);
        app.push(pay);
        ASSERT_TRUE(app.waitForRequests("IF00171019", lists + 1));
        // The overlay fades out on the virtual clock once the list has come.
        ASSERT_TRUE(app.waitFor([&] {
            app.advanceHalfSecond();
            return platform::Inspector::screenText().find("hud:") == std::string::npos;
        }));
        app.window->layoutIfNeeded();
    }
    // Submits with the payment parameters `params` and waits until the page has dealt with them:
    // the answer has come and any signing has ended (a tap before then is refused as a second one).
    void submitWith(const json& params) {
        size_t asked = app.requestCount("IF00171023");
        // Scripted before the tap, because the tap sends the request.
        app.peer.script("IF00171023", peer::Script::body({{"content", params}}));
        ASSERT_TRUE(tapSubmit());
        ASSERT_TRUE(app.waitForRequests("IF00171023", asked + 1));
        ASSERT_TRUE(app.env.runUntilIdle());
    }
    // The shop takes the page's order as paid; the peer's book holds no order of that number.
    void replyPaid() {
        // The success page takes these values over, and the first test compares them there one by
        // one.
        app.peer.script("IF00171004", peer::Script::body({{"order_sn", "201612140900001"},
                                                          {"ticket_code", json::array({"8812 3301 5520"})},
                                                          {"end_time", "1799830800000"},
                                                          {"message", ""}}));
    }
    // Submits with parameters the app accepts and waits until the signed order has reached the payment
    // kit (signing runs on its own thread, so settling alone does not wait for it).
    void payWith(const json& params) {
        submitWith(params);
        // The payment stays pending until finish() is called. Until then the kit's screen covers
        // the page, so a test that wants to tap submit again has to finish this payment first.
        ASSERT_TRUE(app.waitFor([] { return SimulatedPaymentService::hasPendingPayment(); }));
    }
    // Taps the submit row's button, titled `title`, as the user does.
    bool tapSubmit(const std::string& title = "确认支付") { return platform::Inspector::tapText(title); }
    // Null while a page of another kind is on top, which makes it fit as the condition of a wait.
    std::shared_ptr<BuySuccessController> successOnTop() const {
        return std::dynamic_pointer_cast<BuySuccessController>(app.nav->topViewController());
    }

    // Members are destroyed in reverse, so the fixture lets go of the page before the app comes
    // down.
    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<PayOrderController> pay;
    std::optional<std::string> carriage; // what delivery adds to the next page's order
};

TEST(PayOrderPrices, InfoRowComputesInSinglePrecision) {
    struct Case {
        std::optional<std::string> price, totalPrice;
        int64_t count;
        std::string unit, total;
        std::optional<std::string> carriage = std::nullopt;
        std::string carriageShown = ""; // the delivery the total holds, told beside it
    };
    // Without a price, the unit is the total divided by the count: 29.70 / 3 = 9.90. Without a
    // total, it is price × count plus delivery: 39 × 2 + 10 = 88.00. When both are missing the
    // texts are empty, not "0.00", and a delivery of "0" is not mentioned.
    const std::vector<Case> cases = {
        {"9.9", std::nullopt, 3, "9.90", "29.70"},
        {std::nullopt, "29.70", 3, "9.90", "29.70"},
        {"9.9", "29.70", 3, "9.90", "29.70"},
        {std::nullopt, "29.70", 0, "29.70", "29.70"}, // no count: the total stands for the unit price
        {std::nullopt, std::nullopt, 2, "", ""},
        {"39", std::nullopt, 2, "39.00", "88.00", "10", "10.00"}, // delivery is part of what it costs
        {"39", std::nullopt, 1, "39.00", "49.50", "10.5", "10.50"},
        {"39", std::nullopt, 2, "39.00", "78.00", "0"},
        {std::nullopt, "49.00", 1, "49.00", "49.00", "10"}, // the server's total: delivery not told apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto texts = PayPrice::texts({c.price, c.totalPrice, c.count, c.carriage});
        EXPECT_EQ(texts.price, c.unit);
        EXPECT_EQ(texts.total, c.total);
        EXPECT_EQ(texts.carriage, c.carriageShown);
    }
}

TEST_F(PayOrderTest, PaidOrderIsReportedAndOpensTheBuySuccessPage) {
    openPayment();
    ASSERT_TRUE(table());
    // Section 0 holds the row with the figures; section 1 holds the payment methods under a head
    // row.
    auto info = table()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(info);
    // A missing label gives a text that names its id, so the failure says which one is absent and
    // no null pointer is followed.
    auto figure = [&](const char* id) {
        auto label = std::dynamic_pointer_cast<platform::Label>(idIn(*info, id));
        return label ? label->text() : std::string("<no ") + id + ">";
    };
    EXPECT_EQ(figure("payPrice"), "9.90");
    EXPECT_EQ(figure("payTotal"), "29.70");
    EXPECT_EQ(figure("payCount"), "3");

    payWith(payParams(key1024().text));
    // The request names the order and the method but no amount; the amount comes back with the
    // parameters.
    EXPECT_EQ(app.peer.requests("IF00171023").back().body,
              (json{{"order_sn", "201612140900001"}, {"pay_type", "1"}}));
    ASSERT_EQ(SimulatedPaymentService::orders().size(), 1u);
    const std::string& sent = SimulatedPaymentService::orders()[0];
    // The parameters supply the pairs up to notify_url. The five from service to show_url are not
    // among them, so the page has to add these itself.
    const std::string order =
        "partner=\"2088000000000000\"&seller_id=\"shop-test@veltrox.test\"&out_trade_no=\"201612140900001\""
        "&subject=\"不锈钢保温杯\"&body=\"地铁商城订单 201612140900001\"&total_fee=\"29.70\""
        "&notify_url=\"http://127.0.0.1:8000/pay/"
        "notify\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
        "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.pay.veltrox.test\"";
    // Front and tail are compared as text; what lies between them depends on the key and is
    // verified with it below.
    ASSERT_EQ(sent.rfind(order + "&sign=\"", 0), 0u) << sent;
    const std::string tail = "\"&sign_type=\"RSA\"";
    ASSERT_EQ(sent.substr(sent.size() - tail.size()), tail);
    // 7 is the length of `&sign="`, so this cuts out what stands between the quotes, still
    // percent-escaped.
    std::string signature = sent.substr(order.size() + 7, sent.size() - order.size() - 7 - tail.size());
    EXPECT_TRUE(key1024().verifies(order, signature));
    EXPECT_EQ(sent.find("sign_date"), std::string::npos);

    // The reply has to be in place before finish(), because the result 9000 leads straight to the
    // report.
    replyPaid();
    ASSERT_TRUE(SimulatedPaymentService::finish("9000"));
    ASSERT_TRUE(app.waitForRequests("IF00171004", 1));
    EXPECT_EQ(app.peer.requests("IF00171004").back().body,
              (json{{"order_sn", "201612140900001"}, {"type", "1"}, {"pay_type", "1"}}));
    auto success = [&] {
        return std::dynamic_pointer_cast<BuySuccessController>(app.nav->topViewController());
    };
    ASSERT_TRUE(app.waitFor([&] { return success() != nullptr; }));
    EXPECT_EQ(success()->ticketList, std::vector<std::string>{"8812 3301 5520"});
    EXPECT_EQ(success()->order_sn, "201612140900001");
    EXPECT_EQ(success()->end_time, "1799830800000");
    EXPECT_EQ(success()->message, "");
    // Title and picture are not in the shop's reply: they are the ones the payment page was given.
    EXPECT_EQ(success()->titleString, "【秒杀】不锈钢保温杯");
    EXPECT_EQ(success()->imgUrl, "http://img/cup.jpg");
    app.advanceHalfSecond();
    EXPECT_EQ(platform::Inspector::screenText().find("hud:"), std::string::npos);
}

// What the total holds besides the goods is said beside it, so that the figures add up; an order
// without delivery to pay says nothing of it.
TEST_F(PayOrderTest, TheTotalSaysWhatDeliveryItHolds) {
    for (const auto& [charge, note] :
         std::vector<std::pair<std::optional<std::string>, std::string>>{{"10", "含运费 10.00"}, {"0", ""}}) {
        SCOPED_TRACE(note);
        carriage = charge;
        openPayment();
        auto info = table()->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(info);
        EXPECT_EQ(textOf(*info, "payPrice"), "9.90");
        EXPECT_EQ(textOf(*info, "payCount"), "3");
        // 3 × 9.90 = 29.70, and with 10 for delivery 39.70.
        EXPECT_EQ(textOf(*info, "payTotal"), note.empty() ? "29.70" : "39.70");
        if (note.empty()) {
            // Goes through all texts of the row, so that a note shown under some other id would be
            // found too.
            for (const auto& text : textsIn(*info))
                EXPECT_EQ(text.find("运费"), std::string::npos) << text;
            app.pop();
            app.advanceHalfSecond();
            continue;
        }
        auto shown = labelIn(*info, note);
        auto total = labelIn(*info, "39.70");
        ASSERT_TRUE(shown);
        ASSERT_TRUE(total);
        // On the total's line, before its figure.
        auto box = shown->convertRect_toView(shown->bounds(), nullptr);
        // Both boxes are taken to the same outer coordinates, since labels of different parent
        // views could not be compared by their own frames.
        auto figure = total->convertRect_toView(total->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(box.origin.y, figure.origin.y);
        // The label may be wider than its figure, so the figure's left edge is reckoned as the
        // label's right edge less the width of the text. The note has to end before that point.
        EXPECT_LE(box.origin.x + box.size.width,
                  figure.origin.x + figure.size.width - total->sizeThatFits(figure.size).width);
        app.pop();
        app.advanceHalfSecond();
    }
}

TEST_F(PayOrderTest, OtherResultsShowTheirToastAndReportNothing) {
    openPayment();
    // All four rounds use the same page, which also shows that none of these results keeps the
    // buyer from paying again.
    for (const auto& [status, toast] :
         std::vector<std::pair<std::string, std::string>>{{"8000", "正在处理中"},
                                                          {"4000", "支付失败"},
                                                          {"6001", "用户取消操作"},
                                                          {"6002", "请检查网络连接"}}) {
        SCOPED_TRACE(status);
        payWith(payParams(key1024().text));
        ASSERT_TRUE(SimulatedPaymentService::finish(status));
        ASSERT_TRUE(app.waitFor([&] { return app.shows(toast); }));
        app.advanceHalfSecond();
    }
    // None of the four is reported to the shop, and the buyer stays on the payment page.
    EXPECT_EQ(app.requestCount("IF00171004"), 0u);
    EXPECT_EQ(app.nav->topViewController(), pay);
}

TEST_F(PayOrderTest, ThePaymentAppReturnsThroughTheAppDelegateOnEverySystem) {
    // With the scheme installed the result comes back as an address, which finish() hands to the
    // test below.
    platform::Application::shared().setSchemeInstalled("alipay", true);
    openPayment();
    // Before 9.0 the return comes through the open-URL form with the source application, from 9.0
    // through the one with options.
    for (const auto& [version, status, toast] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"8.4", "6001", "用户取消操作"},
                                                                        {"9.0", "4000", "支付失败"}}) {
        SCOPED_TRACE(version);
        platform::SimulatedDevice::setSystem("iOS", version);
        payWith(payParams(key1024().text));
        ASSERT_TRUE(SimulatedPaymentService::hasPendingPayment());
        // The toast must not be up yet, or the wait below could be satisfied before this payment
        // has ended.
        ASSERT_FALSE(app.shows(toast));
        auto url = SimulatedPaymentService::finish(status);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->rfind("myAlipay://safepay/", 0), 0u);
        ASSERT_TRUE(app.waitFor([&] { return app.shows(toast); }));
        EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
        app.advanceHalfSecond();
    }

    // The same address again finds no payment waiting: nothing happens, but it is the kit's. Every
    // other address is answered as handled too, in both forms.
    auto& application = platform::Application::shared();
    // The code is 9000 on purpose: if the address were taken for a result, the page would report a
    // payment, and the count of IF00171004 below would not stay 0.
    auto last = SimulatedPaymentService::returnURL("myAlipay", "safepay",
                                                   platform::PaymentKit::resultDictionary("9000"));
    for (const auto& url :
         {last, SimulatedPaymentService::returnURL("myAlipay", "platformapi", json::object()),
          std::string("myAlipay://elsewhere/?x"), std::string("http://127.0.0.1/")}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(app.delegate->application_openURL_sourceApplication_annotation(
            application, url, "veltrox.payment.app", nullptr));
        EXPECT_TRUE(app.delegate->application_openURL_options(application, url, json::object()));
    }
    app.advanceHalfSecond();
    EXPECT_EQ(app.requestCount("IF00171004"), 0u);
    EXPECT_EQ(app.nav->topViewController(), pay);
}

TEST_F(PayOrderTest, ASecondTapWhileThePaymentIsOnItsWayStartsNoOther) {
    openPayment();
    app.peer.script("IF00171023", peer::Script::body({{"content", payParams(key1024().text)}}));
    // Holding the answer stretches the moment between the tap and the parameters, so that the
    // second tap surely falls into it.
    app.peer.hold("IF00171023");
    ASSERT_TRUE(tapSubmit());
    ASSERT_TRUE(app.waitFor([&] { return app.peer.heldAnswers() == 1; }));
    EXPECT_TRUE(tapSubmit()) << "the page is still there while the parameters come";
    app.advanceHalfSecond();
    app.peer.release("IF00171023");
    ASSERT_TRUE(app.env.runUntil([] { return SimulatedPaymentService::hasPendingPayment(); }));
    app.advanceHalfSecond();
    // One request and one order after two taps: the second was dropped, not kept for later.
    EXPECT_EQ(app.requestCount("IF00171023"), 1u);
    EXPECT_EQ(SimulatedPaymentService::orders().size(), 1u);
    EXPECT_FALSE(app.shows("用户取消操作"));

    // While the kit waits its screen covers the app: the page can be neither tapped nor left.
    EXPECT_TRUE(app.shows("收银台"));
    EXPECT_FALSE(tapSubmit());
    EXPECT_FALSE(platform::Inspector::swipeBack());
    EXPECT_EQ(app.nav->topViewController(), pay);

    replyPaid();
    ASSERT_TRUE(SimulatedPaymentService::finish("9000"));
    // Looked at without waiting: finish() takes the kit's screen away at once, before the shop has
    // answered the report.
    EXPECT_FALSE(app.shows("收银台"));
    ASSERT_TRUE(app.waitFor([&] { return successOnTop() != nullptr; }));
    EXPECT_EQ(app.requestCount("IF00171004"), 1u);
}

TEST_F(PayOrderTest, APaidOrderIsNeverPaidAgain) {
    // The report fails: the buyer reads the shop's reason, and the button only asks the shop again.
    openPayment();
    app.peer.script("IF00171004", peer::Script::rejection("01001", "订单支付结果确认中"));
    payWith(payParams(key1024().text));
    ASSERT_TRUE(SimulatedPaymentService::finish("9000"));
    ASSERT_TRUE(app.waitForRequests("IF00171004", 1));
    ASSERT_TRUE(app.waitFor([&] { return app.shows("订单支付结果确认中"); }));
    app.advanceHalfSecond();
    // The button's title follows the state of the order: "确认支付" while it can be paid, "查询支付结果"
    // when it was paid but the report failed, and "已支付" once the shop has confirmed it. The old
    // title is no longer on screen, so this tap finds nothing.
    EXPECT_FALSE(tapSubmit("确认支付"));
    replyPaid();
    ASSERT_TRUE(tapSubmit("查询支付结果"));
    ASSERT_TRUE(app.waitForRequests("IF00171004", 2));
    ASSERT_TRUE(app.waitFor([&] { return successOnTop() != nullptr; }));
    // Two reports but a single request for parameters and a single order: the second tap asked the
    // shop and never reached the kit.
    EXPECT_EQ(app.requestCount("IF00171023"), 1u);
    EXPECT_EQ(SimulatedPaymentService::orders().size(), 1u);

    // Back on the page of the paid order (however the buyer got there), it refuses.
    app.nav->popToViewController(pay, false);
    app.advanceHalfSecond();
    ASSERT_TRUE(tapSubmit("已支付"));
    EXPECT_TRUE(app.shows(PayOrderController::alreadyPaid));
    app.advanceHalfSecond();
    // The refusal comes from the page itself; no new parameters are asked for.
    EXPECT_EQ(app.requestCount("IF00171023"), 1u);
    EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PayOrderTest, OnlyTheFirstMethodIsSupported) {
    // Scripted before openPayment(), because the page asks for its methods as it opens.
    app.peer.script("IF00171019",
                    peer::Script::body({{"configList", json::array({{{"payment_config_name", "支付宝"}},
                                                                    {{"payment_config_name", "银行卡"}}})}}));
    openPayment();
    // Row 0 is the head, so the first method is in row 1. A missing row or mark gives null.
    auto check = [&](int row) {
        auto cell = table()->cellForRowAtIndexPath({1, row});
        auto mark = cell ? std::dynamic_pointer_cast<platform::ImageView>(idIn(*cell, "payCheck")) : nullptr;
        return mark ? mark->image() : nullptr;
    };
    EXPECT_EQ(check(1), platform::Image::named("pay_checked"));
    EXPECT_EQ(check(2), platform::Image::named("pay_unchecked"));
    ASSERT_TRUE(pressRow(*table(), {1, 2}));
    EXPECT_EQ(check(1), platform::Image::named("pay_unchecked"));
    EXPECT_EQ(check(2), platform::Image::named("pay_checked"));
    ASSERT_TRUE(pressRow(*table(), {1, 0})); // the head row
    EXPECT_EQ(check(1), platform::Image::named("pay_unchecked")) << "the head row chooses nothing";
    EXPECT_EQ(check(2), platform::Image::named("pay_checked"));
    // The second method is still chosen here. The tap is answered with a toast before any
    // parameters are requested, as the count of 0 below confirms.
    ASSERT_TRUE(tapSubmit());
    EXPECT_TRUE(app.shows("暂不支持该支付方式"));
    app.advanceHalfSecond();
    EXPECT_EQ(app.requestCount("IF00171023"), 0u);
}

TEST_F(PayOrderTest, WithoutAMethodListTheFirstMethodIsStillAskedFor) {
    app.peer.script("IF00171019", peer::Script::rejection("01001", "系统繁忙"));
    openPayment();
    // The one row is the head row: no method is listed, yet the payment below goes out with
    // pay_type "1".
    EXPECT_EQ(table()->numberOfRowsInSection(1), 1);
    // The failed list is passed over in silence, since paying does not depend on it.
    EXPECT_FALSE(app.shows("系统繁忙"));
    payWith(payParams(key1024().text));
    EXPECT_EQ(app.peer.requests("IF00171023").back().body["pay_type"], "1");
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PayOrderTest, UnusableParametersStartNoPayment) {
    openPayment();
    // Four ways to be unusable: the key entry is gone, the amount is a JSON number and not a text,
    // the key text cannot sign, and the content is a text where a list belongs.
    json sevenOnly = payParams(key1024().text);
    sevenOnly.erase(7);
    json notText = payParams(key1024().text);
    notText[2] = 29.7;
    for (const json& params : {sevenOnly, notText, payParams("bm90IGEga2V5"), json("content")}) {
        SCOPED_TRACE(params.dump().substr(0, 40));
        // submitWith() and not payWith(), which would wait for a payment that must not come. As
        // each round asks for the parameters anew, it also shows that the failure before it did
        // not lock the button.
        submitWith(params);
        app.advanceHalfSecond();
        EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
    }
    EXPECT_TRUE(SimulatedPaymentService::orders().empty());
}

// A request for the payment parameters that fails is told, and the page can be paid again.
TEST_F(PayOrderTest, AFailedParametersRequestIsToldAndThePageStaysPayable) {
    openPayment();
    // A refusal with a message is told in the shop's words; one with an empty message and a body
    // that is not JSON both fall back to the general text.
    const std::pair<peer::Script, std::string> cases[] = {
        {peer::Script::rejection("17023", "订单已关闭"), "订单已关闭"},
        {peer::Script::rejection("17023", ""), "服务器繁忙，请稍后再试!"},
        {peer::Script::rawBody("<html>502 Bad Gateway</html>"), "服务器繁忙，请稍后再试!"},
    };
    for (const auto& [answer, toast] : cases) {
        SCOPED_TRACE(toast);
        // The steps of submitWith() are written out here, because that helper scripts a successful
        // answer of its own.
        size_t asked = app.requestCount("IF00171023");
        app.peer.script("IF00171023", answer);
        ASSERT_TRUE(tapSubmit());
        ASSERT_TRUE(app.waitForRequests("IF00171023", asked + 1));
        ASSERT_TRUE(app.waitFor([&] { return app.shows(toast); }));
        // Lets the toast run out. The last two cases expect the same text, so without this the
        // third could pass on the toast of the second.
        app.env.advance(3);
        app.advanceHalfSecond();
        EXPECT_FALSE(app.shows(toast));
    }
    EXPECT_TRUE(SimulatedPaymentService::orders().empty());
    payWith(payParams(key1024().text));
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PayOrderTest, ParametersOfAnotherOrderOrAmountAreNeverPaid) {
    // The page shows 3 × 9.90 = 29.70 for order 201612140900001.
    openPayment();
    struct Case {
        const char* tradeNo;
        const char* amount;
    };
    // Each case spoils one of the two entries that are compared with the page. An amount has to be
    // a number as a whole: "29.70元" is refused although it begins with the right figure.
    const Case refused[] = {{"201612140900002", "29.70"}, // an earlier reply of another order
                            {"201612140900001", "45.00"}, // another amount
                            {"", "29.70"},
                            {"201612140900001", "29.70元"},
                            {"201612140900001", ""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.tradeNo) + " " + c.amount);
        json params = payParams(key1024().text);
        params[4] = c.tradeNo;
        params[2] = c.amount;
        submitWith(params);
        app.advanceHalfSecond();
        EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
        // Half a second on, the toast is still up; the 3 seconds that follow clear it, so the next
        // case needs a toast of its own.
        EXPECT_TRUE(app.shows(PayOrderController::paramsMismatch));
        app.env.advance(3);
        app.advanceHalfSecond();
        ASSERT_TRUE(platform::Inspector::findText("确认支付")) << "the page stays ready to pay";
    }
    EXPECT_TRUE(SimulatedPaymentService::orders().empty());

    // The order's own parameters pay, the amount written either way.
    json params = payParams(key1024().text);
    // "29.7" and the page's "29.70" differ as texts but are the same amount, so the two must be
    // compared as numbers.
    params[2] = "29.7";
    payWith(params);
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
    EXPECT_EQ(SimulatedPaymentService::orders().size(), 1u);
}

TEST_F(PayOrderTest, BackReturnsToTheGoodsPageOrOrderDetailNearestTheRoot) {
    auto goods = GoodsDetailController::create();
    auto confirm = platform::ViewController::create();
    // The stack is now root, goods, confirm, a second goods page and the payment page. Back passes
    // over the nearer goods page and lands on the one closest to the root.
    openPayment({goods, confirm, GoodsDetailController::create()});
    tapBack();
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), goods);

    // An order detail page is a target for back just as a goods page is.
    auto detail = ShopScenes::scene("orderDetailController");
    openPayment({detail});
    tapBack();
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), detail);

    // With neither kind of page below, back goes just one page down.
    auto other = platform::ViewController::create();
    openPayment({other});
    tapBack();
    app.advanceHalfSecond();
    EXPECT_EQ(app.nav->topViewController(), other);
}

// The payment method's row shows the method's own mark (the peer's blue wallet), not a shop's.
TEST_F(PayOrderTest, ThePaymentMethodShowsItsOwnMark) {
    openPayment();
    auto row = table()->cellForRowAtIndexPath({1, 1});
    ASSERT_TRUE(row);
    auto mark = std::dynamic_pointer_cast<platform::ImageView>(idIn(*row, "payMethodMark"));
    ASSERT_TRUE(mark);
    // Until its picture has come, the view holds the placeholder, whose pixels would say nothing
    // about the method's mark.
    ASSERT_TRUE(app.waitFor([&] { return mark->image() != platform::Image::named("empty_photo"); }));
    app.window->layoutIfNeeded();
    const auto box = mark->convertRect_toView(mark->bounds(), nullptr);
    // Made only after the picture has come and the layout is done, so that the pixels counted are
    // the final ones.
    const platform::test::ScreenPixels screen;
    // More than a third of the box has to be in the mark's blue: for a box of 30 × 30 the count
    // must exceed 300. The rest is left to other colours in the picture.
    EXPECT_GT(screen.count(box, platform::Color::rgb(38, 140, 220), 0.08), box.width() * box.height() / 3);
}

} // namespace
} // namespace veltrox::test

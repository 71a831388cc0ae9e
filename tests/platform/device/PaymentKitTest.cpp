/*
 * Follows a payment from its order to its completion, over two routes. Without the payment app the
 * kit's own page answers the completion directly; with the app installed the result comes back as
 * a URL in the scheme given to payOrder, and that URL has to be handed to the kit. The tests end
 * payments through the simulated service and then run the loop, because completions arrive there.
 * A second fixture adds a window and follows the sheet that covers it while a payment waits. The
 * kit is a shared instance, so its pending payment is state that every step has to reckon with.
 */
#include "platform/device/PaymentKit.h"
#include "platform/device/PaymentSheetController.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "tests/platform/ui/UiRig.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

const std::string kOrder =
    R"(partner="2088"&seller_id="pay@shop.invalid"&total_fee="0.01"&sign="a%2Bb%3D"&sign_type="RSA")";

struct PaymentKitTest : ::testing::Test {
    // Members are initialised in the order of declaration, so the environment is up before the
    // shared kit is fetched on the next line.
    test::TestEnvironment env;
    PaymentKit& kit = PaymentKit::shared();
    std::optional<nlohmann::json> paid; // the payment's own completion

    // Doesn't clear an earlier result: a test that pays more than once has to reset paid itself,
    // or the old result would pass for the new one.
    void pay(const std::string& order = kOrder) {
        kit.payOrder(order, "myAlipay", [this](const nlohmann::json& result) { paid = result; });
    }
    bool handOver(const std::string& url) { return kit.processOrderWithPaymentResult(url); }
};

} // namespace

TEST_F(PaymentKitTest, WithoutThePaymentAppTheKitsPageAnswersThroughTheCompletion) {
    pay();
    EXPECT_EQ(SimulatedPaymentService::orders(), std::vector<std::string>{kOrder});
    ASSERT_TRUE(SimulatedPaymentService::hasPendingPayment());
    // The arguments are the status, the memo and the result, in the order of the three keys
    // compared below.
    auto url = SimulatedPaymentService::finish("9000", "", "success=\"true\"");
    ASSERT_TRUE(url);
    EXPECT_EQ(*url, "");
    EXPECT_FALSE(paid) << "results arrive on the main loop";
    env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid,
              (nlohmann::json{{"resultStatus", "9000"}, {"memo", ""}, {"result", "success=\"true\""}}));
    EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PaymentKitTest, ThePaymentAppReturnsThroughASafepayURLToThePaymentsCompletion) {
    Application::shared().setSchemeInstalled("alipay", true);
    pay();
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    // With position 0, rfind can match only at the very start, so a result of 0 means that the URL
    // begins with this scheme.
    EXPECT_EQ(Application::shared().openedURLs()[0].rfind("alipay://", 0), 0u);

    auto url = SimulatedPaymentService::finish("6001", "用户中途取消");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->rfind("myAlipay://safepay/?", 0), 0u) << *url;
    env.loop().runUntilIdle();
    EXPECT_FALSE(paid) << "nothing before the app hands the URL over";

    // The return value says just whether the kit took the URL; the result itself is read after the
    // loop has run.
    EXPECT_TRUE(handOver(*url));
    env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "6001");
    EXPECT_EQ((*paid)["memo"], "用户中途取消");
    EXPECT_FALSE(handOver(*url)) << "the payment is complete: the same address again is ignored";
}

namespace {

// Hands payment URLs to the kit as the app's delegate does, in either open-URL form, and notes
// each form's call as "form url source".
class PayingDelegate : public ApplicationDelegate {
public:
    // The first word of each entry names the form, so a test can tell which of the two methods the
    // application chose to call.
    std::vector<std::string> calls;
    bool application_openURL_sourceApplication_annotation(Application&, const std::string& url,
                                                          const std::string& sourceApplication,
                                                          const nlohmann::json&) override {
        calls.push_back("source " + url + " " + sourceApplication);
        return handOver(url);
    }
    bool application_openURL_options(Application&, const std::string& url,
                                     const nlohmann::json& options) override {
        calls.push_back("options " + url + " " + options.value(OpenURLOptionsSourceApplicationKey, ""));
        return handOver(url);
    }

private:
    static bool handOver(const std::string& url) {
        // hostOf gives the host in lower case, so this comparison holds for any spelling of it.
        // The kit's answer is dropped and the delegate reports the URL as handled either way.
        if (PaymentKit::hostOf(url) == "safepay")
            (void)PaymentKit::shared().processOrderWithPaymentResult(url);
        return true;
    }
};

} // namespace

TEST_F(PaymentKitTest, ThePaymentAppSwitchesBackThroughTheApplication) {
    Application::shared().setSchemeInstalled("alipay", true);
    // Each pair holds a system version and the form expected on it: 8.4 calls the
    // sourceApplication method, 9.0 the options method.
    for (const auto& [version, form] :
         std::vector<std::pair<std::string, std::string>>{{"8.4", "source"}, {"9.0", "options"}}) {
        SCOPED_TRACE(version);
        SimulatedDevice::setSystem("iOS", version);
        // A new delegate for each round starts with no calls, so the log compared below holds this
        // round's single entry.
        auto delegate = std::make_shared<PayingDelegate>();
        Application::shared().setDelegate(delegate);
        // Without this, the first round's result would satisfy the second round's check.
        paid.reset();
        pay();
        auto url = SimulatedPaymentService::finish("9000");
        ASSERT_TRUE(url);
        // The test doesn't hand the URL over itself here: the loop brings it to the delegate, the
        // delegate passes it to the kit, and the kit then completes the payment.
        env.loop().runUntilIdle();
        EXPECT_EQ(delegate->calls, std::vector<std::string>{form + " " + *url + " veltrox.payment.app"});
        ASSERT_TRUE(paid);
        EXPECT_EQ((*paid)["resultStatus"], "9000");
    }
}

TEST_F(PaymentKitTest, AResultCompletesOnlyAPaymentWaitingForThePaymentApp) {
    // A well-formed result in the scheme that pay() uses. The refusals below therefore come from
    // the state of the kit and not from the address.
    auto url =
        SimulatedPaymentService::returnURL("myAlipay", "safepay", PaymentKit::resultDictionary("9000"));
    EXPECT_FALSE(handOver(url)) << "no payment at all";
    pay(); // paid in the kit's own page: no return address is expected
    EXPECT_FALSE(handOver(url));
    env.loop().runUntilIdle();
    EXPECT_FALSE(paid);
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PaymentKitTest, OnlyTheReturnAddressOfTheWaitingPaymentCompletesIt) {
    Application::shared().setSchemeInstalled("alipay", true);
    pay();
    auto result = PaymentKit::resultDictionary("9000");
    // "myalipayx" and "xmyAlipay" both contain the registered scheme, so a match by prefix or
    // suffix would accept them; the whole scheme has to agree.
    for (const std::string scheme : {"evil", "myalipayx", "xmyAlipay", "http"}) {
        SCOPED_TRACE(scheme);
        EXPECT_FALSE(handOver(SimulatedPaymentService::returnURL(scheme, "safepay", result)));
    }
    env.loop().runUntilIdle();
    EXPECT_FALSE(paid);
    // A refused URL must leave the payment waiting, otherwise the matching address below would
    // have nothing to complete.
    ASSERT_TRUE(SimulatedPaymentService::hasPendingPayment());
    // The registered scheme, whatever its case (a browser lower-cases schemes).
    EXPECT_TRUE(handOver(SimulatedPaymentService::returnURL("MYALIPAY", "safepay", result)));
    env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "9000");
}

TEST_F(PaymentKitTest, AuthorisationResultsGoToTheirStandbyCallback) {
    std::optional<nlohmann::json> auth;
    auto url =
        SimulatedPaymentService::returnURL("myAlipay", "platformapi", PaymentKit::resultDictionary("9000"));
    // The kit has separate entry points for the two kinds of result: this platformapi address gets
    // false from the payment one and true from the authorisation one. The latter takes its
    // callback with the call, so no payOrder has to come before it.
    EXPECT_FALSE(kit.processOrderWithPaymentResult(url));
    EXPECT_TRUE(kit.processAuthResult(url, [&](const nlohmann::json& result) { auth = result; }));
    env.loop().runUntilIdle();
    ASSERT_TRUE(auth);
    EXPECT_EQ((*auth)["resultStatus"], "9000");
}

TEST_F(PaymentKitTest, URLsThatAreNoPaymentResultAreRefusedAndTheWaitingPaymentStays) {
    Application::shared().setSchemeInstalled("alipay", true);
    pay();
    // In order: no query, a query that isn't JSON, another host with the empty object {}, the
    // object {"memo":"x"} that lacks a resultStatus, text without a scheme, nothing at all, and
    // arrays nested 100,000 deep.
    for (const std::string& url : std::vector<std::string>{
             "myAlipay://safepay/", "myAlipay://safepay/?%7Bnot json", "myAlipay://other/?%7B%7D",
             "myAlipay://safepay/?%7B%22memo%22%3A%22x%22%7D", "safepay", "",
             // Nested past what the reader takes: refused, not walked.
             "myAlipay://safepay/?" + std::string(100000, '[') + std::string(100000, ']')}) {
        // The last address is over 200,000 characters long, so the trace is cut; substr(0, 60) is
        // also valid for the shorter ones, including the empty one.
        SCOPED_TRACE(url.substr(0, 60));
        EXPECT_FALSE(handOver(url));
    }
    env.loop().runUntilIdle();
    EXPECT_FALSE(paid);
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
}

TEST_F(PaymentKitTest, ANewPaymentCancelsTheOneStillWaiting) {
    pay("first");
    std::optional<nlohmann::json> second;
    // Calls the kit directly with a variable of its own, because pay() would write both results
    // into paid. The first payment is answered with 6001, the same status as a user's cancel, so
    // the status alone doesn't tell the two apart.
    kit.payOrder("second", "myAlipay", [&](const nlohmann::json& result) { second = result; });
    env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "6001");
    (void)SimulatedPaymentService::finish("9000");
    env.loop().runUntilIdle();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["resultStatus"], "9000");
}

TEST_F(PaymentKitTest, AnEmptyOrderFailsWithoutReachingTheService) {
    // The failure comes through the completion on the loop, as other results do, so callers need
    // no second path for it. No order is recorded, and finish has no payment to end.
    pay("");
    env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "4000");
    EXPECT_TRUE(SimulatedPaymentService::orders().empty());
    EXPECT_FALSE(SimulatedPaymentService::finish("9000"));
}

TEST(PaymentKitURL, HostAndSchemeAreReadWithoutCase) {
    // The host ends at the slash or the question mark and comes back in lower case, so callers
    // have to compare it with lower-case names.
    EXPECT_EQ(PaymentKit::hostOf("myAlipay://SafePay/?x"), "safepay");
    EXPECT_EQ(PaymentKit::hostOf("myAlipay://platformapi?x"), "platformapi");
    // A colon alone isn't enough: without "://" neither a host nor a scheme is read.
    EXPECT_EQ(PaymentKit::hostOf("myAlipay:safepay"), "");
    EXPECT_EQ(PaymentKit::hostOf("not a url"), "");
    EXPECT_EQ(PaymentKit::schemeOf("myAlipay://SafePay/?x"), "myalipay");
    EXPECT_EQ(PaymentKit::schemeOf("myAlipay:safepay"), "");
    EXPECT_EQ(PaymentKit::schemeOf("://safepay"), "");
}

TEST(PaymentSheet, ReadsTheSubjectAndAmountOfTheOrder) {
    // The subject contains quotes and an ampersand of its own, so its value can't simply end at
    // the first of either. The quote that closes it is the one directly followed by an ampersand.
    const std::string order = R"(partner="2088"&subject="保温杯 "特价" x&y"&total_fee="29.70"&sign="a")";
    EXPECT_EQ(PaymentSheetController::orderField(order, "subject"), "保温杯 \"特价\" x&y");
    EXPECT_EQ(PaymentSheetController::orderField(order, "total_fee"), "29.70");
    // "total_fee" ends in "fee", so a plain text search would find a value here; the field name
    // has to match whole.
    EXPECT_EQ(PaymentSheetController::orderField(order, "fee"), "");
    EXPECT_EQ(PaymentSheetController::orderField("", "subject"), "");
}

namespace {

// A window in front: the kit's screen covers it while a payment waits.
struct PaymentSheetTest : testing::Test {
    test::UiRig rig;
    PaymentKit& kit = PaymentKit::shared();
    std::shared_ptr<ViewController> page = ViewController::create();
    std::optional<nlohmann::json> paid;

    void SetUp() override {
        kit.resetForTesting();
        rig.show(page);
    }
    // Runs before the fixture's members are destroyed, so the kit is reset while the window still
    // exists, even after a test that leaves its payment waiting.
    void TearDown() override { kit.resetForTesting(); }
    void pay() {
        kit.payOrder(kOrder, "myAlipay", [this](const nlohmann::json& result) { paid = result; });
        // Lays the window out at once, so the sheet can be searched and tapped without a run of
        // the loop.
        rig.window->layoutIfNeeded();
    }
    static bool sheetShows() { return Inspector::findId("paymentSheet") != nullptr; }
};

} // namespace

TEST_F(PaymentSheetTest, TheSheetCoversTheWindowUntilThePaymentEnds) {
    pay();
    ASSERT_TRUE(sheetShows());
    EXPECT_TRUE(Inspector::findText("收银台"));
    EXPECT_TRUE(Inspector::findText("¥0.01"));
    EXPECT_TRUE(Inspector::findText("正在等待支付结果…"));
    EXPECT_FALSE(Inspector::isVisible(*page->view())) << "nothing of the app underneath can be touched";
    EXPECT_EQ(Application::shared().frontViewController(), page->presentedViewController());

    // The sheet is already gone when finish returns, before the loop has run; the completion is
    // read after the loop.
    ASSERT_TRUE(SimulatedPaymentService::finish("9000"));
    EXPECT_FALSE(sheetShows());
    EXPECT_TRUE(Inspector::isVisible(*page->view()));
    rig.env.loop().runUntilIdle();
    ASSERT_TRUE(paid);
    EXPECT_EQ((*paid)["resultStatus"], "9000");
}

TEST_F(PaymentSheetTest, CancellingOnTheSheetEndsThePaymentAsTheUsersCancel) {
    // Covers both routes, since the user can cancel on the sheet whether the payment is made in
    // the kit's page or in the payment app.
    for (bool viaApp : {false, true}) {
        SCOPED_TRACE(viaApp);
        Application::shared().setSchemeInstalled("alipay", viaApp);
        // On the app route this delegate passes safepay URLs to the kit, as a real application
        // would.
        if (viaApp) Application::shared().setDelegate(std::make_shared<PayingDelegate>());
        paid.reset();
        pay();
        // Comparing with viaApp checks both directions: the hint to finish in the payment app has
        // to show on that route and be missing on the other.
        EXPECT_EQ(viaApp, Inspector::findText("请在支付应用中完成付款") != nullptr);
        ASSERT_TRUE(Inspector::tapText("取消付款"));
        rig.env.loop().runUntilIdle();
        ASSERT_TRUE(paid);
        EXPECT_EQ((*paid)["resultStatus"], "6001");
        EXPECT_FALSE(sheetShows());
        EXPECT_FALSE(SimulatedPaymentService::hasPendingPayment());
    }
}

TEST_F(PaymentSheetTest, AWindowWithNoRootGetsNoSheetButThePaymentWaits) {
    // Takes the page out of the window before paying, which leaves nothing to present the sheet
    // from. The payment still starts and stays pending.
    rig.window->discardContents();
    pay();
    EXPECT_FALSE(sheetShows());
    EXPECT_TRUE(SimulatedPaymentService::hasPendingPayment());
}

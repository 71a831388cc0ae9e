// The payment service's client kit: pays a signed order string and reports a result dictionary
// {"resultStatus", "memo", "result"} (all texts; "9000" paid, "8000" processing, "4000" failed,
// "6001" cancelled by the user, "6002" network error).
//
// A payment goes one of two ways. With the payment app installed ("alipay://", Application::canOpenURL) the
// kit opens that app with the order; the app later returns to this one by opening
// "<scheme>://safepay/?<result>", which the application delegate hands to
// processOrderWithPaymentResult(): the result then goes to the payment's own completion. Only a
// payment that is waiting for the payment app is completed this way, and only through the return
// address registered for it (its own scheme, host "safepay"): an address that arrives with no
// such payment, or under another scheme (a stale or forged one), is ignored. Without the app the
// kit pays in its own page and calls the completion directly. Authorisation results come back the
// same way with the host "platformapi". Results arrive on the main loop, never inside the call
// that caused them.
//
// While a payment waits, the kit's own screen (PaymentSheetController) covers the key window,
// as the payment service's screen covers the phone: nothing underneath can be touched until the
// payment ends. What the user and the service answer is chosen by the simulated side,
// SimulatedPaymentService (or the screen's "取消付款"). Main thread.
//
//     PaymentKit::shared().payOrder(signedOrder, "myAlipay",
//         [weak](const nlohmann::json& result) { ... result["resultStatus"] ... });
//     // in the delegate's open-URL handler:
//     if (host == "safepay") PaymentKit::shared().processOrderWithPaymentResult(url);
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ViewController;

class PaymentKit {
public:
    using Completion = std::function<void(const nlohmann::json&)>;

    static PaymentKit& shared();

    // Starts paying `orderString`; `scheme` is this app's URL scheme, through which the payment app
    // returns. A payment still waiting for its result is cancelled ("6001") by a new one (the
    // kit's screen keeps covering the window, so only the app's own code can start one). An empty
    // order string or scheme fails at once ("4000").
    void payOrder(const std::string& orderString, const std::string& scheme, Completion completion);

    // Hands over a URL whose host is "safepay": its result completes the payment waiting for the
    // payment app. Returns false, and calls nothing, when the URL is not a payment result (other
    // host, no readable result), when no payment is waiting for one, or when its scheme is not the
    // one that payment registered (compared without case).
    bool processOrderWithPaymentResult(const std::string& url);
    // Hands over a URL whose host is "platformapi" (an authorisation result), as above. No
    // authorisation is ever started by this kit, so the result goes to `standbyCallback`.
    bool processAuthResult(const std::string& url, Completion standbyCallback);

    // The result dictionary of a status.
    static nlohmann::json resultDictionary(const std::string& resultStatus, const std::string& memo = {},
                                           const std::string& result = {});
    // The host of a URL ("safepay" of "myAlipay://safepay/?x"), lower case; "" when it has none.
    static std::string hostOf(const std::string& url);
    // The scheme of a URL ("myalipay" of "myAlipay://safepay/?x"), lower case; "" when it has none.
    static std::string schemeOf(const std::string& url);

    // No payment waiting (its screen gone), nothing received.
    void resetForTesting();

private:
    template <typename T> friend T& sharedKit();
    PaymentKit() = default;
    friend class SimulatedPaymentService;
    // Reads the result dictionary in the query of a return URL with host `host`.
    static std::optional<nlohmann::json> readReturnURL(const std::string& url, const std::string& host);
    static void deliver(Completion completion, nlohmann::json result);
    // Ends the waiting payment: its screen goes, its completion gets `result` on the main loop.
    void complete(nlohmann::json result);
    void showSheet();
    void hideSheet();

    struct Pending {
        std::string orderString;
        std::string scheme;
        bool viaApp = false;
        Completion completion;
    };
    std::optional<Pending> m_pending;
    std::weak_ptr<ViewController> m_sheet;
    std::vector<std::string> m_orders;
};

// The simulated side: the payment app and the payment service.
class SimulatedPaymentService {
public:
    // Every order string the kit was asked to pay, oldest first.
    static const std::vector<std::string>& orders();
    static bool hasPendingPayment();
    // Ends the waiting payment with `resultStatus`. Paid in the kit's own page, the completion is
    // called (on the main loop) and "" returned. Paid in the payment app, that app returns to this
    // one: the URL "<scheme>://safepay/?..." is handed to Application::handleOpenURL at the next
    // turn of the main loop (the app delegate passes it on to the kit) and also returned.
    // Returns nothing when no payment is waiting.
    static std::optional<std::string> finish(const std::string& resultStatus, const std::string& memo = {},
                                             const std::string& result = {});
    // The URL the payment app opens to return to `scheme` with a result, for `host` "safepay" or
    // "platformapi".
    static std::string returnURL(const std::string& scheme, const std::string& host,
                                 const nlohmann::json& result);
};

} // namespace platform

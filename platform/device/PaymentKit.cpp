/*
 * Runs one payment at a time and turns its outcome into a result dictionary. payOrder() stores the
 * payment in m_pending and covers the window with a sheet; the outcome comes back through a return
 * URL or straight from SimulatedPaymentService. Both ways meet in complete(), which clears
 * m_pending, removes the sheet and posts the completion to the main loop. The URL helpers decide
 * whether a return address belongs to the waiting payment.
 */
#include "platform/device/PaymentKit.h"

#include "platform/device/PaymentSheetController.h"
#include "platform/device/SharedKit.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
constexpr const char* kPaymentAppURL = "alipay://alipayclient/?";
// The payment app's bundle identifier, the source application of its return.
constexpr const char* kPaymentAppIdentifier = "veltrox.payment.app";
} // namespace

PaymentKit& PaymentKit::shared() {
    return sharedKit<PaymentKit>();
}

nlohmann::json PaymentKit::resultDictionary(const std::string& resultStatus, const std::string& memo,
                                            const std::string& result) {
    return {{"resultStatus", resultStatus}, {"memo", memo}, {"result", result}};
}

void PaymentKit::deliver(Completion completion, nlohmann::json result) {
    // Calling an empty std::function throws, so a missing completion is dropped before anything is
    // posted.
    if (!completion) return;
    RunLoop::main().post(
        [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void PaymentKit::complete(nlohmann::json result) {
    // Doing nothing when no payment waits lets payOrder() call this unconditionally.
    if (!m_pending) return;
    // The completion must be moved out first, because reset() destroys the Pending that holds it.
    Completion completion = std::move(m_pending->completion);
    m_pending.reset();
    hideSheet();
    deliver(std::move(completion), std::move(result));
}

void PaymentKit::showSheet() {
    hideSheet();
    auto window = Window::keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    // Without a loaded root view in a window no sheet is shown, but the payment still waits and
    // can be finished as usual.
    if (!m_pending || !root || !root->isViewLoaded() || !root->view()->window()) return;
    auto sheet = PaymentSheetController::create(m_pending->orderString, m_pending->viaApp);
    root->presentViewController(sheet, false);
    // The sheet is remembered only if the presentation took effect, so hideSheet() has nothing to
    // undo otherwise.
    if (sheet->presentingViewController()) m_sheet = sheet;
}

void PaymentKit::hideSheet() {
    auto sheet = m_sheet.lock();
    m_sheet.reset();
    // The sheet may have been dismissed by other means already, so it is asked whether it is still
    // presented.
    if (sheet && sheet->presentingViewController()) sheet->dismissViewController(false);
}

void PaymentKit::payOrder(const std::string& orderString, const std::string& scheme, Completion completion) {
    // This comes before the argument check, so even a call rejected with "4000" cancels an earlier
    // waiting payment.
    complete(resultDictionary("6001", "用户中途取消"));
    if (orderString.empty() || scheme.empty()) {
        deliver(std::move(completion), resultDictionary("4000", "订单信息错误"));
        return;
    }
    // Rejected calls have returned by now, so orders() lists only orders that came with a scheme
    // and a text.
    m_orders.push_back(orderString);
    nlohmann::json request{
        {"fromAppUrlScheme", scheme}, {"requestType", "SafePay"}, {"dataString", orderString}};
    // The answer of openURL() fixes the route for the whole payment: when true, the result must
    // come back as a URL; when false, finish() completes it directly.
    bool viaApp = Application::shared().openURL(kPaymentAppURL +
                                                Text::percentEscape(request.dump(), Text::kUnreserved));
    // m_pending has to be set before showSheet(), which reads the order and the route from it.
    m_pending = Pending{orderString, scheme, viaApp, std::move(completion)};
    showSheet();
}

std::string PaymentKit::hostOf(const std::string& url) {
    auto start = url.find("://");
    if (start == std::string::npos || start == 0) return {};
    for (size_t i = 0; i < start; ++i) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    start += 3;
    auto end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

std::string PaymentKit::schemeOf(const std::string& url) {
    auto end = url.find("://");
    if (end == std::string::npos || end == 0 || hostOf(url).empty()) return {};
    std::string scheme = url.substr(0, end);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::optional<nlohmann::json> PaymentKit::readReturnURL(const std::string& url, const std::string& host) {
    if (hostOf(url) != host) return std::nullopt;
    auto query = url.find('?');
    if (query == std::string::npos) return std::nullopt;
    // The whole query is one escaped JSON text, not a list of key=value pairs, so everything after
    // the first "?" is unescaped together.
    auto text = Text::percentUnescape(std::string_view(url).substr(query + 1));
    if (!text) return std::nullopt;
    // Any app can open this address: read it with the depth-limited reader.
    auto parsed = Json::parse(*text);
    if (!parsed.ok()) return std::nullopt;
    nlohmann::json result = std::move(parsed.value());
    if (!result.is_object() || !result.contains("resultStatus") || !result["resultStatus"].is_string())
        return std::nullopt;
    // Only resultStatus is required. A missing or non-text memo or result becomes "", so
    // completions can read all three as strings.
    for (const char* key : {"memo", "result"})
        if (!result.contains(key) || !result[key].is_string()) result[key] = "";
    return result;
}

bool PaymentKit::processOrderWithPaymentResult(const std::string& url) {
    auto result = readReturnURL(url, "safepay");
    if (!result || !m_pending || !m_pending->viaApp) return false;
    // Only the address this payment registered completes it: any other app can open a URL whose
    // host is "safepay".
    if (schemeOf(url) != schemeOf(m_pending->scheme + "://safepay")) return false;
    complete(std::move(*result));
    return true;
}

bool PaymentKit::processAuthResult(const std::string& url, Completion standbyCallback) {
    auto result = readReturnURL(url, "platformapi");
    if (!result) return false;
    // m_pending is left alone, and an empty callback still makes this return true, since the URL
    // was recognised.
    deliver(std::move(standbyCallback), std::move(*result));
    return true;
}

void PaymentKit::resetForTesting() {
    // The payment is dropped without complete(), so its completion is never called.
    m_pending.reset();
    hideSheet();
    m_orders.clear();
}

const std::vector<std::string>& SimulatedPaymentService::orders() {
    return PaymentKit::shared().m_orders;
}

bool SimulatedPaymentService::hasPendingPayment() {
    return PaymentKit::shared().m_pending.has_value();
}

std::optional<std::string> SimulatedPaymentService::finish(const std::string& resultStatus,
                                                           const std::string& memo,
                                                           const std::string& result) {
    auto& kit = PaymentKit::shared();
    if (!kit.m_pending) return std::nullopt;
    nlohmann::json dictionary = PaymentKit::resultDictionary(resultStatus, memo, result);
    if (kit.m_pending->viaApp) {
        std::string url = returnURL(kit.m_pending->scheme, "safepay", dictionary);
        // m_pending stays set after finish() returns; it is cleared only when the URL comes back
        // through processOrderWithPaymentResult().
        RunLoop::main().post([url] { Application::shared().handleOpenURL(url, kPaymentAppIdentifier); });
        return url;
    }
    kit.complete(std::move(dictionary));
    return std::string();
}

std::string SimulatedPaymentService::returnURL(const std::string& scheme, const std::string& host,
                                               const nlohmann::json& result) {
    // readReturnURL() reverses these steps, so the dictionary must stay JSON, escaped as a whole,
    // after the first "?".
    return scheme + "://" + host + "/?" + Text::percentEscape(result.dump(), Text::kUnreserved);
}

} // namespace platform

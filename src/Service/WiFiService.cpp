/*
 * Sends the WiFi operations: the usage of a month, the current usage, and starting and stopping
 * the connection. Each method builds a call under the same service code, sets how an accepted
 * reply is turned into a model or value, and sends it. Starting and stopping also install their
 * own function for the error of a rejected reply. These two take the user's IP from the shared
 * ServiceContext when called, so the context has to hold current values by then.
 */
#include "Service/WiFiService.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/NSError_Helper.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceCalls.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceParams.h"

#include "platform/foundation/UserDefaults.h"

namespace veltrox {

namespace {

const ServiceCode kWiFi = ServiceCalls::code("IFAPP0016");

// "header"."<key>" of a reply, or nullptr.
const nlohmann::json* headerMember(const nlohmann::json& reply, std::string_view key) {
    // A missing "header" and a missing key both give nullptr, so callers need one test. The result
    // points into `reply` and must not outlive it.
    const nlohmann::json* header = ModelFill::member(reply, "header");
    return header ? ModelFill::member(*header, key) : nullptr;
}

} // namespace

void WiFiService::getWiFiInfoForMonth(const nlohmann::json& params, Success<UsageInfoList> success,
                                      Failure failed) {
    ServiceCall call =
        ServiceCalls::make(kWiFi, "IF00161001", ServiceParams::body(params, {"date"}), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<UsageInfoList>(ReplyCheck::body(reply)));
    };
    ServiceRequest::send(std::move(call));
}

void WiFiService::startWiFi(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed) {
    ServiceContext& context = ServiceContext::current();
    // The caller supplies only "type"; the addresses and the SSID are read at the moment of the
    // call, and a missing SSID goes out as an empty text.
    nlohmann::json body{
        {"type", ServiceParams::value(params, "type")},
        {"nasIp", context.nasIp()},
        {"userIp", context.userIp()},
        {"ssid", platform::UserDefaults::standard().stringForKey(DefaultsKey::ssid).value_or("")}};
    ServiceCall call = ServiceCalls::make(kWiFi, "IF00161002", std::move(body), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::valueOf(ReplyCheck::body(reply), "time"));
    };
    // Used for rejected replies only; a transport failure still reaches `failed` with its own
    // error.
    call.rejectionError = &WiFiService::startWiFiError;
    ServiceRequest::send(std::move(call));
}

void WiFiService::stopWiFi(const nlohmann::json&, Success<nlohmann::json> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kWiFi, "IF00161003", {{"ip", ServiceContext::current().userIp()}},
                                          std::move(failed));
    call.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    call.rejectionError = &WiFiService::stopWiFiError;
    ServiceRequest::send(std::move(call));
}

void WiFiService::getWiFiInfo(const nlohmann::json&, Success<UsageInfo> success, Failure failed) {
    ServiceCall call = ServiceCalls::make(kWiFi, "IF00161004", nlohmann::json::object(), std::move(failed));
    call.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<UsageInfo>(ReplyCheck::body(reply), &UsageInfo::fillTotals));
    };
    ServiceRequest::send(std::move(call));
}

// Also drops API requests of the other services, since they share one path.
void WiFiService::cancelRequst() {
    ServiceRequest::cancelAPIRequests();
}

platform::Error WiFiService::startWiFiError(const nlohmann::json& reply) {
    const nlohmann::json* errMsg = headerMember(reply, "errMsg");
    // Without a message the fixed text is used alone, and an "errCode" in the reply is not shown.
    if (!errMsg || errMsg->is_null()) return NSError_Helper::errorWithMsg("服务器繁忙，请稍候再试");
    std::string message = ModelFill::textOf(*errMsg);
    const nlohmann::json* errCode = headerMember(reply, "errCode");
    // With "errMsg" "busy" and "errCode" "E12" the user sees "busy(E12)"; with no code, or a null
    // one, just "busy".
    if (errCode && !errCode->is_null()) message += "(" + ModelFill::textOf(*errCode) + ")";
    return NSError_Helper::errorWithMsg(message);
}

// Simpler than startWiFiError: the error code is not appended, and a reply without "errMsg" gets
// the helper's default message.
platform::Error WiFiService::stopWiFiError(const nlohmann::json& reply) {
    const nlohmann::json* errMsg = headerMember(reply, "errMsg");
    if (!errMsg) return NSError_Helper::errorWithMsg();
    return NSError_Helper::errorWithMsg(ModelFill::textOf(*errMsg));
}

} // namespace veltrox

#include "Service/WiFiService.h"

#include "Common/Util/NSError_Helper.h"
#include "Model/ModelFill.h"
#include "Service/ReplyCheck.h"
#include "Service/ServiceBridge.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceParams.h"
#include "Service/ServiceRequest.h"

namespace veltrox {

namespace {

const ServiceCode kWiFi{.rid = "IFAPP0016"};

// "header"."<key>" of a reply, or nullptr.
const nlohmann::json* headerMember(const std::optional<nlohmann::json>& reply, std::string_view key)
{
    if (!reply)
        return nullptr;
    const nlohmann::json* header = ModelFill::member(*reply, "header");
    return header ? ModelFill::member(*header, key) : nullptr;
}

} // namespace

void WiFiService::getWiFiInfoForMonth(const nlohmann::json& params, Success<UsageInfoList> success, Failure failed)
{
    auto request = ServiceRequest::api(kWiFi, "IF00161001", ServiceParams::body(params, {"date"}), std::move(failed));
    request.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<UsageInfoList>(ReplyCheck::body(reply)));
    };
    request.send();
}

void WiFiService::startWiFi(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed)
{
    ServiceContext& context = ServiceContext::current();
    nlohmann::json body{{"type", ServiceParams::value(params, "type")},
                        {"nasIp", context.nasIp()},
                        {"userIp", context.userIp()},
                        {"ssid", servicebridge::defaultString("SSID")}};
    auto request = ServiceRequest::api(kWiFi, "IF00161002", std::move(body), std::move(failed));
    request.accepted = [success](const nlohmann::json& reply) {
        const nlohmann::json* time = ModelFill::member(ReplyCheck::body(reply), "time");
        callBack(success, time ? *time : nlohmann::json());
    };
    request.rejectionError = &WiFiService::startWiFiError;
    request.send();
}

void WiFiService::stopWiFi(const nlohmann::json&, Success<nlohmann::json> success, Failure failed)
{
    auto request = ServiceRequest::api(kWiFi, "IF00161003", {{"ip", ServiceContext::current().userIp()}},
                                       std::move(failed));
    request.accepted = [success](const nlohmann::json&) { callBack(success, nlohmann::json("success")); };
    request.rejectionError = &WiFiService::stopWiFiError;
    request.send();
}

void WiFiService::getWiFiInfo(const nlohmann::json&, Success<UsageInfo> success, Failure failed)
{
    auto request = ServiceRequest::api(kWiFi, "IF00161004", nlohmann::json::object(), std::move(failed));
    request.accepted = [success](const nlohmann::json& reply) {
        callBack(success, ModelFill::make<UsageInfo>(ReplyCheck::body(reply), &UsageInfo::fillTotals));
    };
    request.send();
}

void WiFiService::cancelRequst()
{
    ServiceRequest::cancelApiRequests();
}

platform::Error WiFiService::startWiFiError(const std::optional<nlohmann::json>& reply)
{
    const nlohmann::json* errMsg = headerMember(reply, "errMsg");
    if (!errMsg || errMsg->is_null())
        return NSError_Helper::errorWithMsg("服务器繁忙，请稍候再试");
    std::string message = ModelFill::textOf(*errMsg);
    const nlohmann::json* errCode = headerMember(reply, "errCode");
    if (errCode && !errCode->is_null())
        message += "(" + ModelFill::textOf(*errCode) + ")";
    return NSError_Helper::errorWithMsg(message);
}

platform::Error WiFiService::stopWiFiError(const std::optional<nlohmann::json>& reply)
{
    const nlohmann::json* errMsg = headerMember(reply, "errMsg");
    if (!errMsg)
        return NSError_Helper::errorWithMsg();
    return NSError_Helper::errorWithMsg(ModelFill::textOf(*errMsg));
}

} // namespace veltrox

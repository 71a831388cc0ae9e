// The free Wi-Fi grant: the monthly usage history, starting (or extending) a grant, ending it, and
// the usage totals. "rid" "IFAPP0016", the session key.
//
//     WiFiService::startWiFi({{"type", "1"}},
//         [](const json& time) { ... seconds granted ... },
//         [](const platform::Error& error) { WiFiUtil::showMessage(error.description); });
#pragma once

#include "Model/UsageInfo.h"
#include "Model/UsageInfoList.h"
#include "Service/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

namespace veltrox {

class WiFiService {
public:
    WiFiService() = delete;

    // "IF00161001", body {"date"}: "" for the first page, else the last row's date.
    static void getWiFiInfoForMonth(const nlohmann::json& params, Success<UsageInfoList> success,
                                    Failure failed);
    // "IF00161002", body {"type", "nasIp", "userIp", "ssid"}: the portal parameters and the stored
    // SSID of the moment. Success: the body's "time" (seconds granted) as received.
    static void startWiFi(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed);
    // "IF00161003", body {"ip": the portal's userIp of the moment}; the parameters are not read.
    // Success: "success".
    static void stopWiFi(const nlohmann::json& params, Success<nlohmann::json> success, Failure failed);
    // "IF00161004", empty body. Success: the totals (`date` stays empty).
    static void getWiFiInfo(const nlohmann::json& params, Success<UsageInfo> success, Failure failed);
    // Cancels every pending API request, whichever service issued it.
    static void cancelRequst();

    // The error of a rejected grant: "服务器繁忙，请稍候再试" when "errMsg" is null or absent,
    // else "errMsg(errCode)" (the message alone when "errCode" is absent or null).
    static platform::Error startWiFiError(const nlohmann::json& reply);
    // The error of a rejected stop: "errMsg"; the empty text when it is null, "发生错误!" when absent.
    static platform::Error stopWiFiError(const nlohmann::json& reply);
};

} // namespace veltrox

#include "peer/Handlers.h"

#include "peer/Reply.h"

#include <string>

namespace peer {

namespace {

using json = nlohmann::json;
using reply::ok;
using reply::rejection;

// getWiFiInfoForMonth: ten days per page, newest first; "date" is the last day the app holds.
json getWiFiInfoForMonth(ServerState& s, const RecordedRequest& r, const std::string&) {
    NEED(date, "date");
    json usage = s.fixtures->json("usage.json").value_or(json::object());
    json rows = usage.value("UsageStatistics", json::array());
    json page = json::array();
    for (const auto& row : rows) {
        if (!date.empty() && row.value("date", "") >= date) continue;
        if (page.size() == 10) break;
        page.push_back(row);
    }
    usage["UsageStatistics"] = page;
    usage["count"] = std::to_string(rows.size());
    return ok(usage);
}

// startWiFi: grants the free period and lets the phone through the portal.
json startWiFi(ServerState& s, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"nasIp", "userIp", "ssid"})) return missing(key);
    NEED(type, "type");
    if (type != "0" && type != "1" && type != "2") return rejection("05001", "参数错误：type");
    if (s.admitHook) s.admitHook(true);
    return ok({{"time", "1800"}});
}

// stopWiFi
json stopWiFi(ServerState& s, const RecordedRequest& r, const std::string&) {
    if (const char* key = lacking(r.body, {"ip"})) return missing(key);
    if (s.admitHook) s.admitHook(false);
    return ok();
}

} // namespace

void addWiFiHandlers(HandlerTable& table, ServerState& state) {
    add(table, state, "IF00161001", getWiFiInfoForMonth);
    add(table, state, "IF00161002", startWiFi);
    add(table, state, "IF00161003", stopWiFi);
}

} // namespace peer

// One day of Wi-Fi usage: the day, the minutes online and the traffic saved, as the server sends them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct UsageInfo {
    std::string date;      // the day
    std::string totalTime; // minutes online that day (decimal integer)
    std::string totalFlow; // traffic saved that day

    // Fills one row of a month's usage list: "date" (null gives the empty text), "totalTime" and
    // "totalFlow" (null gives "0").
    void fill(const nlohmann::json& dict);
    // Fills the usage totals of a whole account: "totalTime" and "totalFlow", null as the empty text;
    // `date` is not read.
    void fillTotals(const nlohmann::json& dict);
    bool operator==(const UsageInfo&) const = default;
};

} // namespace veltrox

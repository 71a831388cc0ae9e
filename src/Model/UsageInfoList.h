// The monthly Wi-Fi usage: totals and the daily rows, newest day first.
#pragma once

#include "Model/UsageInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct UsageInfoList {
    std::string time;                 // minutes online accumulated
    std::string flow;                 // traffic saved accumulated
    std::string count;                // number of usage rows on the server
    std::vector<UsageInfo> usageList; // reply order

    // Fills from the month reply's body: a null total gives "0", rows from "UsageStatistics".
    void fill(const nlohmann::json& body);
    bool operator==(const UsageInfoList&) const = default;
};

} // namespace veltrox

// One page of recommended apps with its topic header.
#pragma once

#include "Model/AppInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct AppList {
    std::string total;            // number of apps
    std::string imgUrl;           // header image address
    std::string summary;          // topic summary
    std::vector<AppInfo> appList; // reply key "list", in reply order

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const AppList&) const = default;
};

} // namespace veltrox

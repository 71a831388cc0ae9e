// One recommended app.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct AppInfo {
    std::string appId;          // reply key "id"
    std::string url;            // page opened on a tap
    std::string icon;           // icon address
    std::string appDescription; // reply key "description"
    std::string name;

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const AppInfo&) const = default;
};

} // namespace veltrox

// One news channel.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct ColumnInfo {
    std::string columnId; // reply key "id"
    std::string name;     // title of the channel button
    std::string number;
    int64_t type = 0;  // 2: the user may move or remove it; null or absent gives 0
    std::string url;   // non-empty: the channel is a web page
    std::string label; // "1" marks a new channel

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const ColumnInfo&) const = default;
};

} // namespace veltrox

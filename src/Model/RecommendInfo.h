// One gallery offered at the end of a gallery.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct RecommendInfo {
    std::string rId; // its gallery id; reply key "id"
    std::string title;
    std::string img; // tile image address

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const RecommendInfo&) const = default;
};

} // namespace veltrox

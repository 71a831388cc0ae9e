// One picture of a gallery.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct PictureInfo {
    std::string title;
    std::string content; // the caption
    std::string img;     // the picture address

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const PictureInfo&) const = default;
};

} // namespace veltrox

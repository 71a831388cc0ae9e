// What to share for a page.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct ShareInfo {
    std::string shareUrl;
    std::string sharePic;
    std::string shareTitle;
    std::string shareContent;

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const ShareInfo&) const = default;
};

} // namespace veltrox

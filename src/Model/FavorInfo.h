// The favourite-and-share record of a page or gallery. The opener and the browser share one record and
// change it in place; every field starts empty.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct FavorInfo {
    std::string mainType; // "0" for content the app opens itself
    std::string subType;  // "0" page, "1" gallery, "2" page from the favourites list
    std::string fId;      // content id; reply key "id"
    std::string title;
    std::string url;
    std::string shareUrl;
    std::string sharePic;
    std::string shareTitle;
    std::string shareContent;

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const FavorInfo&) const = default;
};

} // namespace veltrox

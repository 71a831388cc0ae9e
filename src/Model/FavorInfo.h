// The favourite-and-share record of a page or gallery. The opener and the browser share one record
// (hand it over as a std::shared_ptr<FavorInfo>) and change it in place; every field starts empty.
// An empty `shareUrl` means there is nothing to share.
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

    // The record of an advert's page: main and sub type "0", the advert id, and the share card made of
    // the jump address, the advert's title and its image address (empty when it has none), no text.
    static FavorInfo advertPage(const std::string& advId, const std::string& jumpUrl,
                                const std::string& title, const std::string& image);

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const FavorInfo&) const = default;
};

} // namespace veltrox

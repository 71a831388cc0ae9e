// One carousel item at the top of a channel page: the keys and rules of a news item (NewsInfo)
// without "plan".
#pragma once

#include "Model/ShareInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

struct TopInfo {
    std::string topId; // reply key "id"
    std::string type;
    std::string topTemplate; // reply key "template"; not used for layout
    std::string title;
    std::string content;
    std::string author;
    std::vector<std::string> urlList; // reply key "url"
    std::vector<std::string> imgList; // reply key "img"
    std::vector<ShareInfo> shareList; // reply key "shareInfo"
    std::string label;
    std::vector<std::string> advId;

    void fill(const nlohmann::json& dict);
    bool operator==(const TopInfo&) const = default;
};

} // namespace veltrox

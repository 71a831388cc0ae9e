// A picture gallery with the galleries offered at its end and its share data.
#pragma once

#include "Model/PictureInfo.h"
#include "Model/RecommendInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct PictureList {
    std::vector<PictureInfo> imgList;
    std::vector<RecommendInfo> recommend;
    std::string shareUrl;
    std::string sharePic; // empty: the gallery is not shared
    std::string shareTitle;
    std::string shareContent;

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const PictureList&) const = default;
};

} // namespace veltrox

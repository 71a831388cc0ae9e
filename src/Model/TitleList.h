// One channel's news list: the carousel and the items loaded so far (later pages are appended by
// the news tab). A fresh record has never held a reply; `filled` tells it from one that has.
#pragma once

#include "Model/NewsInfo.h"
#include "Model/TopInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

struct TitleList {
    std::string newsListCount;    // number of items of the channel on the server
    std::vector<TopInfo> topList; // carousel items
    std::vector<NewsInfo> newsList;
    bool filled = false; // set once a reply body has filled the record

    void fill(const nlohmann::json& body);
    bool operator==(const TitleList&) const = default;
};

} // namespace veltrox

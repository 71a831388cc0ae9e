// A special topic: header image, summary and its news items.
#pragma once

#include "Model/NewsInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

struct SpecialList {
    std::string newsListCount; // number of items of the topic
    std::string imgUrl;        // header image address; empty: no header image
    std::vector<NewsInfo> newsList;
    std::string summary; // shown under the header image

    void fill(const nlohmann::json& body);
    bool operator==(const SpecialList&) const = default;
};

} // namespace veltrox

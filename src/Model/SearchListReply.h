// The answer of the news search and of hot news (the list the search page shows before a search):
// the body's "newsListCount" (the empty text for null, nothing when missing) and the items of its
// "newsList", filled by the search-item rule (NewsInfo::fillSearchItem).
#pragma once

#include "Model/NewsInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

struct SearchListReply {
    std::optional<std::string> newsListCount;
    std::vector<NewsInfo> newsList;

    bool operator==(const SearchListReply&) const = default;
};

} // namespace veltrox

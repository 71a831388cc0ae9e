// The user's favourites on the server.
#pragma once

#include "Model/FavorInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct FavorListInfo {
    std::string favorListCount;       // null from the server gives "0"
    std::vector<FavorInfo> favorList; // reply order

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const FavorListInfo&) const = default;
};

} // namespace veltrox

// The user's channels in bar order and the channels on offer.
#pragma once

#include "Model/ColumnInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct ColumnList {
    std::vector<ColumnInfo> addColumnList;    // reply key "add"
    std::vector<ColumnInfo> notAddColumnList; // reply key "notAdd"

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const ColumnList&) const = default;
};

} // namespace veltrox

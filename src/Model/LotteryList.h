// One page of the prize list.
#pragma once

#include "Model/LotteryInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct LotteryList {
    std::string count;                    // number of prizes; null from the server gives "0"
    std::vector<LotteryInfo> lotteryList; // reply key "myLotteryList"

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const LotteryList&) const = default;
};

} // namespace veltrox

/*
 * Reads one page of a reply into a text count and a list of prize models built item by item.
 */
#include "Model/LotteryList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void LotteryList::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "myLotteryCount", count, "0");
    ModelFill::list(dict, "myLotteryList", lotteryList);
}

} // namespace veltrox

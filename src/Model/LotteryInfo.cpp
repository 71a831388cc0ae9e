/*
 * Fills a prize from two kinds of reply. Both methods write `title` and `prizeClass`, so on one
 * record the later call can replace them.
 */
#include "Model/LotteryInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void LotteryInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", lotteryId);
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "prizeId", prizeId);
    ModelFill::text(dict, "prizeClass", prizeClass);
    ModelFill::text(dict, "personCount", personCount);
    ModelFill::text(dict, "type", type);
}

void LotteryInfo::fillDetail(const nlohmann::json& dict) {
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "prizeClass", prizeClass);
    ModelFill::text(dict, "prize", prize);
    // emplace() discards an earlier rule and starts from an empty text, so the optional holds a
    // value whenever the key is present.
    if (dict.is_object() && dict.contains("rule")) ModelFill::text(dict, "rule", rule.emplace());
}

} // namespace veltrox

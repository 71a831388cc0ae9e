/*
 * Reads usage figures by two rules: a day's row turns null figures into "0", account totals turn
 * them into the empty text.
 */
#include "Model/UsageInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void UsageInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "date", date);
    ModelFill::text(dict, "totalTime", totalTime, "0");
    ModelFill::text(dict, "totalFlow", totalFlow, "0");
}

void UsageInfo::fillTotals(const nlohmann::json& dict) {
    ModelFill::text(dict, "totalTime", totalTime);
    ModelFill::text(dict, "totalFlow", totalFlow);
}

} // namespace veltrox

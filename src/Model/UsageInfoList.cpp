/*
 * Reads the month's three totals, with "0" for null, and then the daily rows.
 */
#include "Model/UsageInfoList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void UsageInfoList::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "time", time, "0");
    ModelFill::text(dict, "flow", flow, "0");
    ModelFill::text(dict, "count", count, "0");
    ModelFill::list(dict, "UsageStatistics", usageList);
}

} // namespace veltrox

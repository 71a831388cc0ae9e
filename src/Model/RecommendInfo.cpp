/*
 * Copies three texts of a reply dictionary into the record, "id" as `rId`.
 */
#include "Model/RecommendInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void RecommendInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", rId);
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "img", img);
}

} // namespace veltrox

/*
 * Reads one news channel from its reply dictionary; `type` is taken as an integer, the other
 * fields as text.
 */
#include "Model/ColumnInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void ColumnInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", columnId);
    ModelFill::text(dict, "name", name);
    ModelFill::text(dict, "number", number);
    ModelFill::integer(dict, "type", type);
    ModelFill::text(dict, "url", url);
    ModelFill::text(dict, "label", label);
}

} // namespace veltrox

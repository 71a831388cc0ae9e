/*
 * Reads the two channel lists from separate keys of one reply dictionary.
 */
#include "Model/ColumnList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void ColumnList::fill(const nlohmann::json& dict) {
    ModelFill::list(dict, "add", addColumnList);
    ModelFill::list(dict, "notAdd", notAddColumnList);
}

} // namespace veltrox

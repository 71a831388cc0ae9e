/*
 * Reads the favourites count and the entries separately; the count isn't computed from the list.
 */
#include "Model/FavorListInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void FavorListInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "favorListCount", favorListCount, "0");
    ModelFill::list(dict, "favorList", favorList);
}

} // namespace veltrox

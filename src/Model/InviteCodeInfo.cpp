/*
 * Reads one invitation code, taking `isUsed` as a boolean and the rest as text.
 */
#include "Model/InviteCodeInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void InviteCodeInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "code", code);
    ModelFill::text(dict, "phoneNo", phoneNo);
    ModelFill::boolean(dict, "isUsed", isUsed);
}

} // namespace veltrox

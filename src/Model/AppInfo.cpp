/*
 * Fills an app record from its reply dictionary, reading every field as text under an explicitly
 * given key.
 */
#include "Model/AppInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void AppInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", appId);
    ModelFill::text(dict, "url", url);
    ModelFill::text(dict, "icon", icon);
    ModelFill::text(dict, "description", appDescription);
    ModelFill::text(dict, "name", name);
}

} // namespace veltrox

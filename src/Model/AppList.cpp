/*
 * Reads a page's topic header as texts and its apps as a list of AppInfo.
 */
#include "Model/AppList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void AppList::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "total", total);
    ModelFill::text(dict, "imgUrl", imgUrl);
    ModelFill::text(dict, "summary", summary);
    ModelFill::list(dict, "list", appList);
}

} // namespace veltrox

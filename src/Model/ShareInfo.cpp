/*
 * Reads the four share texts, each from the key that has the same name as its field.
 */
#include "Model/ShareInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void ShareInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "shareUrl", shareUrl);
    ModelFill::text(dict, "sharePic", sharePic);
    ModelFill::text(dict, "shareTitle", shareTitle);
    ModelFill::text(dict, "shareContent", shareContent);
}

} // namespace veltrox

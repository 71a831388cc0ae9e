#include "Model/FavorInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void FavorInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "mainType", mainType);
    ModelFill::text(dict, "subType", subType);
    ModelFill::text(dict, "id", fId);
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "url", url);
    ModelFill::text(dict, "shareUrl", shareUrl);
    ModelFill::text(dict, "sharePic", sharePic);
    ModelFill::text(dict, "shareTitle", shareTitle);
    ModelFill::text(dict, "shareContent", shareContent);
}

} // namespace veltrox

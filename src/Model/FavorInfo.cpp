/*
 * Makes favourite records in two ways: advertPage() builds a fresh one from an advert's data, and
 * fill() updates an existing one from a reply.
 */
#include "Model/FavorInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

FavorInfo FavorInfo::advertPage(const std::string& advId, const std::string& jumpUrl,
                                const std::string& title, const std::string& image) {
    // `title`, `url` and `shareContent` stay empty here; the advert's title goes into `shareTitle`
    // only.
    FavorInfo info;
    info.mainType = "0";
    info.subType = "0";
    info.fId = advId;
    info.shareUrl = jumpUrl;
    info.shareTitle = title;
    info.sharePic = image;
    return info;
}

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

/*
 * Reads back, as text, what a screen was given before being shown, so tests can compare it by key.
 * handedOver() finds the screen's type by casting, and favorField() resolves the keys that reach
 * into a favourite.
 */
#include "tests/apphelp/HandedOver.h"

#include "News/PictureListController.h"
#include "News/SpecialController.h"

namespace veltrox::test {

namespace {

// The table points into favor, so only the matching value is copied; an unknown field gives empty
// text.
std::string favorField(const FavorInfo& favor, const std::string& field) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"fId", &favor.fId},           {"mainType", &favor.mainType},         {"subType", &favor.subType},
        {"shareUrl", &favor.shareUrl}, {"shareTitle", &favor.shareTitle},     {"sharePic", &favor.sharePic},
        {"url", &favor.url},           {"shareContent", &favor.shareContent}, {"title", &favor.title},
    };
    for (const auto& [name, value] : fields)
        if (field == name) return *value;
    return {};
}

} // namespace

std::string handedOver(const std::shared_ptr<platform::ViewController>& screen, const std::string& key) {
    // A topic screen answers newsId alone; a null or other screen falls through to the empty
    // result.
    if (auto topic = std::dynamic_pointer_cast<SpecialController>(screen))
        return key == "newsId" ? topic->newsId : "";
    auto gallery = std::dynamic_pointer_cast<PictureListController>(screen);
    if (!gallery) return {};
    if (key == "pId") return gallery->pId;
    if (key == "webImgIndex") return std::to_string(gallery->webImgIndex);
    if (key == "webImgList") return gallery->webImgList.dump();
    const std::string prefix = "favorInfo.";
    // rfind from position 0 matches only at the start: "favorInfo.title" loses its 10-character
    // prefix and looks up "title".
    if (key.rfind(prefix, 0) == 0 && gallery->favorInfo)
        return favorField(*gallery->favorInfo, key.substr(prefix.size()));
    return {};
}

} // namespace veltrox::test

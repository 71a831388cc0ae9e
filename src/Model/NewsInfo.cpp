/*
 * Fills a news item in two layers: the fields common to all sources, then the share data that
 * channel and topic items add.
 */
#include "Model/NewsInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void NewsInfo::fill(const nlohmann::json& dict) {
    fillSearchItem(dict);
    ModelFill::list(dict, "shareInfo", shareList);
}

// Leaves `shareList` alone, so a reused model keeps its old one. Absent text keys keep their
// fields too, but the three lists are emptied.
void NewsInfo::fillSearchItem(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", newsId);
    ModelFill::text(dict, "type", type);
    ModelFill::text(dict, "template", newsTemplate);
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "content", content);
    ModelFill::text(dict, "author", author);
    ModelFill::textList(dict, "url", urlList);
    ModelFill::textList(dict, "img", imgList);
    ModelFill::text(dict, "plan", plan);
    ModelFill::text(dict, "label", label);
    ModelFill::textList(dict, "advId", advId);
}

} // namespace veltrox

/*
 * Maps a carousel item's reply keys to fields, some under another name. The field's type picks the
 * helper: a text, a list of texts or a list of records.
 */
#include "Model/TopInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void TopInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "id", topId);
    ModelFill::text(dict, "type", type);
    ModelFill::text(dict, "template", topTemplate);
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "content", content);
    ModelFill::text(dict, "author", author);
    ModelFill::textList(dict, "url", urlList);
    ModelFill::textList(dict, "img", imgList);
    ModelFill::list(dict, "shareInfo", shareList);
    ModelFill::text(dict, "label", label);
    ModelFill::textList(dict, "advId", advId);
}

} // namespace veltrox

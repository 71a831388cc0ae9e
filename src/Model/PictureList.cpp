/*
 * Reads a gallery reply: two nested model lists, replaced on every fill, and four share texts,
 * which stay unchanged when their keys are absent.
 */
#include "Model/PictureList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void PictureList::fill(const nlohmann::json& dict) {
    ModelFill::list(dict, "imgList", imgList);
    ModelFill::list(dict, "recommend", recommend);
    ModelFill::text(dict, "shareUrl", shareUrl);
    ModelFill::text(dict, "sharePic", sharePic);
    ModelFill::text(dict, "shareTitle", shareTitle);
    ModelFill::text(dict, "shareContent", shareContent);
}

} // namespace veltrox

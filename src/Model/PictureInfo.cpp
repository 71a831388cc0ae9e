/*
 * Reads a gallery picture's three texts; a JSON null empties its field.
 */
#include "Model/PictureInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void PictureInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "title", title);
    ModelFill::text(dict, "content", content);
    ModelFill::text(dict, "img", img);
}

} // namespace veltrox

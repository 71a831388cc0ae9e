/*
 * Loads a channel's count, carousel and items from a reply body.
 */
#include "Model/TitleList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void TitleList::fill(const nlohmann::json& body) {
    ModelFill::text(body, "newsListCount", newsListCount);
    ModelFill::list(body, "topList", topList);
    ModelFill::list(body, "newsList", newsList);
    // Set unconditionally, so a body that lacks these keys counts too.
    filled = true;
}

} // namespace veltrox

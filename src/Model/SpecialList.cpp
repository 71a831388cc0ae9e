/*
 * Reads a topic's body, its texts one by one and its news items through the list helper.
 */
#include "Model/SpecialList.h"

#include "Model/ModelFill.h"

namespace veltrox {

void SpecialList::fill(const nlohmann::json& body) {
    ModelFill::text(body, "newsListCount", newsListCount);
    ModelFill::text(body, "imgUrl", imgUrl);
    ModelFill::list(body, "newsList", newsList);
    ModelFill::text(body, "summary", summary);
}

} // namespace veltrox

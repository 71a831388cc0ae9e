/*
 * Reads one feedback item and then tidies its photo list.
 */
#include "Model/FeedbackInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void FeedbackInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "commitDate", commitDate);
    ModelFill::text(dict, "content", content);
    ModelFill::text(dict, "reply", reply);
    ModelFill::text(dict, "replyDate", replyDate);
    ModelFill::textList(dict, "img", imgList);
    // Must follow the list read; "a", "", "b" becomes "a", "b" in the same order.
    std::erase(imgList, std::string());
}

} // namespace veltrox

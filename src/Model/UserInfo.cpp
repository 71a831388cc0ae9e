/*
 * Reads the profile's texts and then adjusts `sex`.
 */
#include "Model/UserInfo.h"

#include "Model/ModelFill.h"

namespace veltrox {

void UserInfo::fill(const nlohmann::json& dict) {
    ModelFill::text(dict, "address", address);
    ModelFill::text(dict, "areaCode", areaCode);
    ModelFill::text(dict, "birthday", birthday);
    ModelFill::text(dict, "career", career);
    ModelFill::text(dict, "headUrl", headUrl);
    ModelFill::text(dict, "nickname", nickname);
    ModelFill::text(dict, "sex", sex);
    ModelFill::text(dict, "step", step);
    // Has to follow the reads above, which would put the "1" back; "1" ends as "", other texts
    // stay.
    if (sex == "1") sex.clear();
}

} // namespace veltrox

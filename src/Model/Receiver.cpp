/*
 * Copies one receiver record out of a reply as text, `is_default` included, so a JSON true is
 * stored as "1" and false as "0".
 */
#include "Model/Receiver.h"

#include "Model/ModelFill.h"

namespace veltrox {

void Receiver::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, receiver_id);
    VELTROX_FILL_BY_NAME(dict, ship_name);
    VELTROX_FILL_BY_NAME(dict, user_account);
    VELTROX_FILL_BY_NAME(dict, area_store);
    VELTROX_FILL_BY_NAME(dict, address);
    VELTROX_FILL_BY_NAME(dict, zip_code);
    VELTROX_FILL_BY_NAME(dict, mobile);
    VELTROX_FILL_BY_NAME(dict, is_default);
}

} // namespace veltrox

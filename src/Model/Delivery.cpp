/*
 * Fills a carrier by member name, so renaming a field also changes the reply key.
 */
#include "Model/Delivery.h"

#include "Model/ModelFill.h"

namespace veltrox {

void Delivery::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, pk_id);
    VELTROX_FILL_BY_NAME(dict, delivery_corp_name);
    VELTROX_FILL_BY_NAME(dict, url);
    VELTROX_FILL_BY_NAME(dict, delivery_corp_logo);
}

} // namespace veltrox

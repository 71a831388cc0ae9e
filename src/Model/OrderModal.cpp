/*
 * Fills an order row through the shared ShopFields::fillOrder(), then the two `delevery_` fields,
 * whose spelling is also the reply key.
 */
#include "Model/OrderModal.h"

#include "Model/ModelFill.h"
#include "Model/ShopFields.h"

namespace veltrox {

void OrderModal::fill(const nlohmann::json& dict) {
    ShopFields::fillOrder(dict, *this);
    VELTROX_FILL_BY_NAME(dict, delevery_type_number);
    VELTROX_FILL_BY_NAME(dict, delevery_type_name);
}

} // namespace veltrox

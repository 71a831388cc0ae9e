/*
 * Fills an order detail, reading its own keys here and leaving the remaining fields to
 * ShopFields::fillOrder(), which OrderModal uses too. The ShopField overloads of byName() keep
 * nulls visible.
 */
#include "Model/OrderDetail.h"

#include "Model/ModelFill.h"
#include "Model/ShopFields.h"

namespace veltrox {

void OrderDetail::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, ticket_code);
    VELTROX_FILL_BY_NAME(dict, last_receipt_time);
    VELTROX_FILL_BY_NAME(dict, pick_up_code);
    VELTROX_FILL_BY_NAME(dict, current_time);
    ShopFields::fillOrder(dict, *this);
    VELTROX_FILL_BY_NAME(dict, delivery_type_number);
    VELTROX_FILL_BY_NAME(dict, delivery_type_name);
}

} // namespace veltrox

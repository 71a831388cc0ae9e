#include "Model/OrderModal.h"

#include "Model/ModelFill.h"

namespace veltrox {

void OrderModal::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    VELTROX_FILL_BY_NAME(dict, promotion_number);
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, specification);
    VELTROX_FILL_BY_NAME(dict, quantity);
    VELTROX_FILL_BY_NAME(dict, order_status);
    VELTROX_FILL_BY_NAME(dict, order_sn);
    VELTROX_FILL_BY_NAME(dict, order_online_state);
    VELTROX_FILL_BY_NAME(dict, orderTime);
    VELTROX_FILL_BY_NAME(dict, delevery_type_number);
    VELTROX_FILL_BY_NAME(dict, delevery_type_name);
    VELTROX_FILL_BY_NAME(dict, total_account);
    VELTROX_FILL_BY_NAME(dict, total_product_price);
    VELTROX_FILL_BY_NAME(dict, ship_name);
    VELTROX_FILL_BY_NAME(dict, mobile);
    VELTROX_FILL_BY_NAME(dict, address);
    VELTROX_FILL_BY_NAME(dict, remarks);
    VELTROX_FILL_BY_NAME(dict, delivery_corp_name);
    VELTROX_FILL_BY_NAME(dict, delivery_sn);
    VELTROX_FILL_BY_NAME(dict, delivery_corp_logo);
    VELTROX_FILL_BY_NAME(dict, promotion_type_id);
    VELTROX_FILL_BY_NAME(dict, status_num);
}

} // namespace veltrox

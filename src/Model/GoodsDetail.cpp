#include "Model/GoodsDetail.h"

#include "Model/ModelFill.h"

namespace veltrox {

void GoodsDetail::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, goods_img_url_list);
    VELTROX_FILL_BY_NAME(dict, service_label_list);
    VELTROX_FILL_BY_NAME(dict, specificationMap);
    VELTROX_FILL_BY_NAME(dict, count);
    VELTROX_FILL_BY_NAME(dict, meta_description);
    VELTROX_FILL_BY_NAME(dict, defaultReceiver);
    VELTROX_FILL_BY_NAME(dict, start_time);
    VELTROX_FILL_BY_NAME(dict, end_time);
    VELTROX_FILL_BY_NAME(dict, open_luck_time);
    VELTROX_FILL_BY_NAME(dict, status);
    VELTROX_FILL_BY_NAME(dict, time);
    VELTROX_FILL_BY_NAME(dict, deliveryTypeList);
    VELTROX_FILL_BY_NAME(dict, luck_draw_state);
    VELTROX_FILL_BY_NAME(dict, show_people_type_key);
    VELTROX_FILL_BY_NAME(dict, show_people_type_value);
    VELTROX_FILL_BY_NAME(dict, actual_sales_volume);
    VELTROX_FILL_BY_NAME(dict, virtual_sales_volum);
    VELTROX_FILL_BY_NAME(dict, busbase_id);
    VELTROX_FILL_BY_NAME(dict, goods_detail_html_path);
    VELTROX_FILL_BY_NAME(dict, allSpecificationMap);
    VELTROX_FILL_BY_NAME(dict, goods_id);
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, price);
    VELTROX_FILL_BY_NAME(dict, market_price);
    VELTROX_FILL_BY_NAME(dict, store);
    VELTROX_FILL_BY_NAME(dict, commodity_type_number);
    VELTROX_FILL_BY_NAME(dict, is_sales_promotion);
    VELTROX_FILL_BY_NAME(dict, seckell_discount);
    VELTROX_FILL_BY_NAME(dict, sales);
    VELTROX_FILL_BY_NAME(dict, promotion_number);
    VELTROX_FILL_BY_NAME(dict, is_show_discount);
    VELTROX_FILL_BY_NAME(dict, is_purchase);
    VELTROX_FILL_BY_NAME(dict, limit_count);
    VELTROX_FILL_BY_NAME(dict, intervalPrice);
    VELTROX_FILL_BY_NAME(dict, unit);
    VELTROX_FILL_BY_NAME(dict, limit_time);
}

} // namespace veltrox

/*
 * Fills a goods record from one reply dictionary in two ways: fields named here one by one, and a
 * call to the ShopFields helper that GoodsOnSale uses too.
 */
#include "Model/GoodsDetail.h"

#include "Model/ModelFill.h"
#include "Model/ShopFields.h"

namespace veltrox {

void GoodsDetail::fill(const nlohmann::json& dict) {
    VELTROX_FILL_BY_NAME(dict, goods_img_url_list);
    VELTROX_FILL_BY_NAME(dict, service_label_list);
    VELTROX_FILL_BY_NAME(dict, specificationMap);
    VELTROX_FILL_BY_NAME(dict, count);
    VELTROX_FILL_BY_NAME(dict, meta_description);
    VELTROX_FILL_BY_NAME(dict, defaultReceiver);
    // Passes the whole record; members such as `goods_id` and `price` have no line of their own in
    // this method.
    ShopFields::fillGoods(dict, *this);
    VELTROX_FILL_BY_NAME(dict, open_luck_time);
    VELTROX_FILL_BY_NAME(dict, deliveryTypeList);
    VELTROX_FILL_BY_NAME(dict, luck_draw_state);
    VELTROX_FILL_BY_NAME(dict, show_people_type_key);
    VELTROX_FILL_BY_NAME(dict, show_people_type_value);
    VELTROX_FILL_BY_NAME(dict, actual_sales_volume);
    // The member name doubles as the reply key, so its exact spelling matters.
    VELTROX_FILL_BY_NAME(dict, virtual_sales_volum);
    VELTROX_FILL_BY_NAME(dict, busbase_id);
    VELTROX_FILL_BY_NAME(dict, goods_detail_html_path);
    VELTROX_FILL_BY_NAME(dict, allSpecificationMap);
}

} // namespace veltrox

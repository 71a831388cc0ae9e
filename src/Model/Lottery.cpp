/*
 * Fills a lottery row by member name, listing every field itself instead of calling the goods
 * helper that GoodsOnSale uses.
 */
#include "Model/Lottery.h"

#include "Model/ModelFill.h"

namespace veltrox {

void Lottery::fill(const nlohmann::json& dict) {
    // The lines read different keys into different members, so their order is free. A member added
    // to the struct stays empty until it gets a line here.
    VELTROX_FILL_BY_NAME(dict, goods_name);
    VELTROX_FILL_BY_NAME(dict, limit_count);
    VELTROX_FILL_BY_NAME(dict, intervalPrice);
    VELTROX_FILL_BY_NAME(dict, unit);
    VELTROX_FILL_BY_NAME(dict, join_people);
    VELTROX_FILL_BY_NAME(dict, seckell_discount);
    VELTROX_FILL_BY_NAME(dict, limit_time);
    VELTROX_FILL_BY_NAME(dict, ptId);
    VELTROX_FILL_BY_NAME(dict, price);
    VELTROX_FILL_BY_NAME(dict, market_price);
    VELTROX_FILL_BY_NAME(dict, promotion_number);
    VELTROX_FILL_BY_NAME(dict, goods_img_url);
    VELTROX_FILL_BY_NAME(dict, commodity_type_number);
    VELTROX_FILL_BY_NAME(dict, goods_id);
    VELTROX_FILL_BY_NAME(dict, is_purchase);
    VELTROX_FILL_BY_NAME(dict, sales);
    VELTROX_FILL_BY_NAME(dict, is_sales_promotion);
    VELTROX_FILL_BY_NAME(dict, store);
    VELTROX_FILL_BY_NAME(dict, is_show_discount);
}

} // namespace veltrox

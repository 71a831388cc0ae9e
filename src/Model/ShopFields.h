// The field lists several shop records share, filled by name (the shop rule of ModelFill: a JSON
// null or an absent key leaves a plain text field as it is, a ShopField keeps the null as its marker).
// Each record names its own fields and keeps its own type for them; these lists only save writing
// the same keys twice:
//   - goods: the goods fields of a flash-sale row (`GoodsOnSale`) and of a goods page (`GoodsDetail`);
//   - order: the order fields of an order row (`OrderModal`, and so `RefundDetail`) and of an order
//     page (`OrderDetail`), except the delivery type, whose keys the two replies spell differently.
//
//     void GoodsOnSale::fill(const nlohmann::json& dict) {
//         ShopFields::fillGoods(dict, *this);
//         VELTROX_FILL_BY_NAME(dict, ptId);
//     }
#pragma once

#include "Model/ModelFill.h"

#include <nlohmann/json.hpp>

// Fills the member `field` of `record` from the key of the same name in `dict`.
#define VELTROX_FILL_MEMBER_BY_NAME(dict, record, field)                                                     \
    ::veltrox::ModelFill::byName((dict), #field, (record).field)

namespace veltrox {

class ShopFields {
public:
    // The goods fields: times, state, identity, prices, stock and purchase limits.
    template <typename Goods> static void fillGoods(const nlohmann::json& dict, Goods& goods) {
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, start_time);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, end_time);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, status);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, time);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, goods_id);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, goods_name);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, price);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, market_price);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, store);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, commodity_type_number);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, is_sales_promotion);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, seckell_discount);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, sales);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, promotion_number);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, is_show_discount);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, is_purchase);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, limit_count);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, intervalPrice);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, unit);
        VELTROX_FILL_MEMBER_BY_NAME(dict, goods, limit_time);
    }

    // The order fields but the delivery type: goods, state, sums, receiver and delivery.
    template <typename Order> static void fillOrder(const nlohmann::json& dict, Order& order) {
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, goods_img_url);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, promotion_number);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, goods_name);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, specification);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, quantity);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, order_status);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, order_sn);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, order_online_state);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, orderTime);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, total_account);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, total_product_price);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, ship_name);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, mobile);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, address);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, remarks);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, delivery_corp_name);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, delivery_sn);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, delivery_corp_logo);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, promotion_type_id);
        VELTROX_FILL_MEMBER_BY_NAME(dict, order, status_num);
    }
};

} // namespace veltrox

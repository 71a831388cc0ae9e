// One shop goods as the goods reply delivers it. Every field keeps the reply's three states (see
// ShopField): the goods page tests the null marker, e.g. a null `count` shows as "0". Lists and
// dictionaries (`goods_img_url_list`, `deliveryTypeList`, `service_label_list`, `specificationMap`,
// `allSpecificationMap`, `defaultReceiver`) are held as the server sent them; times are epoch milliseconds.
#pragma once

#include "Model/ShopField.h"

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct GoodsDetail {
    ShopField<nlohmann::json> goods_img_url_list;
    ShopField<nlohmann::json> service_label_list;
    ShopField<nlohmann::json> specificationMap;
    ShopField<std::string> count;
    ShopField<std::string> meta_description;
    ShopField<nlohmann::json> defaultReceiver;
    ShopField<std::string> start_time;
    ShopField<std::string> end_time;
    ShopField<std::string> open_luck_time;
    ShopField<std::string> status;
    ShopField<std::string> time;
    ShopField<nlohmann::json> deliveryTypeList;
    ShopField<std::string> luck_draw_state;
    ShopField<std::string> show_people_type_key;
    ShopField<std::string> show_people_type_value;
    ShopField<std::string> actual_sales_volume;
    ShopField<std::string> virtual_sales_volum;
    ShopField<std::string> busbase_id;
    ShopField<std::string> goods_detail_html_path;
    ShopField<nlohmann::json> allSpecificationMap;
    ShopField<std::string> goods_id;
    ShopField<std::string> goods_name;
    ShopField<std::string> price;
    ShopField<std::string> market_price;
    ShopField<std::string> store;
    ShopField<std::string> commodity_type_number;
    ShopField<std::string> is_sales_promotion;
    ShopField<std::string> seckell_discount;
    ShopField<std::string> sales;
    ShopField<std::string> promotion_number;
    ShopField<std::string> is_show_discount;
    ShopField<std::string> is_purchase;
    ShopField<std::string> limit_count;
    ShopField<std::string> intervalPrice;
    ShopField<std::string> unit;
    ShopField<std::string> limit_time;

    // Fills each field from the key of its own name; a JSON null is kept as the null marker,
    // an absent key leaves the field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const GoodsDetail&) const = default;
};

} // namespace veltrox

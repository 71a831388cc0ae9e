// One flash-sale goods row. Shop times are epoch milliseconds; `time` holds the milliseconds left.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct GoodsOnSale {
    std::string end_description;
    std::string goods_img_url;
    std::string start_time;
    std::string end_time;
    std::string status;
    std::string time;
    std::string ptId;
    std::string goods_id;
    std::string goods_name;
    std::string price;
    std::string market_price;
    std::string store;
    std::string commodity_type_number;
    std::string is_sales_promotion;
    std::string seckell_discount;
    std::string sales;
    std::string promotion_number;
    std::string is_show_discount;
    std::string is_purchase;
    std::string limit_count;
    std::string intervalPrice;
    std::string unit;
    std::string limit_time;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const GoodsOnSale&) const = default;
};

} // namespace veltrox

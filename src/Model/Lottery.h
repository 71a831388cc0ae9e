// One lottery goods row.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct Lottery {
    std::string goods_name;
    std::string limit_count;
    std::string intervalPrice;
    std::string unit;
    std::string join_people;
    std::string seckell_discount;
    std::string limit_time;
    std::string ptId;
    std::string price;
    std::string market_price;
    std::string promotion_number;
    std::string goods_img_url;
    std::string commodity_type_number;
    std::string goods_id;
    std::string is_purchase;
    std::string sales;
    std::string is_sales_promotion;
    std::string store;
    std::string is_show_discount;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const Lottery&) const = default;
};

} // namespace veltrox

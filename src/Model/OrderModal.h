// One order row of the order list.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct OrderModal {
    std::string goods_img_url;
    std::string promotion_number;
    std::string goods_name;
    std::string specification;
    std::string quantity;
    std::string order_status;
    std::string order_sn;
    std::string order_online_state;
    std::string orderTime;
    std::string delevery_type_number;
    std::string delevery_type_name;
    std::string total_account;
    std::string total_product_price;
    std::string ship_name;
    std::string mobile;
    std::string address;
    std::string remarks;
    std::string delivery_corp_name;
    std::string delivery_sn;
    std::string delivery_corp_logo;
    std::string promotion_type_id;
    std::string status_num;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const OrderModal&) const = default;
};

} // namespace veltrox

// One order as the order-detail reply delivers it. Every field keeps the reply's three states (see
// ShopField), which the order-detail screen tests; `ticket_code` is the list as the server sends it.
#pragma once

#include "Model/ShopField.h"

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct OrderDetail {
    ShopField<nlohmann::json> ticket_code;
    ShopField<std::string> last_receipt_time;
    ShopField<std::string> pick_up_code;
    ShopField<std::string> current_time;
    ShopField<std::string> goods_img_url;
    ShopField<std::string> promotion_number;
    ShopField<std::string> goods_name;
    ShopField<std::string> specification;
    ShopField<std::string> quantity;
    ShopField<std::string> order_status;
    ShopField<std::string> order_sn;
    ShopField<std::string> order_online_state;
    ShopField<std::string> orderTime;
    ShopField<std::string> delivery_type_number;
    ShopField<std::string> delivery_type_name;
    ShopField<std::string> total_account;
    ShopField<std::string> total_product_price;
    ShopField<std::string> ship_name;
    ShopField<std::string> mobile;
    ShopField<std::string> address;
    ShopField<std::string> remarks;
    ShopField<std::string> delivery_corp_name;
    ShopField<std::string> delivery_sn;
    ShopField<std::string> delivery_corp_logo;
    ShopField<std::string> promotion_type_id;
    ShopField<std::string> status_num;

    // Fills each field from the key of its own name; a JSON null is kept as the null marker,
    // an absent key leaves the field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const OrderDetail&) const = default;
};

} // namespace veltrox

// One purchase handed from the goods page to the order confirmation: what is bought, at which unit
// price, within which limit, with which delivery options and specification. The confirmation page
// keeps the chosen count in it and builds the order request from it. Nothing of it is stored.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace veltrox {

struct ConfirmOrder {
    std::string goods_img_url;
    std::string promotion_number; // read as an integer: 1 flash sale, 2 rush buy, 3 lottery
    std::string goods_name;
    std::string price; // unit price, decimal text (the goods' intervalPrice)
    std::string market_price;
    int64_t limit_count = 0; // "limit_count" of the purchase check
    nlohmann::json deliveryTypeList =
        nlohmann::json::array(); // options {"delivery_num", "delivery_name", "delivery_price"}
    nlohmann::json defaultReceiver = nlohmann::json::object();
    std::string goods_id;
    std::string ptId;                                        // promotion period id
    nlohmann::json specification = nlohmann::json::object(); // name -> chosen value; empty without one
    std::string receiver_id;                                 // reserved
    std::string phone_num;                                   // reserved
    std::string memo;                                        // reserved
    int64_t count = 0;                                       // the chosen number of items
    std::string delivery_number;                             // reserved
    std::string type;                                        // "2" lottery goods, "1" all others
    std::string commodity_type_number;                       // "1" physical goods, anything else virtual

    bool operator==(const ConfirmOrder&) const = default;
};

} // namespace veltrox

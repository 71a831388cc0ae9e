// One of the user's lottery entries.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct MyLuckDraw {
    std::string pk_id;
    std::string goods_id;
    std::string goods_name;
    std::string goods_img_url;
    std::string luck_draw_number;
    std::string order_sn;
    std::string luck_draw_state;
    std::string join_people;
    std::string promotion_number;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const MyLuckDraw&) const = default;
};

} // namespace veltrox

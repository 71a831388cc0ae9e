// The draw result of a lottery order; `winning_people` is the list as the server sends it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct LuckDrawResult {
    nlohmann::json winning_people;
    std::string goods_id;
    std::string goods_name;
    std::string goods_img_url;
    std::string my_luck_draw_number;
    std::string marketing_end_tim;
    std::string open_luck_time;
    std::string luck_draw_remark;
    std::string participate_people;
    std::string luck_info;
    std::string ptId;
    std::string luck_draw_state;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const LuckDrawResult&) const = default;
};

} // namespace veltrox

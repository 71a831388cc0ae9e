// One voucher of the user.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct Ticket {
    std::string ticket_id;
    std::string goods_img_url;
    std::string promotion_number;
    std::string goods_id;
    std::string goods_name;
    std::string consume_end_time;
    std::string ticket_code;
    std::string ptId;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const Ticket&) const = default;
};

} // namespace veltrox

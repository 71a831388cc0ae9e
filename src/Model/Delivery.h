// One carrier for a return waybill; `pk_id` is sent back as "delivery_corp_id".
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct Delivery {
    std::string pk_id;
    std::string delivery_corp_name;
    std::string url;
    std::string delivery_corp_logo;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const Delivery&) const = default;
};

} // namespace veltrox

// One delivery address of the user.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct Receiver {
    std::string receiver_id;
    std::string ship_name;
    std::string user_account;
    std::string area_store;
    std::string address;
    std::string zip_code;
    std::string mobile;
    std::string is_default;

    // Fills each field from the key of its own name; a JSON null or an absent key leaves the
    // field as it is.
    void fill(const nlohmann::json& dict);
    bool operator==(const Receiver&) const = default;
};

} // namespace veltrox

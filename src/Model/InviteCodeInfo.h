// One invitation code of the user.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct InviteCodeInfo {
    std::string code;
    std::string phoneNo; // who used it
    bool isUsed = false;

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const InviteCodeInfo&) const = default;
};

} // namespace veltrox

// The user's profile. One instance per log-on is held by the application delegate and shared by the
// screens that show and edit it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace veltrox {

struct UserInfo {
    std::string headUrl; // head image address
    std::string nickname;
    std::string birthday;
    std::string sex; // "1" from the server is kept as the empty text
    std::string career;
    std::string address;
    std::string areaCode;
    std::string step; // life stage

    // Fills from the profile reply's body; a `sex` of "1" becomes the empty text.
    void fill(const nlohmann::json& body);
    bool operator==(const UserInfo&) const = default;
};

} // namespace veltrox

// A push message kept in the message table for one user.
#pragma once

#include <string>

namespace veltrox {

struct PushInfo {
    std::string pId; // row key, assigned on insert
    std::string massage;
    std::string isread; // "false" when stored, "true" once opened
    std::string title;
    std::string date; // "yyyy-MM-dd HH:mm:ss"
    std::string userId;

    bool operator==(const PushInfo&) const = default;
};

} // namespace veltrox

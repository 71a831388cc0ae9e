// One feedback item of the user with the service's reply.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace veltrox {

struct FeedbackInfo {
    std::string commitDate;
    std::string content;
    std::string reply; // the empty text while there is no reply
    std::string replyDate;
    std::vector<std::string> imgList; // photo addresses; empty entries left out

    // Fills the fields from one reply dictionary; absent keys leave their fields as they are.
    void fill(const nlohmann::json& dict);
    bool operator==(const FeedbackInfo&) const = default;
};

} // namespace veltrox

// One prize of the prize lottery. A prize-list item fills lotteryId to type; the prize detail fills
// title, prizeClass, prize and rule.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace veltrox {

struct LotteryInfo {
    std::string lotteryId; // item id and the list's paging cursor
    std::string title;
    std::string prizeId;     // sent back as "lotteryId" for the detail
    std::string prizeClass;  // prize grade
    std::string personCount; // number of participants
    std::string type;        // sent back for the detail
    std::string prize;       // the prize's name
    // The rule text; nothing when the reply has no "rule" (a null one is the empty text).
    std::optional<std::string> rule;

    // Fills from one prize-list item: "id" into lotteryId, "title", "prizeId", "prizeClass",
    // "personCount" and "type".
    void fill(const nlohmann::json& dict);
    // Fills from the prize-detail body: "title", "prizeClass", "prize" and "rule".
    void fillDetail(const nlohmann::json& dict);
    bool operator==(const LotteryInfo&) const = default;
};

} // namespace veltrox

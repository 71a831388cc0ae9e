// The creative rotation of the advert rows of news lists. Every advert item (type "9") keeps one
// rotation record (AdvertInfo) in the app-wide table under its news id, made at its first drawing
// with a random start in its plan; every drawing of the row shows the plan's current creative and
// moves the record on. The table is shared by every list that draws advert rows and is emptied
// before each first-page request of a channel.
//
//     if (auto shown = NewsAdRotation::draw(app->advDict, item)) load(item.imgList[shown->creative]);
#pragma once

#include "Model/AdvertInfo.h"
#include "Model/NewsInfo.h"

#include <map>
#include <optional>
#include <string>

namespace veltrox {

class NewsAdRotation {
public:
    using Table = std::map<std::string, AdvertInfo>;

    // What one drawing of an advert row shows: the creative's position in the item's lists and
    // its picture, jump address and advert id (each empty when the item's list lacks it).
    struct Shown {
        size_t creative = 0;
        std::string image;
        std::string jumpUrl;
        std::string advId;
        bool hasJumpUrl = false;
        bool hasAdvId = false;
    };

    NewsAdRotation() = delete;

    // Takes the item's record from `table` (making it on first use), returns the creative of its
    // current plan entry and moves the record to the next entry. Nothing (and no move) when the
    // plan is empty; nothing, but a move, when the entry names no creative (a negative position).
    static std::optional<Shown> draw(Table& table, const NewsInfo& item);
    // The creative position of the record's current plan entry (a position that is not a number
    // reads as 0), or nothing when the record has no current entry.
    static std::optional<size_t> currentPosition(const AdvertInfo& record);
};

} // namespace veltrox

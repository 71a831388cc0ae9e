// One advert slot: a few adverts in parallel lists (position k of `type`, `jumpUrl`, `adUrl`,
// `advId` and `title` describe the same advert) and a rotation plan over them.
//
// `plan` is a comma-separated list of list positions ("0,1,0,2" shows the first advert twice as
// often as the others); `index` is the current place in `planArray`, -1 when the slot has nothing to
// show. Screens read current(), show it, then call indexPlus() so the next showing takes the next
// plan entry. The rotation state is shared by every screen showing the slot.
//
// Guarantees: a slot without plan entries keeps `index` -1 and shows nothing; a plan position that
// is not a number reads as 0; a position beyond the adverts' lists shows nothing (never reads past
// a list's end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class AdvertInfo {
public:
    // What a screen shows for the slot's current plan entry.
    struct Advert {
        std::string type; // "0" picture, "1" video
        std::string adUrl;
        std::string jumpUrl;
        std::string advId;
        std::string title;
    };

    std::string adId; // the server's slot code, e.g. "ad0002"
    std::string plan;
    std::vector<std::string> type;
    std::vector<std::string> jumpUrl;
    std::vector<std::string> adUrl;
    std::vector<std::string> advId;
    std::vector<std::string> title;
    int32_t index = -1;
    std::vector<std::string> planArray;

    // Splits `plan` and starts the rotation at a random entry; -1 for an empty plan.
    void indexRandom();
    // Seeds the calling thread's random starts, so that a run can be repeated (the simulator's
    // still clock); by default they are seeded from the system's random device.
    static void seedRandomStarts(uint32_t seed);
    // The next plan entry, wrapping after the last.
    void indexPlus();
    // The previous plan entry, wrapping before the first.
    void indexSubtract();
    // The advert of the current plan entry, or nothing when the slot shows nothing.
    std::optional<Advert> current() const;
    // The list position the current plan entry names (not checked against the lists), or nothing
    // when `index` is -1 or outside the plan, or the entry is negative.
    std::optional<size_t> currentPosition() const;
    // The integer value of the current plan entry as written (it may be negative), or nothing when
    // `index` is -1 or outside the plan. A screen that finds a value that names no advert shows
    // nothing for it but still moves the rotation on, so one bad entry never stops a slot.
    std::optional<int> currentEntry() const;
};

} // namespace veltrox

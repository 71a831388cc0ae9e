// The apps of the recommended apps' shown category, without a screen: the last reply and the apps
// its pages brought, under the rule that only the latest first-page load counts. A first page (a
// category switch or a pull) makes every earlier load stale; a stale reply changes nothing. A next
// page is asked after the last app while the list holds fewer than the reply's total, and is
// appended only while the list still ends at the app it was asked after. And what the advert row
// shows of a category's advert slot.
//
//     auto load = pages.first();                  // ask for start "0"
//     if (pages.apply(load, reply)) table->reloadData();
//     if (auto next = pages.next()) ask(next->start);
#pragma once

#include "Common/Views/Generation.h"
#include "Model/AdvertInfo.h"
#include "Model/AppList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class AppPages {
public:
    struct Load {
        uint64_t generation; // the first-page load this one belongs to
        std::string start;   // "0" for a first page, else the app it follows
        bool firstPage() const { return start == "0"; }
    };
    // What the advert row shows and what a tap on it opens.
    struct Advert {
        std::string url; // the link a tap opens; none for no advert or a text advert
        std::string advId;
        std::string title;
        std::string img;      // the picture's address
        bool picture = false; // a picture advert: its picture replaces the placeholder
        bool operator==(const Advert&) const = default;
    };

    const std::vector<AppInfo>& apps() const { return m_apps; }
    // The last reply applied (its total, the topic's picture and summary).
    const AppList& lastReply() const { return m_reply; }

    // A first page: every earlier load is stale from now on.
    Load first();
    // The next page after the last app; none at the total or without a last app's id.
    std::optional<Load> next() const;
    bool isStale(const Load& load) const { return !m_generation.isCurrent(load.generation); }
    // Applies the reply to `load`; false, changing nothing, when the load is stale.
    bool apply(const Load& load, const AppList& reply);

    // The advert at the slot's current position (nothing without a slot or a position).
    static Advert advertOf(const AdvertInfo* slot);

private:
    Generation m_generation;
    AppList m_reply;
    std::vector<AppInfo> m_apps;
};

} // namespace veltrox

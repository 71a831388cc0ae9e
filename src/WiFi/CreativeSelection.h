// Takes the current creative of an advert slot for the Wi-Fi tab's banners, the extension pop-up's
// picture and the two full-screen pre-rolls (the browser's web-started log-on uses it too).
//
// One rule for every slot:
// - no slot at all: the screen's fallback (Kind::Fallback); nothing is counted;
// - `index` -1: nothing to show (Kind::Nothing); nothing counted, the rotation stays;
// - otherwise p, the position the current plan entry names: when p is within `type` (a negative
//   entry never is), the page,
//   advert id and title of creative p are copied into the slot fields (each only when p is within
//   that list); creative p is a picture (type "0") or a video (type "1") when p is within `adUrl`,
//   whose entry is copied into `img`; anything else shows nothing. Then, shown or not, "advView"
//   is counted with the fields' advert id and the rotation moves on (AdvertInfo::indexPlus).
//
//     auto creative = CreativeSelection::take(app->advertList->ad0002, m_top);
//     if (creative.kind == CreativeSelection::Kind::Image) showBanner(creative.address);
#pragma once

#include "WiFi/AdvertSlotFields.h"

#include <memory>
#include <string>

namespace veltrox {

class AdvertInfo;

class CreativeSelection {
public:
    enum class Kind { Fallback, Nothing, Image, Video };
    struct Creative {
        Kind kind = Kind::Nothing;
        std::string address;      // the picture or video, for Image and Video
        bool counted = false;     // "advView" was counted and the rotation moved
        bool copiedTitle = false; // the creative's title was copied into the fields
    };

    CreativeSelection() = delete;

    // Main thread (the slot's rotation is shared by every screen).
    static Creative take(const std::shared_ptr<AdvertInfo>& slot, AdvertSlotFields& fields);
};

} // namespace veltrox

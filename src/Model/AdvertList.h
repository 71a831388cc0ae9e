// The advert slots the server sent, one field per slot the screens know; a field is empty when the
// server sent no slot for it. The slots are shared: a screen advancing a slot's rotation advances
// it for every screen that shows it.
#pragma once

#include "Model/AdvertInfo.h"

#include <memory>
#include <string>

namespace veltrox {

class AdvertList {
public:
    std::shared_ptr<AdvertInfo> ad0002; // Wi-Fi tab, top banner
    std::shared_ptr<AdvertInfo> ad0003; // Wi-Fi tab, bottom banner
    std::shared_ptr<AdvertInfo> ad0004; // Wi-Fi tab, picture of the extend-time reminder
    std::shared_ptr<AdvertInfo> ad0005; // Wi-Fi tab, advert before extending the free time
    std::shared_ptr<AdvertInfo> ad0006; // server slot "ad0010": recommended apps, first segment
    std::shared_ptr<AdvertInfo> ad0007; // server slot "ad0011": recommended apps, second segment
    std::shared_ptr<AdvertInfo> ad0008; // server slot "ad0012": recommended apps, third segment
    std::shared_ptr<AdvertInfo> ad0009; // advert before the free time starts
    std::shared_ptr<AdvertInfo> ad0019; // news tab, search bar

    // Puts `slot` into the field of its server slot code (`slot->adId`), replacing an earlier one.
    // Answers false, and drops the slot, for a code no field takes.
    bool setSlot(std::shared_ptr<AdvertInfo> slot);
    // The field a server slot code fills, or nullptr.
    std::shared_ptr<AdvertInfo>* fieldForCode(const std::string& code);
};

} // namespace veltrox

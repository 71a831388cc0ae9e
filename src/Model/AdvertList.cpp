/*
 * Routes an advert slot to the member chosen by its server code, using one table of codes and
 * member pointers.
 */
#include "Model/AdvertList.h"

#include <utility>

namespace veltrox {

std::shared_ptr<AdvertInfo>* AdvertList::fieldForCode(const std::string& code) {
    // Code and member name can differ: "ad0010" lands in ad0006, while "ad0009" lands in ad0009.
    const std::pair<const char*, std::shared_ptr<AdvertInfo> AdvertList::*> fields[] = {
        {"ad0002", &AdvertList::ad0002}, {"ad0003", &AdvertList::ad0003}, {"ad0004", &AdvertList::ad0004},
        {"ad0005", &AdvertList::ad0005}, {"ad0010", &AdvertList::ad0006}, {"ad0011", &AdvertList::ad0007},
        {"ad0012", &AdvertList::ad0008}, {"ad0009", &AdvertList::ad0009}, {"ad0019", &AdvertList::ad0019},
    };
    for (const auto& [slotCode, field] : fields)
        if (code == slotCode) return &(this->*field);
    return nullptr;
}

bool AdvertList::setSlot(std::shared_ptr<AdvertInfo> slot) {
    if (!slot) return false;
    // The lookup reads slot->adId, so it has to come before the slot is moved away.
    auto* field = fieldForCode(slot->adId);
    if (!field) return false;
    *field = std::move(slot);
    return true;
}

} // namespace veltrox

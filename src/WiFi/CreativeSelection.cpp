#include "WiFi/CreativeSelection.h"

#include "Common/Util/SQLiteUtil.h"
#include "Model/AdvertInfo.h"

namespace veltrox {

namespace {

void copyIfWithin(const std::vector<std::string>& list, size_t p, std::string& field) {
    if (p < list.size()) field = list[p];
}

} // namespace

CreativeSelection::Creative CreativeSelection::take(const std::shared_ptr<AdvertInfo>& slot,
                                                    AdvertSlotFields& fields) {
    if (!slot) return {Kind::Fallback, {}, false};
    auto position = slot->currentPosition();
    if (!position) return {Kind::Nothing, {}, false};

    Creative creative{Kind::Nothing, {}, true};
    const size_t p = *position;
    if (p < slot->type.size()) {
        copyIfWithin(slot->jumpUrl, p, fields.url);
        copyIfWithin(slot->advId, p, fields.advId);
        copyIfWithin(slot->title, p, fields.title);
        const std::string& type = slot->type[p];
        if ((type == "0" || type == "1") && p < slot->adUrl.size()) {
            fields.img = slot->adUrl[p];
            creative.kind = type == "0" ? Kind::Image : Kind::Video;
            creative.address = fields.img;
        }
    }
    SQLiteUtil::countStatistic("advView", fields.advId);
    slot->indexPlus();
    return creative;
}

} // namespace veltrox

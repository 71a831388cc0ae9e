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
    if (slot->index == -1) return {Kind::Nothing, {}, false};

    Creative creative{Kind::Nothing, {}, true};
    // An entry that names no creative (negative, or beyond the lists) shows nothing, but is counted
    // and passed like any other: the slot goes on with its next entry.
    const auto entry = slot->currentEntry();
    if (entry && *entry >= 0 && size_t(*entry) < slot->type.size()) {
        const size_t p = size_t(*entry);
        copyIfWithin(slot->jumpUrl, p, fields.url);
        copyIfWithin(slot->advId, p, fields.advId);
        creative.copiedTitle = p < slot->title.size();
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

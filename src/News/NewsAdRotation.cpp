#include "News/NewsAdRotation.h"

#include "platform/foundation/Text.h"

namespace veltrox {

std::optional<size_t> NewsAdRotation::currentPosition(const AdvertInfo& record) {
    if (record.index < 0 || size_t(record.index) >= record.planArray.size()) return std::nullopt;
    int position = platform::Text::intValue(record.planArray[size_t(record.index)]);
    if (position < 0) return std::nullopt;
    return size_t(position);
}

std::optional<NewsAdRotation::Shown> NewsAdRotation::draw(Table& table, const NewsInfo& item) {
    auto found = table.find(item.newsId);
    if (found == table.end()) {
        AdvertInfo record;
        record.adId = item.newsId;
        record.plan = item.plan;
        record.jumpUrl = item.urlList;
        record.adUrl = item.imgList;
        record.advId = item.advId;
        record.indexRandom();
        found = table.emplace(item.newsId, std::move(record)).first;
    }
    AdvertInfo& record = found->second;
    if (record.index == -1) return std::nullopt;
    auto position = currentPosition(record);
    if (!position) {
        // A plan entry that names no creative draws the row empty; the next drawing takes the next
        // entry.
        record.indexPlus();
        return std::nullopt;
    }
    size_t i = *position;
    Shown shown;
    shown.creative = i;
    if (i < record.adUrl.size()) shown.image = record.adUrl[i];
    // The advert ids come from the item as drawn now; addresses from the record.
    shown.hasJumpUrl = i < record.jumpUrl.size();
    if (shown.hasJumpUrl) shown.jumpUrl = record.jumpUrl[i];
    shown.hasAdvId = i < item.advId.size();
    if (shown.hasAdvId) shown.advId = item.advId[i];
    record.indexPlus();
    return shown;
}

} // namespace veltrox

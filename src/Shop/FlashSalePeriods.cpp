/*
 * Keeps the sale periods as a plain list and works out what the screen shows from them. Pages are
 * grouped into m_periods, tick runs their times down, and nextCursor reads the end of the list to
 * continue it. The header and row functions are static and only read the period they are given.
 */
#include "Shop/FlashSalePeriods.h"

#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Shop/ShopText.h"

#include <utility>

namespace veltrox {

void FlashSalePeriods::applyPage(bool firstPage, const std::vector<GoodsOnSale>& rows) {
    std::vector<Promotion> previous;
    // Empties the list but keeps the old periods until the new ones are grouped, since the reload
    // marks are carried over from them. A first page without rows leaves no periods.
    if (firstPage) previous = std::exchange(m_periods, {});
    if (!rows.empty()) Promotion::group(m_periods, rows);
    if (firstPage) Promotion::carryReloadMarks(m_periods, previous);
}

std::optional<FlashSalePeriods::Cursor> FlashSalePeriods::nextCursor() const {
    if (m_periods.empty()) return std::nullopt;
    const Promotion& last = m_periods.back();
    // An empty goods id must not become a cursor: the screen takes an empty start for the first
    // page.
    if (last.ptId.empty() || last.goods.empty() || last.goods.back().goods_id.empty()) return std::nullopt;
    return Cursor{last.goods.back().goods_id, last.ptId};
}

bool FlashSalePeriods::tick(int64_t seconds) {
    bool reload = false;
    for (Promotion& period : m_periods) {
        // Time is in milliseconds. A period with 1500 left and a tick of 2 seconds lands at -500,
        // is set to 0 and asks for a reload. One with 1000 left reaches exactly 0 after 1 second
        // and asks at the next tick.
        period.time -= 1000 * seconds;
        if (period.time >= 0) continue;
        period.time = 0;
        if (!period.reloadAsked) {
            period.reloadAsked = true;
            reload = true;
        }
    }
    return reload;
}

FlashSalePeriods::Header FlashSalePeriods::header(const Promotion& period, platform::TimeInterval now) {
    std::string date = ShopText::periodDate(period.start_time, now);
    if (period.isRunning())
        return {ShopText::countdown(period.time), "距离本场结束", date + " 正在疯抢...",
                platform::Color::rgb(240, 131, 0)};
    return {ShopText::countdown(period.time), "距离本场开始", date + " 即将开始...",
            platform::Color::rgb(70, 70, 70)};
}

FlashSalePeriods::Row FlashSalePeriods::row(const Promotion& period, size_t index) {
    const GoodsOnSale& goods = period.goods.at(index);
    Row row;
    PromotionKind kind = promotionKind(goods.promotion_number);
    // Only a flash sale shows the clock: a reused row of any other kind hides the one it showed.
    row.clock = kind == PromotionKind::FlashSale;
    if (kind == PromotionKind::RushBuy) row.endMessage = goods.end_description;
    // The limit text joins quantity and unit, so "5" and "件" give "5件".
    if (ModelFill::integerOf(goods.is_purchase) == 1) row.limit = goods.store + goods.unit;
    // The last row's line spans from the edge: with 3 goods, row 2 gets 0 and rows 0 and 1 get 15.
    row.lineLeading = index + 1 == period.goods.size() ? 0 : 15;
    return row;
}

} // namespace veltrox

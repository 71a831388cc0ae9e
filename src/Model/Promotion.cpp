/*
 * Gathers flash-sale goods rows into periods and carries reload marks from an old period list to a
 * new one. group() takes a period's times and status from its first row; later rows add goods
 * only. carryReloadMarks() matches periods by derived identity, so it needs the old list still
 * intact.
 */
#include "Model/Promotion.h"

#include "Model/ModelFill.h"

#include <algorithm>

namespace veltrox {

Promotion Promotion::fromFirstGoods(const GoodsOnSale& goods) {
    Promotion period;
    period.ptId = goods.ptId;
    period.start_time = ModelFill::integerOf(goods.start_time);
    period.end_time = ModelFill::integerOf(goods.end_time);
    period.time = ModelFill::integerOf(goods.time);
    period.status = int32_t(ModelFill::integerOf(goods.status));
    period.goods.push_back(goods);
    return period;
}

void Promotion::group(std::vector<Promotion>& periods, const std::vector<GoodsOnSale>& rows) {
    for (const GoodsOnSale& row : rows) {
        // The search also sees periods started by earlier rows of this call. A row without ptId
        // gets end() directly, so two such rows never merge.
        auto held = row.ptId.empty() ? periods.end()
                                     : std::find_if(periods.begin(), periods.end(),
                                                    [&](const Promotion& p) { return p.ptId == row.ptId; });
        if (held != periods.end())
            held->goods.push_back(row);
        else
            periods.push_back(fromFirstGoods(row));
    }
}

namespace {

// What tells a period apart from one reload to the next.
std::vector<std::string> identities(const std::vector<Promotion>& periods) {
    // Holds one id per period at the same index, which carryReloadMarks() relies on. The prefixes
    // keep ptId "7" apart from goods "7".
    std::vector<std::string> ids;
    size_t anonymous = 0;
    for (const Promotion& period : periods) {
        if (!period.ptId.empty())
            ids.push_back("ptId:" + period.ptId);
        else if (!period.goods.empty() && !period.goods.front().goods_id.empty())
            ids.push_back("goods:" + period.goods.front().goods_id);
        else
            ids.push_back("at:" + std::to_string(anonymous++));
    }
    return ids;
}

} // namespace

void Promotion::carryReloadMarks(std::vector<Promotion>& fresh, const std::vector<Promotion>& previous) {
    auto freshIds = identities(fresh), previousIds = identities(previous);
    for (size_t i = 0; i < fresh.size(); ++i) {
        // A period with time left keeps its own mark, so an earlier request does not stop it from
        // asking when it reaches zero.
        if (fresh[i].time > 0) continue;
        for (size_t j = 0; j < previous.size(); ++j)
            if (previous[j].reloadAsked && previousIds[j] == freshIds[i]) fresh[i].reloadAsked = true;
    }
}

} // namespace veltrox

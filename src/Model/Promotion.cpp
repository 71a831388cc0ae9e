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
        auto held = row.ptId.empty() ? periods.end()
                                     : std::find_if(periods.begin(), periods.end(),
                                                    [&](const Promotion& p) { return p.ptId == row.ptId; });
        if (held != periods.end())
            held->goods.push_back(row);
        else
            periods.push_back(fromFirstGoods(row));
    }
}

void Promotion::carryReloadMarks(std::vector<Promotion>& fresh, const std::vector<Promotion>& previous) {
    for (Promotion& period : fresh) {
        if (period.time > 0 || period.ptId.empty()) continue;
        period.reloadAsked = std::any_of(previous.begin(), previous.end(), [&](const Promotion& old) {
            return old.reloadAsked && old.ptId == period.ptId;
        });
    }
}

} // namespace veltrox

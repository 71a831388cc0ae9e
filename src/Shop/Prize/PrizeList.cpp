/*
 * Keeps the list's total and lets only a reply asked with an empty `after` set it, so nextCursor()
 * measures later pages against the first page's count.
 */
#include "Shop/Prize/PrizeList.h"

#include "Model/ModelFill.h"

namespace veltrox {

bool PrizeList::apply(const Paging::Ask& ask, const LotteryList& reply) {
    if (!m_paging.apply(m_rows, ask, reply.lotteryList, &LotteryInfo::lotteryId)) return false;
    if (ask.after.empty()) m_total = int32_t(ModelFill::integerOf(reply.count));
    return true;
}

std::optional<std::string> PrizeList::nextCursor() const {
    return Paging::nextStart(int64_t(m_rows.size()) < m_total, m_rows, &LotteryInfo::lotteryId);
}

} // namespace veltrox

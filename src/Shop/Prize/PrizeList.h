// The rows of the prize lottery list, without a screen: the pages the server sent, in order, under
// Paging's rule, and the total named by the last first page applied (a later page's total counts
// for nothing). The list goes on after its last row's id until it holds the total; it ends with no
// row, or a last row without an id, to go on from.
//
//     Paging::Ask ask = prizes.ask("");          // a first page
//     if (prizes.apply(ask, reply)) table->reloadData();
//     auto after = prizes.nextCursor();          // none at the end
#pragma once

#include "Common/Views/Paging.h"
#include "Model/LotteryList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class PrizeList {
public:
    const std::vector<LotteryInfo>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }
    int32_t total() const { return m_total; }

    // The page after the row of id `cursor` ("" for a first page).
    Paging::Ask ask(const std::string& cursor) { return m_paging.ask(cursor); }
    // Applies the reply to `ask`; false, changing nothing, when Paging's rule drops it.
    bool apply(const Paging::Ask& ask, const LotteryList& reply);
    // The id to ask the next page after; none at the end of the list.
    std::optional<std::string> nextCursor() const;

private:
    Paging m_paging;
    std::vector<LotteryInfo> m_rows;
    int32_t m_total = 0;
};

} // namespace veltrox

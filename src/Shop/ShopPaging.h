// What the shop's paged lists share: a first page (asked with an empty start) replaces the rows and
// a later page extends them; the next page starts after the last row shown while the last reply
// promised more; at the end the load-more footer only shows a toast; a reply or a failure stops both
// spinners of the table it was asked for.
//
//     if (auto start = ShopPaging::nextStart(haveNext == "1", orders, &OrderModal::order_sn))
//         reloadDataWithIndex(index, *start);
//     else
//         ShopPaging::endOfList(*table, noMore);
#pragma once

#include "Model/ShopPage.h"

#include "platform/ui/Forward.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class ShopPaging {
public:
    ShopPaging() = delete;

    // A reply to the page asked after `start`: the first page replaces `rows`, a later one extends them.
    template <typename Row>
    static void apply(std::vector<Row>& rows, const std::string& start, const ShopPage<Row>& page) {
        if (start.empty()) rows.clear();
        rows.insert(rows.end(), page.list.begin(), page.list.end());
    }

    // The start of the page after `rows`: the last row's `cursor` while `more` is promised; nothing at
    // the end of the list, or when no row (or a row without a cursor) is shown to go on from.
    template <typename Row>
    static std::optional<std::string> nextStart(bool more, const std::vector<Row>& rows,
                                                std::string Row::*cursor) {
        if (!more || rows.empty() || (rows.back().*cursor).empty()) return std::nullopt;
        return rows.back().*cursor;
    }

    // The end of the list: the toast `text`, and the footer stops without asking.
    static void endOfList(platform::TableView& table, const char* text);
    // Both spinners of `table` stop.
    static void stopRefreshing(platform::TableView& table);
};

} // namespace veltrox

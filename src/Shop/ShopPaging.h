// What the shop's paged lists draw beside the paging rule (Common/Views/Paging): at the end the
// load-more footer only shows a toast; a reply or a failure stops both spinners of the table it was
// asked for.
//
//     if (auto start = Paging::nextStart(haveNext == "1", orders, &OrderModal::order_sn))
//         reloadDataWithIndex(index, *start);
//     else
//         ShopPaging::endOfList(*table, noMore);
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

class ShopPaging {
public:
    ShopPaging() = delete;

    // The end of the list: the toast `text`, and the footer stops without asking.
    static void endOfList(platform::TableView& table, const char* text);
    // Both spinners of `table` stop.
    static void stopRefreshing(platform::TableView& table);
};

} // namespace veltrox

// The frame most shop and order pages share: a table filling the page under the navigation bar, on the page
// grey (the page too), with an empty footer so that no empty rows are drawn, added to the page. The
// caller registers the cells and sets the data source and delegate; a page that waits for the server
// covers itself with PushedScreen::showBusy(BusyOverlay::kLoadingEllipsis). Beside the paging rule
// (Common/Views/Paging), what a paged table draws: at the end the load-more footer only shows a
// toast; a reply or a failure stops both spinners of the table it was asked for.
//
//     myTableView = PageTable::add(*this, PageTable::Lines::None);
//     bool more = haveNextPromisesMore(haveNext, HaveNext::IsOne);
//     if (auto start = Paging::nextStart(more, orders, &OrderModal::order_sn))
//         reloadDataWithIndex(index, *start);
//     else
//         PageTable::endOfList(*table, noMore);
#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class PageTable {
public:
    PageTable() = delete;

    // Whether the table draws separator lines between its rows (pages whose rows draw their own
    // hairlines say None).
    enum class Lines { Shown, None };

    static std::shared_ptr<platform::TableView> add(platform::ViewController& page, Lines lines);

    // The end of the list: the toast `text`, and the footer stops without asking.
    static void endOfList(platform::TableView& table, const char* text);
    // Both spinners of `table` stop.
    static void stopRefreshing(platform::TableView& table);
};

} // namespace veltrox

// The frame most shop and order pages share: a table filling the page under the navigation bar, on the page
// grey (the page too), with an empty footer so that no empty rows are drawn, added to the page. The
// caller registers the cells and sets the data source and delegate; a page that waits for the server
// covers itself with PushedScreen::showBusy(BusyOverlay::kLoadingEllipsis).
//
//     myTableView = PageTable::add(*this, PageTable::Lines::None);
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
};

} // namespace veltrox

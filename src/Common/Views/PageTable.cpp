/*
 * Sets up the plain table of a page and ends its refresh spinners. The table is sized once, from
 * the main screen's bounds less what ScreenKit takes off for the navigation bar.
 */
#include "Common/Views/PageTable.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Color.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace veltrox {

std::shared_ptr<platform::TableView> PageTable::add(platform::ViewController& page, Lines lines) {
    auto bounds = platform::Screen::main().bounds();
    auto table =
        platform::TableView::create({0, 0, bounds.width(), ScreenKit::belowNavigationBar(bounds.height())});
    table->setTableFooterView(platform::View::create());
    if (lines == Lines::None) table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ScreenKit::pageBackground());
    auto root = page.view();
    root->setBackgroundColor(ScreenKit::pageBackground());
    root->addSubview(table);
    return table;
}

void PageTable::endOfList(platform::TableView& table, const char* text) {
    WiFiUtil::showMessage(text);
    table.refreshFooter()->endRefreshing();
}

// Needs both a refresh header and a refresh footer on the table. add installs neither, so the
// caller attaches them before the first load can end; endOfList needs the footer alone.
void PageTable::stopRefreshing(platform::TableView& table) {
    table.refreshHeader()->endRefreshing();
    table.refreshFooter()->endRefreshing();
}

} // namespace veltrox

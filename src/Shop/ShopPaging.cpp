/*
 * Shows the end-of-list toast and stops a table's refresh spinners.
 */
#include "Shop/ShopPaging.h"

#include "Common/Util/WiFiUtil.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

namespace veltrox {

void ShopPaging::endOfList(platform::TableView& table, const char* text) {
    WiFiUtil::showMessage(text);
    table.refreshFooter()->endRefreshing();
}

// Stops both, as it isn't told whether a pull-down or a next page was asked for.
void ShopPaging::stopRefreshing(platform::TableView& table) {
    table.refreshHeader()->endRefreshing();
    table.refreshFooter()->endRefreshing();
}

} // namespace veltrox

/*
 * Sets up a page's table and loading overlay and hands both back through the reference arguments.
 */
#include "Order/OrderPage.h"

#include "Shop/ShopChrome.h"

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace veltrox {

namespace {
// Taken off the screen height for the table: a screen 667 points high leaves it 603.
constexpr double kNavigationBar = 64;
} // namespace

void OrderPage::build(platform::ViewController& page, std::shared_ptr<platform::TableView>& table,
                      std::shared_ptr<platform::ProgressHUD>& hud) {
    auto bounds = platform::Screen::main().bounds();
    table = platform::TableView::create({0, 0, bounds.width(), bounds.height() - kNavigationBar});
    table->setTableFooterView(platform::View::create());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ShopChrome::pageBackground());
    auto root = page.view();
    // The same colour as the table, so any part of the page the table does not cover looks no
    // different.
    root->setBackgroundColor(ShopChrome::pageBackground());
    root->addSubview(table);
    hud = platform::ProgressHUD::create(root->bounds());
    hud->setLabelText("加载中...");
    // Added after the table so that it lies on top; swapping the two would hide the overlay behind
    // the rows.
    root->addSubview(hud);
}

} // namespace veltrox

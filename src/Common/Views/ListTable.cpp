/*
 * Sets up a table completely before adding it to its parent, and holds the separator settings that
 * table and rows share.
 */
#include "Common/Views/ListTable.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace veltrox {

std::shared_ptr<platform::TableView>
ListTable::create(platform::View& parent, const std::string& reuseIdentifier, CellFactory factory,
                  std::weak_ptr<platform::TableViewDataSource> dataSource,
                  std::weak_ptr<platform::TableViewDelegate> delegate) {
    auto table = platform::TableView::create(parent.bounds());
    // The screen's view is made at the screen's size and shortened once a navigation bar holds it.
    table->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                               platform::AutoresizingMask::FlexibleHeight);
    table->registerCell(reuseIdentifier, std::move(factory));
    table->setSeparatorInset({});
    // Inset and margins are both zeroed, since either one can keep a separator away from the edge.
    table->setLayoutMargins({});
    hideExtraCellLines(*table);
    // The table holds both only weakly, so the caller must keep the object that serves the rows
    // alive.
    table->setDataSource(std::move(dataSource));
    table->setDelegate(std::move(delegate));
    parent.addSubview(table);
    return table;
}

void ListTable::hideExtraCellLines(platform::TableView& table) {
    auto footer = platform::View::create();
    footer->setBackgroundColor(platform::Color::clear());
    table.setTableFooterView(footer);
}

// A row has an inset and margins of its own besides the table's, so clearing the table alone is
// not enough.
void ListTable::clearCellEdges(platform::TableViewCell& cell) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

} // namespace veltrox

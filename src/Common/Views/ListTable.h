// The table of a pushed list screen that serves the table itself (as its data source and delegate):
// it fills the screen's view and follows its size, makes its rows from one cell factory, draws the
// row separators from edge to edge and none below the last row (an empty clear footer view).
//
//     auto self = this->self<SelectAreaController>();
//     myTableView = ListTable::create(self, "cityCell", [] { return CityCell::loadFromNib(); });
//     ...
//     ListTable::clearCellEdges(cell);      // in tableView_willDisplayCell_forRowAtIndexPath
#pragma once

#include "platform/ui/CellReusePool.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class ListTable {
public:
    using CellFactory = platform::CellReusePool<platform::TableViewCell>::Factory;

    ListTable() = delete;

    // A table as large as `screen`'s view, added to it, with `screen` as data source and delegate
    // (held weakly) and the cells of `factory` under `reuseIdentifier`.
    template <typename Screen>
    static std::shared_ptr<platform::TableView>
    create(const std::shared_ptr<Screen>& screen, const std::string& reuseIdentifier, CellFactory factory) {
        return create(*screen->view(), reuseIdentifier, std::move(factory), screen, screen);
    }
    static std::shared_ptr<platform::TableView>
    create(platform::View& parent, const std::string& reuseIdentifier, CellFactory factory,
           std::weak_ptr<platform::TableViewDataSource> dataSource,
           std::weak_ptr<platform::TableViewDelegate> delegate);

    // Gives `table` an empty footer view with a clear background, so that no separator lines show
    // below the last row.
    static void hideExtraCellLines(platform::TableView& table);
    // Zero separator inset and layout margins, for a row about to be shown.
    static void clearCellEdges(platform::TableViewCell& cell);
};

} // namespace veltrox

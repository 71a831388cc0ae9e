/*
 * Feeds a table from a SearchHistory: the table asks for the row count, then for a cell per row,
 * and hands taps back. Keyword rows come first and the clearing row follows them. The buttons in
 * the cells go straight to the two delegates, while a tap on a keyword row goes through the pick
 * callback. Changing `history` does not reload the table; whoever changes it has to.
 */
#include "News/SearchHistoryList.h"

#include "News/CleanHistoryCell.h"
#include "News/SearchHistoryCell.h"

#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<SearchHistoryList>
SearchHistoryList::create(std::weak_ptr<RemoveSearchKeyDelegate> removeDelegate,
                          std::weak_ptr<CleanSearchHistoryDelegate> cleanDelegate,
                          std::function<void(size_t)> pick) {
    auto list = std::shared_ptr<SearchHistoryList>(new SearchHistoryList());
    list->m_removeDelegate = std::move(removeDelegate);
    list->m_cleanDelegate = std::move(cleanDelegate);
    list->m_pick = std::move(pick);
    // Kept weak, since a strong pointer to itself would keep the list alive forever; attach hands
    // it to the table.
    list->m_self = list;
    return list;
}

void SearchHistoryList::attach(const std::shared_ptr<platform::TableView>& table) {
    table->registerCell(SearchHistoryCell::reuseIdentifier, [] { return SearchHistoryCell::loadFromNib(); });
    table->registerCell(CleanHistoryCell::reuseIdentifier, [] { return CleanHistoryCell::loadFromNib(); });
    table->setDataSource(m_self);
    table->setDelegate(m_self);
}

int SearchHistoryList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return history.rows();
}

std::shared_ptr<platform::TableViewCell>
SearchHistoryList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t row = size_t(path.row);
    // With three keywords, rows 0 to 2 are keywords and row 3 falls through to the clearing cell.
    if (row < history.keys().size()) {
        auto cell = std::dynamic_pointer_cast<SearchHistoryCell>(
            table.dequeueReusableCellWithIdentifier(SearchHistoryCell::reuseIdentifier));
        if (!cell) return platform::TableViewCell::create();
        cell->keyLbl->setText(history.keys()[row]);
        // Set on each filling, because a reused cell still carries the index of its former row.
        cell->rowIndex = path.row;
        cell->delegate = m_removeDelegate;
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<CleanHistoryCell>(
        table.dequeueReusableCellWithIdentifier(CleanHistoryCell::reuseIdentifier));
    if (!cell) return platform::TableViewCell::create();
    cell->delegate = m_cleanDelegate;
    return cell;
}

double SearchHistoryList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return SearchHistory::kRowHeight;
}

void SearchHistoryList::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    size_t row = size_t(path.row);
    // A tap on the clearing row only deselects it; clearing is left to its button.
    if (row < history.keys().size() && m_pick) {
        auto pick = m_pick; // the search it starts may outlive this call's list
        pick(row);
    }
}

} // namespace veltrox

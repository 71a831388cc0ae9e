/*
 * Serves a table from a vector of entries and one optional checked index; replace() and a tap
 * change these two and then reload, so the check is drawn purely from the index.
 */
#include "Common/Views/CheckList.h"

#include "Common/Views/ListTable.h"

#include "platform/ui/TableViewCell.h"

namespace veltrox {

std::shared_ptr<CheckList> CheckList::create(std::string reuseIdentifier, Draw draw, Choose choose) {
    return std::shared_ptr<CheckList>(
        new CheckList(std::move(reuseIdentifier), std::move(draw), std::move(choose)));
}

void CheckList::attach(const std::shared_ptr<platform::TableView>& table) {
    m_table = table;
}

void CheckList::replace(std::vector<Entry> entries, std::optional<size_t> checked) {
    m_entries = std::move(entries);
    // An index past the end is dropped: with 3 entries, 2 stays checked, while 3 leaves no row
    // checked.
    m_checked = checked && *checked < m_entries.size() ? checked : std::nullopt;
    if (auto table = m_table.lock()) table->reloadData();
}

int CheckList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_entries.size());
}

std::shared_ptr<platform::TableViewCell>
CheckList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier_forIndexPath(m_reuseIdentifier, path);
    if (!cell || path.row < 0 || size_t(path.row) >= m_entries.size())
        return platform::TableViewCell::create();
    // An empty optional equals no index, so without a choice every row is drawn unchecked.
    m_draw(*cell, m_entries[size_t(path.row)], m_checked == size_t(path.row));
    return cell;
}

void CheckList::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                            platform::TableViewCell& cell,
                                                            platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void CheckList::tableView_didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The path is checked against the current entries before it becomes the checked index, which
    // keeps that index in range.
    if (path.row < 0 || size_t(path.row) >= m_entries.size()) return;
    m_checked = size_t(path.row);
    table.reloadData();
    // Called last, so a handler that calls replace() has the final word on rows and check.
    if (m_choose) m_choose(size_t(path.row));
}

} // namespace veltrox

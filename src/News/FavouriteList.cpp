/*
 * Feeds a table from a list of favourites and passes taps and deletions to two handlers given at
 * creation. The shared pointer is an entry's identity: callbacks turn a row number into an entry,
 * and remove() later looks for that same pointer. The callbacks leave the list as it is; replace()
 * and remove() change it and then update the attached table.
 */
#include "News/FavouriteList.h"

#include "Common/Views/ListTable.h"
#include "News/MyCollectionCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace veltrox {

FavouriteList::Opens FavouriteList::openedAs(const std::string& subType) {
    if (subType == "0" || subType == "2") return Opens::Page;
    if (subType == "1") return Opens::Gallery;
    return Opens::Nothing;
}

std::shared_ptr<FavouriteList> FavouriteList::create(Handler open, Handler remove) {
    return std::shared_ptr<FavouriteList>(new FavouriteList(std::move(open), std::move(remove)));
}

void FavouriteList::attach(const std::shared_ptr<platform::TableView>& table) {
    m_table = table;
}

// Makes a new object for each row, so an entry handed out earlier is no longer found by remove(),
// even with equal fields. A reply of A, B, C gives the rows C, B, A.
void FavouriteList::replace(const std::vector<FavorInfo>& reply) {
    m_entries.clear();
    for (auto it = reply.rbegin(); it != reply.rend(); ++it)
        m_entries.push_back(std::make_shared<FavorInfo>(*it));
    if (auto table = m_table.lock()) table->reloadData();
}

bool FavouriteList::remove(const Entry& entry) {
    auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    if (it == m_entries.end()) return false;
    const int row = int(it - m_entries.begin());
    // The entry goes before the row: the table's row count must already be one lower when the
    // deletion is announced.
    m_entries.erase(it);
    if (auto table = m_table.lock())
        table->deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Automatic);
    return true;
}

// The pointer leads into m_entries and holds only until the list changes; a row outside the list
// gives null.
const FavouriteList::Entry* FavouriteList::entryAt(platform::IndexPath path) const {
    return path.row >= 0 && size_t(path.row) < m_entries.size() ? &m_entries[size_t(path.row)] : nullptr;
}

int FavouriteList::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_entries.size());
}

std::shared_ptr<platform::TableViewCell>
FavouriteList::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MyCollectionCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MyCollectionCell::reuseIdentifier, path));
    if (!cell) return platform::TableViewCell::create();
    if (auto entry = entryAt(path)) cell->titile->setText((*entry)->title);
    return cell;
}

double FavouriteList::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MyCollectionCell::rowHeight;
}

void FavouriteList::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                platform::TableViewCell& cell,
                                                                platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void FavouriteList::tableView_commitEditingStyle_forRowAtIndexPath(platform::TableView&,
                                                                   platform::TableViewCellEditingStyle style,
                                                                   platform::IndexPath path) {
    if (style != platform::TableViewCellEditingStyle::Delete) return;
    // The row stays until the owner calls remove() with this entry.
    if (auto entry = entryAt(path); entry && m_remove) m_remove(*entry);
}

void FavouriteList::tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    if (auto entry = entryAt(path); entry && m_open) m_open(*entry);
}

} // namespace veltrox

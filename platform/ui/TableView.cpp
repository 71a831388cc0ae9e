/*
 * Lays out sections of rows in a scroll view and keeps cells only for the rows in sight.
 * computeGeometry asks the delegate and data source for counts and heights and stores the row
 * positions; layoutVisibleRows then compares these with the bounds, returns cells that left to the
 * reuse pool and configures those that came in. Self-sizing rows start from an estimate and are
 * corrected once their cell has been measured. Reloads, insertions and deletions rebuild the
 * geometry, so the data source must already hold the new data when they are called.
 */
#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
constexpr double defaultSectionLabelHeight = 28;
// The gap a grouped table leaves for a header or footer that has neither a height nor a view.
constexpr double groupedSpacing = 18;

// The default view of a section title.
std::shared_ptr<View> titleView(const std::string& title, TableViewStyle style) {
    auto label = Label::create({}, title);
    label->setFont(Font::systemFont(style == TableViewStyle::Grouped ? 13 : 15));
    label->setTextColor(Color::rgb(109, 109, 114));
    label->setBackgroundColor(Color::rgb(247, 247, 247));
    return label;
}
} // namespace

// These defaults return the table's own settings, so a delegate that doesn't override them gives
// the same heights as having no delegate.
double TableViewDelegate::tableView_heightForRowAtIndexPath(TableView& table, IndexPath) {
    return table.rowHeight();
}

double TableViewDelegate::tableView_estimatedHeightForRowAtIndexPath(TableView& table, IndexPath) {
    return table.estimatedRowHeight();
}

double TableViewDelegate::tableView_heightForHeaderInSection(TableView& table, int) {
    return table.sectionHeaderHeight();
}

double TableViewDelegate::tableView_heightForFooterInSection(TableView& table, int) {
    return table.sectionFooterHeight();
}

std::shared_ptr<TableView> TableView::create(Rect frame, TableViewStyle style) {
    return std::shared_ptr<TableView>(new TableView(frame, style));
}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), m_style(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244) : Color::white());
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    m_tableDelegate = delegate;
    // The same object also serves as the scroll view's delegate, so one registration covers both
    // sets of callbacks.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (m_tableHeader) m_tableHeader->removeFromSuperview();
    m_tableHeader = std::move(view);
    if (m_tableHeader) addSubview(m_tableHeader);
    // Before the first load the view is only stored and added; the first computeGeometry gives it
    // its place. Later a full reload shifts the rows to make room.
    if (m_loaded) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (m_tableFooter) m_tableFooter->removeFromSuperview();
    m_tableFooter = std::move(view);
    if (m_tableFooter) addSubview(m_tableFooter);
    if (m_loaded) reloadData();
}

// ---- cells

void TableView::registerCell(const std::string& reuseIdentifier,
                             CellReusePool<TableViewCell>::Factory factory) {
    m_pool.registerFactory(reuseIdentifier, std::move(factory));
}

std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier) {
    return m_pool.dequeue(reuseIdentifier);
}

std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier_forIndexPath(const std::string& reuseIdentifier,
                                                          IndexPath indexPath) {
    // Unlike the plain dequeue, this falls back to a new default cell when the pool gives none.
    // The index path serves only the log message.
    if (auto cell = m_pool.dequeue(reuseIdentifier)) return cell;
    Log::warn("TableView: no cell registered for \"" + reuseIdentifier + "\" (row " + indexPath.toString() +
              ")");
    return TableViewCell::create(TableViewCellStyle::Default, reuseIdentifier);
}

// ---- geometry

double TableView::rowHeightFor(IndexPath indexPath) {
    auto d = tableDelegate();
    double h = d ? d->tableView_heightForRowAtIndexPath(*this, indexPath) : m_rowHeight;
    if (h >= 0) return h;
    if (auto it = m_measured.find(indexPath); it != m_measured.end()) return it->second;
    double estimate =
        d ? d->tableView_estimatedHeightForRowAtIndexPath(*this, indexPath) : m_estimatedRowHeight;
    return estimate > 0 ? estimate : 44;
}

// Serves headers and footers alike, and besides giving the height it creates the section's view,
// so updateHeaderViews has something to place. The delegate's view comes first, then a label for
// the data source's title.
double TableView::headerHeightFor(int section, bool footer) {
    auto d = tableDelegate();
    double h = footer ? (d ? d->tableView_heightForFooterInSection(*this, section) : m_sectionFooterHeight)
                      : (d ? d->tableView_heightForHeaderInSection(*this, section) : m_sectionHeaderHeight);
    auto key = std::make_pair(section, footer);
    // Tests for the key and not for a view, because a null result is stored too. The delegate is
    // thus asked once for each header or footer until reloadData clears the map.
    if (!m_sectionViews.count(key)) {
        std::shared_ptr<View> view;
        if (d)
            view = footer ? d->tableView_viewForFooterInSection(*this, section)
                          : d->tableView_viewForHeaderInSection(*this, section);
        if (!view) {
            auto ds = dataSource();
            std::string title = !ds      ? std::string()
                                : footer ? ds->tableView_titleForFooterInSection(*this, section)
                                         : ds->tableView_titleForHeaderInSection(*this, section);
            if (!title.empty()) view = titleView(title, m_style);
        }
        m_sectionViews[key] = view;
    }
    // A negative height means automatic: the view's own frame height if it has one, else the
    // default label height, else the style's spacing.
    if (h >= 0) return h;
    auto& view = m_sectionViews[key];
    if (view) return view->frame().height() > 0 ? view->frame().height() : defaultSectionLabelHeight;
    return m_style == TableViewStyle::Grouped ? groupedSpacing : 0;
}

// Walks down the table with y as the running position. Only the heights of the table's header and
// footer views are kept; their width follows the table.
void TableView::computeGeometry() {
    auto ds = dataSource();
    double width = bounds().width();
    double y = 0;
    if (m_tableHeader) {
        m_tableHeader->setFrame({0, 0, width, m_tableHeader->frame().height()});
        y = m_tableHeader->frame().height();
    }
    int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    m_sections.assign(size_t(count), {});
    for (int s = 0; s < count; ++s) {
        Section& section = m_sections[size_t(s)];
        section.rows = std::max(0, ds->tableView_numberOfRowsInSection(*this, s));
        section.top = y;
        section.headerHeight = headerHeightFor(s, false);
        y += section.headerHeight;
        // One entry more than there are rows, so the last marks the end of the section's rows. A
        // header of 28 and two rows of 44 give 28, 72 and 116, and a row's height is the
        // difference between neighbours.
        section.rowTops.resize(size_t(section.rows) + 1);
        section.rowTops[0] = y;
        for (int r = 0; r < section.rows; ++r) {
            y += rowHeightFor({s, r});
            section.rowTops[size_t(r) + 1] = y;
        }
        section.footerHeight = headerHeightFor(s, true);
        y += section.footerHeight;
    }
    if (m_tableFooter) {
        m_tableFooter->setFrame({0, y, width, m_tableFooter->frame().height()});
        y += m_tableFooter->frame().height();
    }
    // Remembered so that layoutSubviews can tell a change of width from an ordinary layout.
    m_lastWidth = width;
    m_loaded = true;
    setContentSize({width, y});
}

int TableView::numberOfRowsInSection(int section) const {
    // An unknown section counts as having no rows, and isValid relies on this to reject bad
    // section numbers.
    return section >= 0 && section < numberOfSections() ? m_sections[size_t(section)].rows : 0;
}

bool TableView::isValid(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

Rect TableView::rectForRowAtIndexPath(IndexPath indexPath) const {
    if (!isValid(indexPath)) return {};
    auto& tops = m_sections[size_t(indexPath.section)].rowTops;
    double top = tops[size_t(indexPath.row)];
    return {0, top, bounds().width(), tops[size_t(indexPath.row) + 1] - top};
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    auto& s = m_sections[size_t(section)];
    return {0, s.top, bounds().width(), s.headerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    for (size_t s = 0; s < m_sections.size(); ++s) {
        auto& tops = m_sections[s].rowTops;
        // Headers, footers and empty sections belong to no row, so points there end in nullopt.
        if (m_sections[s].rows == 0 || point.y < tops.front() || point.y >= tops.back()) continue;
        // Finds the first top below the point and steps back one. With tops 28, 72 and 116, y = 72
        // finds 116 at index 2 and so gives row 1: a row owns its top edge but not its bottom
        // edge.
        auto it = std::upper_bound(tops.begin(), tops.end(), point.y);
        return IndexPath{int(s), int(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

// ---- visible rows

void TableView::layoutSubviews() {
    if (!m_loaded || bounds().width() != m_lastWidth) {
        computeGeometry();
        for (auto& [path, cell] : m_visible) {
            cell->setFrame(rectForRowAtIndexPath(path));
            cell->layoutIfNeeded();
        }
    }
    layoutVisibleRows();
}

void TableView::contentOffsetDidChange() {
    // Without geometry there are no rows to place, so offset changes before the first load are
    // ignored.
    if (m_loaded) layoutVisibleRows();
}

// The path is taken by value because callers may pass the key of the very map entry that is erased
// here.
void TableView::recycle(IndexPath indexPath) {
    auto it = m_visible.find(indexPath);
    if (it == m_visible.end()) return;
    // Keeps the cell past the erase, as the map may hold the last other reference.
    auto cell = it->second;
    m_visible.erase(it);
    cell->removeFromSuperview();
    cell->setIndexPath(std::nullopt);
    m_pool.enqueue(cell);
}

void TableView::recycleAllCells() {
    while (!m_visible.empty())
        recycle(m_visible.begin()->first);
}

// Gets a cell from the data source and brings it fully up to date. A reused cell may still carry
// the selection or editing state of another row, so both are set each time.
void TableView::configure(IndexPath indexPath, const Rect&) {
    auto ds = dataSource();
    if (!ds) return;
    auto cell = ds->tableView_cellForRowAtIndexPath(*this, indexPath);
    if (!cell) {
        Log::warn("TableView: the data source gave no cell for row " + indexPath.toString());
        cell = TableViewCell::create();
    }
    cell->setIndexPath(indexPath);
    cell->setFrame(rectForRowAtIndexPath(indexPath));
    cell->setSelected(m_selected == indexPath, false);
    cell->setEditing(m_editing, false);
    // Inserted at the back, so cells stay beneath the section views.
    if (cell->superview().get() != this) insertSubview_atIndex(cell, 0);
    // Entered before the delegate is told, so that cellForRowAtIndexPath already finds the cell
    // from within that call.
    m_visible[indexPath] = cell;
    if (auto d = tableDelegate()) d->tableView_willDisplayCell_forRowAtIndexPath(*this, *cell, indexPath);
    cell->layoutIfNeeded();
    // Rows scrolled into view during editing need their delete button as well.
    if (m_editing) swipeToDelete(indexPath);
}

void TableView::layoutVisibleRows() {
    // The calls below can lead back here, for instance through contentOffsetDidChange. The flag
    // stops a nested pass from changing m_visible during the loops.
    if (m_configuring) return;
    m_configuring = true;
    auto protector = self<TableView>();
    // Self-sizing rows may change the geometry; a second round fills what moved into view.
    for (int round = 0; round < 2; ++round) {
        Rect visible = bounds();
        std::vector<IndexPath> needed;
        for (size_t s = 0; s < m_sections.size(); ++s) {
            auto& tops = m_sections[s].rowTops;
            if (m_sections[s].rows == 0 || tops.back() <= visible.minY() || tops.front() >= visible.maxY())
                continue;
            // Starts at the row that crosses the upper edge. With tops 28, 72, 116 and 160 and the
            // edge at 80, the search finds 116 at index 2, so r = 1, the row from 72 to 116.
            auto first = std::upper_bound(tops.begin(), tops.end(), visible.minY());
            size_t r = first == tops.begin() ? 0 : size_t(first - tops.begin()) - 1;
            // A row of zero height is taken only if its top lies within the bounds, not when it
            // sits just above the edge.
            for (; r < size_t(m_sections[s].rows) && tops[r] < visible.maxY(); ++r)
                if (tops[r + 1] > tops[r] || tops[r] >= visible.minY()) needed.push_back({int(s), int(r)});
        }
        // Collected first because recycle erases from the map being walked. The binary search
        // needs the paths sorted by section and row, the order in which they were gathered.
        // Recycling before configuring lets the new rows reuse these cells.
        std::vector<IndexPath> gone;
        for (auto& [path, _] : m_visible)
            if (!std::binary_search(needed.begin(), needed.end(), path)) gone.push_back(path);
        for (auto& path : gone)
            recycle(path);
        bool resized = false;
        for (auto& path : needed) {
            if (m_visible.count(path)) continue;
            // The height is asked before the row is configured, never after: a delegate that measures
            // a row by configuring a cell for it (and so moves on whatever that cell shows) must see
            // the shown cell configured last.
            auto d = tableDelegate();
            double asked = d ? d->tableView_heightForRowAtIndexPath(*this, path) : m_rowHeight;
            configure(path, visible);
            // Each self-sizing row is measured once and the result is kept until the row or the
            // table is reloaded.
            if (asked < 0 && !m_measured.count(path)) {
                auto cell = m_visible[path];
                double h = cell->sizeThatFits({bounds().width(), 0}).height;
                m_measured[path] = h;
                // Compares with the height in the current geometry. If every estimate was right,
                // nothing has to move and the second round is skipped.
                resized = resized || h != rectForRowAtIndexPath(path).height();
            }
        }
        if (!resized) break;
        computeGeometry();
        for (auto& [path, cell] : m_visible)
            cell->setFrame(rectForRowAtIndexPath(path));
    }
    // Reads the bounds afresh, since new geometry may have moved them since the round began.
    updateHeaderViews(bounds());
    m_configuring = false;
}

void TableView::updateHeaderViews(const Rect& visible) {
    for (auto& [key, view] : m_sectionViews) {
        if (!view) continue;
        auto [section, footer] = key;
        // The views are kept by section number, so some can outlast a section that is gone after
        // the geometry was rebuilt.
        if (section >= numberOfSections()) {
            view->removeFromSuperview();
            continue;
        }
        auto& s = m_sections[size_t(section)];
        // A footer starts where the last row ends, which is the final entry of rowTops.
        Rect r = footer ? Rect{0, s.rowTops.back(), bounds().width(), s.footerHeight}
                        : Rect{0, s.top, bounds().width(), s.headerHeight};
        if (r.height() > 0 && r.intersects(visible)) {
            view->setFrame(r);
            if (view->superview().get() != this) addSubview(view);
        } else if (view->superview().get() == this) {
            view->removeFromSuperview();
        }
    }
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    // Follows the map's order, by index path and not by the order in which cells were added.
    for (auto& [_, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (auto& [path, _] : m_visible)
        paths.push_back(path);
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    // Compares addresses, so a cell that has been recycled gives nullopt.
    for (auto& [path, c] : m_visible)
        if (c.get() == &cell) return path;
    return std::nullopt;
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
    // Allows scrolling before the first layout, when no row positions exist yet.
    if (!m_loaded) computeGeometry();
    if (!isValid(indexPath)) return;
    Rect row = rectForRowAtIndexPath(indexPath);
    Point offset = contentOffset();
    double h = bounds().height();
    EdgeInsets inset = contentInset();
    switch (position) {
    case TableViewScrollPosition::Top:
        offset.y = row.y() - inset.top;
        break;
    case TableViewScrollPosition::Middle:
        offset.y = row.midY() - h / 2;
        break;
    case TableViewScrollPosition::Bottom:
        // Aligns the row's lower edge with the bottom of the view: a row ending at 484 in a view
        // 400 high without insets gives an offset of 84.
        offset.y = row.maxY() - h + inset.bottom;
        break;
    case TableViewScrollPosition::None:
        // Moves only as far as needed to show the row, and not at all if it is already in full
        // view.
        if (row.y() < offset.y + inset.top)
            offset.y = row.y() - inset.top;
        else if (row.maxY() > offset.y + h - inset.bottom)
            offset.y = row.maxY() - h + inset.bottom;
        break;
    }
    // Rows near either end cannot always reach the requested position, so the offset stops at the
    // scroll limits.
    offset.y = std::clamp(offset.y, minimumOffset().y, maximumOffset().y);
    setContentOffset(offset, animated);
}

std::vector<std::shared_ptr<View>> TableView::inspectionSubviews() const {
    auto views = subviews();
    // Subviews are in stacking order, with new cells at the back, so they are sorted from top to
    // bottom. The stable sort keeps views with the same top in stacking order.
    std::stable_sort(views.begin(), views.end(),
                     [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
    return views;
}

// ---- data changes

void TableView::reloadData() {
    auto protector = self<TableView>();
    // Done while the cells are still in m_visible, so none goes into the pool with its delete
    // button showing.
    hideDeleteConfirmation();
    recycleAllCells();
    for (auto& [_, view] : m_sectionViews)
        if (view) view->removeFromSuperview();
    m_sectionViews.clear();
    m_measured.clear();
    m_selected.reset();
    computeGeometry();
    // During a drag the offset is left alone. Otherwise it is pulled back when the content has
    // become too short for it.
    if (!isDragging()) {
        Point offset = contentOffset();
        Point clampedOffset{offset.x, std::clamp(offset.y, minimumOffset().y, maximumOffset().y)};
        if (clampedOffset != offset) setContentOffset(clampedOffset);
    }
    layoutVisibleRows();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    auto protector = self<TableView>();
    for (auto& path : paths) {
        // Dropping the measured height makes a self-sizing row be measured again with its new
        // content. Other visible rows keep their cells and only move.
        m_measured.erase(path);
        recycle(path);
    }
    computeGeometry();
    for (auto& [path, cell] : m_visible)
        cell->setFrame(rectForRowAtIndexPath(path));
    layoutVisibleRows();
}

// Checks the announced change against the data source, with sign +1 for insertions and -1 for
// deletions. Deleting two paths from a section of five rows requires it to report three. A
// mismatch is only logged; both outcomes end in a full reload, which also clears the selection.
void TableView::applyChange(const std::vector<IndexPath>& paths, int sign) {
    auto ds = dataSource();
    std::vector<int> before;
    for (auto& s : m_sections)
        before.push_back(s.rows);
    bool consistent = ds && ds->numberOfSectionsInTableView(*this) == int(before.size());
    for (size_t s = 0; consistent && s < before.size(); ++s) {
        int changed =
            int(std::count_if(paths.begin(), paths.end(), [&](auto& p) { return p.section == int(s); }));
        consistent = ds->tableView_numberOfRowsInSection(*this, int(s)) == before[s] + sign * changed;
    }
    if (!consistent)
        Log::warn(std::string("TableView: the data source's row counts do not match the ") +
                  (sign > 0 ? "insertion" : "deletion") + "; reloading");
    reloadData();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    applyChange(paths, +1);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    applyChange(paths, -1);
}

// ---- selection and editing

void TableView::selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
    if (!isValid(indexPath)) return;
    if (m_selected && *m_selected != indexPath)
        if (auto old = cellForRowAtIndexPath(*m_selected)) old->setSelected(false, animated);
    // Recorded even if the row has no cell at present; configure marks the cell once the row comes
    // into view. The delegate is not told of selections made through this method.
    m_selected = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (m_selected != indexPath) return;
    m_selected.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

bool TableView::handleTap(Point point) {
    auto protector = self<TableView>();
    // While a swiped row shows its delete button, a tap anywhere in the table only puts the button
    // away and selects nothing.
    if (m_confirming && !m_editing) {
        hideDeleteConfirmation();
        return true;
    }
    auto path = indexPathForRowAtPoint(point);
    // Reports the tap as not handled, while a tap on a row counts as handled even if selection is
    // off.
    if (!path) return false;
    if (m_editing || !m_allowsSelection) return true;
    auto d = tableDelegate();
    if (m_selected && *m_selected != *path) {
        // Copied because deselectRowAtIndexPath resets m_selected, and the delegate still needs
        // the old path.
        auto old = *m_selected;
        deselectRowAtIndexPath(old, false);
        if (d) d->tableView_didDeselectRowAtIndexPath(*this, old);
    }
    selectRowAtIndexPath(*path, false, TableViewScrollPosition::None);
    // Sent for a tap on the row that is already selected too, without a deselect call before it.
    if (d) d->tableView_didSelectRowAtIndexPath(*this, *path);
    return true;
}

void TableView::setEditing(bool editing, bool) {
    if (editing == m_editing) return;
    auto protector = self<TableView>();
    // Set before the loop, as swipeToDelete behaves differently in editing mode.
    m_editing = editing;
    hideDeleteConfirmation();
    // NOTE: in editing mode every deletable row shows its delete button at once (no separate
    // minus control to tap first).
    for (auto& [path, cell] : std::map(m_visible)) {
        cell->setEditing(editing, false);
        if (editing) swipeToDelete(path);
    }
}

// Shows the delete button on a visible row and returns whether it did. The data source must allow
// editing and the delegate's style must be Delete; without a delegate, Delete is assumed.
bool TableView::swipeToDelete(IndexPath indexPath) {
    auto ds = dataSource();
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!ds || !cell || !ds->tableView_canEditRowAtIndexPath(*this, indexPath)) return false;
    auto d = tableDelegate();
    auto style =
        d ? d->tableView_editingStyleForRowAtIndexPath(*this, indexPath) : TableViewCellEditingStyle::Delete;
    if (style != TableViewCellEditingStyle::Delete) return false;
    // Outside editing mode only one row at a time offers deletion, so an earlier one is closed
    // first.
    if (!m_editing) hideDeleteConfirmation();
    std::string title =
        d ? d->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath) : "删除";
    // The table holds the cell and the cell's button holds this callback, so a strong pointer
    // would tie them in a cycle.
    std::weak_ptr<TableView> weak = self<TableView>();
    cell->showDeleteConfirmation(title, [weak, indexPath] {
        if (auto table = weak.lock()) table->commitDelete(indexPath);
    });
    // Left unset in editing mode, where the buttons stay up and a tap must not dismiss them.
    if (!m_editing) m_confirming = indexPath;
    return true;
}

void TableView::hideDeleteConfirmation() {
    for (auto& [_, cell] : m_visible)
        cell->hideDeleteConfirmation();
    m_confirming.reset();
}

void TableView::commitDelete(IndexPath indexPath) {
    auto ds = dataSource();
    if (!ds) return;
    auto protector = self<TableView>();
    if (!m_editing) hideDeleteConfirmation();
    // The table removes nothing itself. The data source is expected to change its data and then
    // call deleteRowsAtIndexPaths or reloadData.
    ds->tableView_commitEditingStyle_forRowAtIndexPath(*this, TableViewCellEditingStyle::Delete, indexPath);
}

} // namespace platform

// A vertical list of rows in sections, with section headers and footers and a table header and
// footer view. As on the phone, only the rows inside the visible rectangle have cells: scrolling
// asks the data source for the rows that come into view (it dequeues cells, reusing those that
// left) and hands the rest back to the reuse pool.
//
// Row heights: the delegate's height, else rowHeight; automaticDimension measures each cell when
// it is configured (estimatedRowHeight stands in until then). Data source and delegate are held
// weakly; the optional methods have defaults. Swipe-to-delete and editing offer deletion only for
// rows the data source marks editable (tableView_canEditRowAtIndexPath, false by default).
#pragma once

#include "platform/ui/CellReusePool.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellEditingStyle { None, Delete, Insert };
enum class TableViewRowAnimation { None, Automatic, Fade };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableView_numberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView&, IndexPath) = 0;
    virtual std::string tableView_titleForHeaderInSection(TableView&, int) { return {}; }
    virtual std::string tableView_titleForFooterInSection(TableView&, int) { return {}; }
    virtual bool tableView_canEditRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual void tableView_commitEditingStyle_forRowAtIndexPath(TableView&, TableViewCellEditingStyle,
                                                                IndexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double tableView_heightForRowAtIndexPath(TableView& table, IndexPath);
    virtual double tableView_estimatedHeightForRowAtIndexPath(TableView& table, IndexPath);
    virtual double tableView_heightForHeaderInSection(TableView& table, int section);
    virtual double tableView_heightForFooterInSection(TableView& table, int section);
    virtual std::shared_ptr<View> tableView_viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual std::shared_ptr<View> tableView_viewForFooterInSection(TableView&, int) { return nullptr; }
    virtual void tableView_willDisplayCell_forRowAtIndexPath(TableView&, TableViewCell&, IndexPath) {}
    virtual void tableView_didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void tableView_didDeselectRowAtIndexPath(TableView&, IndexPath) {}
    virtual TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(TableView&, IndexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) {
        return "删除";
    }
};

class TableView : public ScrollView {
public:
    static constexpr double automaticDimension = -1;
    static std::shared_ptr<TableView> create(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return m_style; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
        m_dataSource = std::move(dataSource);
    }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return m_tableDelegate.lock(); }
    // The delegate is also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // Sizes. By default rows of 44 points, no estimate, headers and footers automatic (plain: only
    // with a title or view; grouped: 18 points).
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height) { m_estimatedRowHeight = height; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; }
    std::shared_ptr<View> tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Look: separators (style, colour, insets) and layout margins, read by cells and renderers.
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { m_separatorStyle = style; }
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(Color color) { m_separatorColor = color; }
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset) { m_separatorInset = inset; }
    EdgeInsets layoutMargins() const { return m_layoutMargins; }
    void setLayoutMargins(EdgeInsets margins) { m_layoutMargins = margins; }

    // Cells.
    void registerCell(const std::string& reuseIdentifier, CellReusePool<TableViewCell>::Factory factory);
    // A waiting or new cell, or nullptr when the identifier has no factory and no waiting cell.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // As above, but an unregistered identifier is a programming error: reported on stderr, and a
    // plain cell stands in.
    std::shared_ptr<TableViewCell>
    dequeueReusableCellWithIdentifier_forIndexPath(const std::string& reuseIdentifier, IndexPath indexPath);
    size_t madeCellCount() const { return m_pool.madeCount(); }

    // Data.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    // Inserting and deleting: the data source must already answer the new counts; a mismatch is
    // reported on stderr and the table reloads in full.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;

    // Geometry and visible rows.
    Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    Rect rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Selection. Selecting from code tells the delegate nothing; a tap does.
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

    // Editing.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated);
    // A swipe to the left on a row: shows its delete button when the row may be deleted.
    bool swipeToDelete(IndexPath indexPath);
    // The row whose delete button shows.
    std::optional<IndexPath> deleteConfirmationIndexPath() const { return m_confirming; }

    bool handleTap(Point point) override;
    void layoutSubviews() override;
    // Top to bottom, as the rows read.
    std::vector<std::shared_ptr<View>> inspectionSubviews() const override;
    std::string className() const override { return "TableView"; }

protected:
    TableView(Rect frame, TableViewStyle style);
    void contentOffsetDidChange() override;

private:
    struct Section {
        int rows = 0;
        double top = 0; // y of the header
        double headerHeight = 0, footerHeight = 0;
        std::vector<double> rowTops; // rows + 1 entries, absolute
        std::vector<bool> measured;  // self-sizing rows measured
    };
    void computeGeometry();
    double rowHeightFor(IndexPath indexPath);
    double headerHeightFor(int section, bool footer);
    void layoutVisibleRows();
    void recycleAllCells();
    void recycle(IndexPath indexPath);
    void configure(IndexPath indexPath, const Rect& visible);
    void updateHeaderViews(const Rect& visible);
    void commitDelete(IndexPath indexPath);
    void hideDeleteConfirmation();
    bool isValid(IndexPath indexPath) const;
    void applyChange(const std::vector<IndexPath>& paths, int sign);

    TableViewStyle m_style;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_tableDelegate;
    double m_rowHeight = 44, m_estimatedRowHeight = 0;
    double m_sectionHeaderHeight = automaticDimension, m_sectionFooterHeight = automaticDimension;
    std::shared_ptr<View> m_tableHeader, m_tableFooter;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    Color m_separatorColor = Color::rgb(200, 199, 204);
    EdgeInsets m_separatorInset{0, 15, 0, 0};
    EdgeInsets m_layoutMargins{8, 15, 8, 15};
    CellReusePool<TableViewCell> m_pool;
    std::vector<Section> m_sections;
    bool m_loaded = false;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
    std::map<std::pair<int, bool>, std::shared_ptr<View>> m_sectionViews; // (section, footer)
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_confirming;
    bool m_allowsSelection = true;
    bool m_editing = false;
    bool m_configuring = false;
    double m_lastWidth = -1;
    std::map<IndexPath, double> m_measured; // self-sizing rows, by measured height
};

} // namespace platform

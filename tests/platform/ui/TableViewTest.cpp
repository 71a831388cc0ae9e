/*
 * Exercises a table view against a data source kept in memory: which rows get cells, how heights
 * and sections add up to rectangles, and how selection, deletion and editing travel between table,
 * delegate and data. Most tests build a table of n rows in a 375 by 440 frame through makeTable,
 * act on it directly or through the Inspector, then compare the table with the lists that Rows has
 * recorded. Later tests attach a refresh header or footer and check that a pull runs its callback
 * once. Animated steps take effect when the rig's clock advances.
 */
#include "UiRig.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Rows "row <n>" in one section; counts configurations and records taps and deletions.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::string> items;
    // Counts requests for a cell, not distinct rows, so a row that leaves the screen and returns
    // counts again.
    int configured = 0;
    std::vector<IndexPath> selected;
    std::vector<IndexPath> displayed;
    // Read on each question from the table, so a test may switch it on after the table is shown.
    bool editable = false;
    // When empty, the delegate's inherited answer is used. A test that sets it on a table already
    // shown has to call reloadData for the new heights to count.
    std::function<double(IndexPath)> height;

    explicit Rows(int n) {
        for (int i = 0; i < n; ++i)
            items.push_back("row " + std::to_string(i));
    }
    int tableView_numberOfRowsInSection(TableView&, int) override { return int(items.size()); }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table,
                                                                   IndexPath path) override {
        ++configured;
        auto cell = table.dequeueReusableCellWithIdentifier_forIndexPath("cell", path);
        cell->textLabel()->setText(items[size_t(path.row)]);
        return cell;
    }
    bool tableView_canEditRowAtIndexPath(TableView&, IndexPath) override { return editable; }
    // The item is erased before the table is told, so that the row count it asks for already
    // matches the deletion. InconsistentDeletionReloadsInsteadOfCorrupting shows what happens
    // otherwise.
    void tableView_commitEditingStyle_forRowAtIndexPath(TableView& table, TableViewCellEditingStyle,
                                                        IndexPath path) override {
        items.erase(items.begin() + path.row);
        table.deleteRowsAtIndexPaths({path}, TableViewRowAnimation::Automatic);
    }
    double tableView_heightForRowAtIndexPath(TableView& table, IndexPath path) override {
        return height ? height(path) : TableViewDelegate::tableView_heightForRowAtIndexPath(table, path);
    }
    // Notes the row, then clears the selection, which is why indexPathForSelectedRow is empty
    // after a tap.
    void tableView_didSelectRowAtIndexPath(TableView& table, IndexPath path) override {
        selected.push_back(path);
        table.deselectRowAtIndexPath(path, true);
    }
    void tableView_willDisplayCell_forRowAtIndexPath(TableView&, TableViewCell&, IndexPath path) override {
        displayed.push_back(path);
    }
};

class TableViewTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Rows> rows;

    // The cell factory, data source and delegate are in place before the screen is shown, because
    // showing it lays the table out and asks for the first rows. Calling it again replaces both
    // rows and table.
    void makeTable(int n, Rect frame = {0, 0, 375, 440}) {
        rows = std::make_shared<Rows>(n);
        table = TableView::create(frame);
        table->registerCell("cell", [] { return TableViewCell::create(); });
        table->setDataSource(rows);
        table->setDelegate(rows);
        auto screen = ViewController::create();
        screen->view()->addSubview(table);
        rig.show(screen);
    }
};

TEST_F(TableViewTest, OnlyVisibleRowsAreConfiguredAndCellsAreReused) {
    makeTable(1000);
    // Rows are 44 high, so exactly 10 fill the 440 high frame and the other 990 are not asked for.
    EXPECT_EQ(rows->configured, 10); // 440 / 44
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_EQ(table->madeCellCount(), 10u);
    // Scroll the whole table a little at a time: every row configured once, few cells made.
    for (double y = 0; y <= 44000 - 440; y += 22)
        table->setContentOffset({0, y});
    // Steps of 22 are half a row, so no row is jumped over, and a row keeps its cell while
    // visible. Between two rows 11 are partly in view, which explains the small limit on cells
    // made. The last offset, 44000 - 440 = 43560, puts row 43560 / 44 = 990 at the top.
    EXPECT_EQ(rows->configured, 1000);
    EXPECT_LE(table->madeCellCount(), 12u);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 990}));
    EXPECT_EQ(table->visibleCells().size(), 10u);
    // Row 0 has long been scrolled away, and a row without a cell gives null.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
}

TEST_F(TableViewTest, RowsStraddlingTheEdgesAreVisible) {
    makeTable(20);
    // The window now covers 22 to 462. Row 0 ends at 44 and row 10 starts at 440, so both are
    // partly inside and 11 rows count as visible.
    table->setContentOffset({0, 22});
    auto paths = table->indexPathsForVisibleRows();
    EXPECT_EQ(paths.front(), (IndexPath{0, 0}));
    EXPECT_EQ(paths.back(), (IndexPath{0, 10}));
}

TEST_F(TableViewTest, HeightsFromTheDelegateAndSelfSizingRows) {
    makeTable(3);
    // The rows cover 0 to 50, 50 to 150 and 150 to 200. A shared edge belongs to the lower row:
    // 149 is still row 1, 150 is row 2, and 200 lies past the last row and gives no path.
    rows->height = [](IndexPath p) { return p.row == 1 ? 100.0 : 50.0; };
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), Rect(0, 50, 375, 100));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 149}), (IndexPath{0, 1}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 150}), (IndexPath{0, 2}));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 200}));
}

// Heights start as estimates and are corrected as cells are made. At 50 a row, 440 needs 9 rows,
// so 9 are configured. Measured at 70 + 8 = 78, 6 rows are enough to fill the frame, while the 3
// others keep their measured height. The content is then 9 * 78 + 21 * 50 = 1752.
TEST_F(TableViewTest, SelfSizingRowsAreMeasuredWhenConfigured) {
    rows = std::make_shared<Rows>(30);
    table = TableView::create({0, 0, 375, 440});
    table->setRowHeight(TableView::automaticDimension);
    table->setEstimatedRowHeight(50);
    table->registerCell("cell", [] {
        auto cell = TableViewCell::create();
        cell->contentView()->addSubview(View::create({0, 0, 10, 70})); // the content is 70 high
        return cell;
    });
    table->setDataSource(rows);
    table->setDelegate(rows);
    // This table is not put on a screen, so the layout has to be asked for.
    table->layoutIfNeeded();
    // The configured rows are measured (70 + the bottom margin); the rest keep the estimate.
    int measured = rows->configured;
    EXPECT_EQ(measured, 9);                      // 440 / 50 by the estimate
    EXPECT_EQ(table->visibleCells().size(), 6u); // 440 / 78 once measured
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), Rect(0, 78, 375, 78));
    EXPECT_EQ(table->contentSize().height, measured * 78 + (30 - measured) * 50);
}

TEST_F(TableViewTest, TapSelectsAndTheDelegateHearsIt) {
    makeTable(5);
    EXPECT_TRUE(Inspector::tapText("row 2"));
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_FALSE(table->indexPathForSelectedRow()); // deselected by the delegate
    // Selecting from code marks the cell but skips the delegate, so nothing deselects it again.
    table->selectRowAtIndexPath({0, 3}, false, TableViewScrollPosition::None);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_EQ(rows->selected.size(), 1u); // selecting from code tells nobody
}

TEST_F(TableViewTest, SwipeToDeleteCommitsThroughTheDataSource) {
    makeTable(3);
    EXPECT_FALSE(table->swipeToDelete({0, 1})); // not editable
    rows->editable = true;
    // The swipe merely uncovers the delete button. The item goes when the button is tapped,
    // through tableView_commitEditingStyle_forRowAtIndexPath, which also ends the confirmation.
    EXPECT_TRUE(table->swipeToDelete({0, 1}));
    EXPECT_NE(Inspector::screenText().find("row 0.1: row 1 [删除]"), std::string::npos)
        << Inspector::screenText();
    EXPECT_TRUE(Inspector::tapText("删除"));
    EXPECT_EQ(rows->items, (std::vector<std::string>{"row 0", "row 2"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(table->deleteConfirmationIndexPath());
}

TEST_F(TableViewTest, TapElsewhereHidesTheDeleteButtonWithoutSelecting) {
    makeTable(3);
    rows->editable = true;
    table->swipeToDelete({0, 1});
    // The tap does find its target and returns true, but it is spent on closing the open delete
    // button, so the delegate hears of no selection.
    EXPECT_TRUE(Inspector::tapText("row 0"));
    EXPECT_TRUE(rows->selected.empty());
    EXPECT_EQ(Inspector::findText("删除"), nullptr);
}

TEST_F(TableViewTest, EditingModeOffersDeletionOnEveryEditableRow) {
    makeTable(2);
    rows->editable = true;
    table->setEditing(true, true);
    EXPECT_EQ(Inspector::findAllText("删除").size(), 2u);
    EXPECT_TRUE(Inspector::tapText("row 0")); // no selection while editing
    EXPECT_TRUE(rows->selected.empty());
    // The button is taken from the cell of row 0, as the text "删除" stands on both rows. After the
    // deletion "row 1" moves up to row 0 and keeps its button, because editing mode belongs to the
    // table.
    Inspector::tap(table->cellForRowAtIndexPath({0, 0})->deleteConfirmationButton());
    EXPECT_EQ(rows->items, (std::vector<std::string>{"row 1"}));
    EXPECT_EQ(Inspector::findAllText("删除").size(), 1u); // still editing
    table->setEditing(false, false);
    EXPECT_TRUE(Inspector::findAllText("删除").empty());
}

TEST_F(TableViewTest, InconsistentDeletionReloadsInsteadOfCorrupting) {
    makeTable(3);
    // One row taken from 3 should leave 2, but the data source still answers 3. The table goes by
    // the data and ends with 3 rows and 3 cells.
    table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::None); // data still has 3 rows
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->visibleCells().size(), 3u);
}

TEST_F(TableViewTest, ReloadAfterShrinkingKeepsTheOffsetInRange) {
    makeTable(100);
    table->setContentOffset({0, 3000});
    rows->items.resize(5);
    table->reloadData();
    // Five rows are 220 high, less than the 440 high frame, so the old offset of 3000 falls back
    // to 0.
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->visibleCells().size(), 5u);
}

TEST_F(TableViewTest, ScrollToRowPositions) {
    makeTable(100);
    // Row 50 covers 50 * 44 = 2200 to 2244. Top puts its upper edge at the top of the frame;
    // Bottom puts its lower edge at the bottom, at 2244 - 440 = 1804.
    table->scrollToRowAtIndexPath({0, 50}, TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 2200);
    table->scrollToRowAtIndexPath({0, 50}, TableViewScrollPosition::Bottom, false);
    EXPECT_EQ(table->contentOffset().y, 2244 - 440);
    table->scrollToRowAtIndexPath({0, 99}, TableViewScrollPosition::Top, true);
    // The animated scroll hasn't moved yet. Row 99 starts at 4356, but the list can't go beyond
    // 4400 - 440 = 3960, and that is where it stops.
    EXPECT_EQ(table->contentOffset().y, 2244 - 440);
    rig.env.advance(0.3);
    EXPECT_EQ(table->contentOffset().y, 44 * 100 - 440); // clamped to the end
}

TEST_F(TableViewTest, SectionsWithTitlesAndTableHeader) {
    // Both sections share the two items inherited from Rows, so each is a 28 high title plus 2 *
    // 44 = 88 of rows.
    struct Sections : Rows {
        Sections() : Rows(2) {}
        int numberOfSectionsInTableView(TableView&) override { return 2; }
        std::string tableView_titleForHeaderInSection(TableView&, int s) override { return s ? "B" : "A"; }
    };
    makeTable(0);
    auto sections = std::make_shared<Sections>();
    table->setDataSource(sections);
    table->setDelegate(sections);
    table->setTableHeaderView(View::create({0, 0, 375, 100}));
    table->reloadData();
    // The table header takes 100 and section 0 takes 28 + 88, so the second title starts at 216. A
    // second section of the same height makes the content 332 high.
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 100 + 28 + 88, 375, 28));
    EXPECT_EQ(table->contentSize().height, 100 + 2 * (28 + 88));
    std::string screen = Inspector::screenText();
    EXPECT_NE(screen.find("\"A\"\nrow 0.0: row 0\nrow 0.1: row 1\n\"B\"\nrow 1.0: row 0"), std::string::npos)
        << screen;
}

TEST_F(TableViewTest, PullToRefreshBeginsOnceAndEnds) {
    makeTable(30);
    int refreshes = 0;
    auto owner = std::make_shared<int>(0);
    table->setRefreshHeader(RefreshHeader::create(owner, [&] { ++refreshes; }));
    table->beginDragging();
    // A drag puts the run loop into tracking mode until the release, which
    // DefaultModeTimersWaitWhileDragging relies on.
    EXPECT_EQ(rig.env.loop().mode(), RunLoopMode::Tracking);
    table->dragTo({0, -30});
    table->endDragging();
    EXPECT_EQ(refreshes, 0); // not far enough
    rig.env.advance(1);
    EXPECT_EQ(table->contentOffset().y, 0);

    table->beginDragging();
    table->dragTo({0, -80});
    // At -80 the header is ready but nothing has run; the callback comes with the release.
    EXPECT_EQ(table->refreshHeader()->state(), RefreshState::Pulling);
    table->endDragging();
    EXPECT_EQ(rig.env.loop().mode(), RunLoopMode::Default);
    EXPECT_EQ(refreshes, 1);
    table->refreshHeader()->beginRefreshing(); // already refreshing: not again
    EXPECT_EQ(refreshes, 1);
    rig.env.advance(1);
    // While refreshing, the list settles just far enough down to show the header. endRefreshing
    // takes back the inset and the offset without the clock moving.
    EXPECT_EQ(table->contentOffset().y, -RefreshHeader::height); // rests showing the header
    EXPECT_NE(Inspector::screenText().find("(正在刷新数据中...)"), std::string::npos);
    table->refreshHeader()->endRefreshing();
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
    table->refreshHeader()->beginRefreshing(); // from code
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TableViewTest, LoadMoreFooterBeginsAtTheEndUntilNoMoreData) {
    makeTable(20);
    int loads = 0;
    auto owner = std::make_shared<int>(0);
    table->setRefreshFooter(RefreshFooter::create(owner, [&] { ++loads; }));
    // Read from the table after the footer is attached, and read again before the second pull, so
    // each pull goes 60 past whatever the end is by then.
    double end = table->maximumOffset().y;
    table->beginDragging();
    table->dragTo({0, end + 60});
    table->endDragging();
    EXPECT_EQ(loads, 1);
    // From here the same pull must not load. resetNoMoreData lifts the block, and the start from
    // code then makes the second load.
    table->refreshFooter()->endRefreshingWithNoMoreData();
    rig.env.advance(1);
    table->beginDragging();
    table->dragTo({0, table->maximumOffset().y + 60});
    table->endDragging();
    EXPECT_EQ(loads, 1);
    table->refreshFooter()->resetNoMoreData();
    table->refreshFooter()->beginRefreshing();
    EXPECT_EQ(loads, 2);
}

TEST_F(TableViewTest, DefaultModeTimersWaitWhileDragging) {
    makeTable(30);
    int ticks = 0;
    auto owner = std::make_shared<int>(0);
    auto timer = Timer::scheduled(1, Repeats::Yes, owner, [&](Timer&) { ++ticks; });
    table->beginDragging();
    rig.env.advance(3);
    // Three seconds pass without a tick of the one-second timer. After the release at least one
    // tick follows within half a second; the test leaves open how many.
    EXPECT_EQ(ticks, 0);
    table->endDragging();
    rig.env.advance(0.5);
    EXPECT_GE(ticks, 1);
    // The timer repeats and its callback writes to a local variable, so it is stopped before the
    // test returns.
    timer->invalidate();
}

} // namespace
} // namespace platform::test

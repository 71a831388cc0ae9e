/*
 * Checks the collection view with its flow layout: where items go, how few cells are made, and
 * what size a view has when it is dequeued. One object acts as data source and delegate; it
 * configures cells on request and records what it was asked. A test sets up a layout and hands it
 * to make, which registers the cell and header factories, connects that object and puts a 320 x
 * 200 grid on the screen. Geometry is then read from the grid, and what the user would see from
 * the inspector.
 */
#include "UiRig.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count;
    // Counts requests for a cell, not cells made: a reused cell is counted again each time it is
    // configured.
    int configured = 0;
    std::vector<Size> cellSizes;
    std::vector<IndexPath> selected;
    explicit Items(int n) : count(n) {}
    int collectionView_numberOfItemsInSection(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView& view,
                                                                              IndexPath path) override {
        ++configured;
        auto cell = view.dequeueReusableCellWithReuseIdentifier_forIndexPath("item", path);
        // Recorded straight after the dequeue, before anything is put in the cell, so it shows the
        // size the data source has to work with.
        cellSizes.push_back(cell->bounds().size);
        // Relies on the label with tag 1 that the factory in make puts into each cell; without it
        // the pointer would be null. The text is set on every request because a reused cell still
        // carries its former item's.
        auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1));
        label->setText("频道" + std::to_string(path.row));
        return cell;
    }
    std::shared_ptr<CollectionReusableView> collectionView_viewForSupplementaryElementOfKind_atIndexPath(
        CollectionView& view, const std::string& kind, IndexPath path) override {
        auto header =
            view.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(kind, "head", path);
        header->setAccessibilityLabel("我的频道");
        // Laid out at the size the header has when it comes out of the queue.
        if (!header->viewWithTag(2)) {
            auto title = Label::create(header->bounds(), "2026年12月13日中奖用户");
            title->setTag(2);
            header->addSubview(title);
        }
        return header;
    }
    void collectionView_didSelectItemAtIndexPath(CollectionView&, IndexPath path) override {
        selected.push_back(path);
    }
};

class CollectionViewTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<CollectionView> grid;
    std::shared_ptr<Items> items;
    // The layout must be set up before it is passed in, since showing the screen is the last step
    // here. The factories are registered ahead of the data source because the data source dequeues
    // by their identifiers.
    void make(int n, std::shared_ptr<CollectionViewFlowLayout> layout) {
        items = std::make_shared<Items>(n);
        grid = CollectionView::create({0, 0, 320, 200}, layout);
        grid->registerCell("item", [] {
            auto cell = CollectionViewCell::create();
            auto label = Label::create();
            label->setTag(1);
            cell->contentView()->addSubview(label);
            return cell;
        });
        grid->registerSupplementaryView(CollectionElementKindSectionHeader, "head",
                                        [] { return CollectionReusableView::create(); });
        grid->setDataSource(items);
        grid->setDelegate(items);
        auto screen = ViewController::create();
        screen->view()->addSubview(grid);
        rig.show(screen);
    }
};

TEST_F(CollectionViewTest, FlowLayoutWrapsLinesWithSpacingAndInsets) {
    auto layout = CollectionViewFlowLayout::create();
    layout->itemSize = {68, 34};
    layout->minimumInteritemSpacing = 6;
    layout->minimumLineSpacing = 6;
    layout->sectionInset = {10, 16, 10, 16};
    layout->headerReferenceSize = {0, 30};
    make(9, layout);
    // A fourth item would end at 16 + 4 * 68 + 3 * 6 = 306, past 320 - 16: three per line.
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 0}), Rect(16, 40, 68, 34));
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 3}), Rect(16, 80, 68, 34));
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 5}), Rect(164, 80, 68, 34));
    EXPECT_EQ(grid->contentSize(), (Size{320, 30 + 10 + 3 * 34 + 2 * 6 + 10}));
    // x = 170 falls within the item from 164 to 232, while 160 lies between the end of its
    // neighbour at 158 and the start at 164.
    EXPECT_EQ(grid->indexPathForItemAtPoint({170, 90}), (IndexPath{0, 5}));
    EXPECT_FALSE(grid->indexPathForItemAtPoint({160, 90})); // the gap between items
}

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndTapsSelect) {
    auto layout = CollectionViewFlowLayout::create();
    layout->itemSize = {100, 100};
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    make(300, layout); // 3 per line, 100 lines
    // The grid is 200 high and so shows two lines of three items; the other 294 are not asked for.
    EXPECT_EQ(items->configured, 6);
    // 5000 points down are 50 lines of three items, so item 150 comes first.
    grid->setContentOffset({0, 5000});
    EXPECT_EQ(grid->indexPathsForVisibleItems().front(), (IndexPath{0, 150}));
    // Scrolling past 49 screens of items must reuse cells: twice the number visible is the most
    // that may ever have been made.
    EXPECT_LE(grid->madeCellCount(), 12u);
    EXPECT_TRUE(Inspector::tapText("频道151"));
    EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 151}}));
    std::string screen = Inspector::screenText();
    // The three items of the first visible line have to follow one another directly in the text,
    // in reading order.
    EXPECT_NE(screen.find("item 0.150: 频道150\nitem 0.151: 频道151\nitem 0.152: 频道152\n"),
              std::string::npos)
        << screen;
}

TEST_F(CollectionViewTest, HorizontalLayoutFillsColumns) {
    auto layout = CollectionViewFlowLayout::create();
    // Items now fill a column from top to bottom before the next one begins, so interitem spacing
    // runs downwards and line spacing across. Two items need 90 + 10 + 90 = 190 of the 200 points,
    // and a third would not fit. Five items thus make three columns, 3 * 90 + 2 * 10 = 290 wide.
    layout->scrollDirection = ScrollDirection::Horizontal;
    layout->itemSize = {90, 90};
    layout->minimumInteritemSpacing = 10;
    layout->minimumLineSpacing = 10;
    make(5, layout);
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 1}), Rect(0, 100, 90, 90));
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 2}), Rect(100, 0, 90, 90));
    EXPECT_EQ(grid->contentSize(), (Size{290, 200}));
}

// As on the phone, a cell or header comes out of the queue at its place in the layout: what the
// data source lays out in it by its bounds is shown.
TEST_F(CollectionViewTest, DequeuedViewsHaveTheirLayoutSize) {
    auto layout = CollectionViewFlowLayout::create();
    layout->itemSize = {90, 40};
    layout->headerReferenceSize = {320, 30};
    make(2, layout);
    rig.window->layoutIfNeeded();
    // Exactly two entries also means that each item was configured only once.
    EXPECT_EQ(items->cellSizes, (std::vector<Size>{{90, 40}, {90, 40}}));
    auto title = Inspector::findText("2026年12月13日中奖用户");
    ASSERT_NE(title, nullptr);
    // The title took its frame from the header's bounds at the dequeue, so this is the header's
    // size at that moment. Had the header been empty then, the title would have no area and
    // nothing would be drawn below.
    EXPECT_EQ(title->frame(), Rect(0, 0, 320, 30));
    EXPECT_GT(Inspector::drawnPixels(*title), 100);
    for (auto& mark : Inspector::marks())
        EXPECT_NE(mark.view, title) << mark.line();
}

} // namespace
} // namespace platform::test

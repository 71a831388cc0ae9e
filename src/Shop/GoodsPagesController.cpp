/*
 * Builds the table and the empty-list view in buildList, which has to run before the other
 * methods, since they use myTableView and nodataView without checking them. The first appearance
 * starts the refresh header, whose action is the subclass's headerRefreshData; the subclass then
 * hands the outcome back through pageDidLoad or pageDidFail, and both end in stopRefreshing.
 * refreshMark links the two halves: pageDidLoad sets it and viewDidAppear reads it. Scrolling only
 * shifts the empty-list view and touches no list data.
 */
#include "Shop/GoodsPagesController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Shop/GoodsInfoCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

namespace veltrox {

void GoodsPagesController::buildList(const std::string& title, const std::string& emptyText,
                                     const std::string& listId) {
    setTitle(title);
    m_emptyText = emptyText;
    auto self = this->self<GoodsPagesController>();
    enableSwipeBack();

    auto screen = platform::Screen::main().bounds();
    // The height is what remains of the screen below the navigation bar, so the centring further
    // down works on the visible area.
    myTableView =
        platform::TableView::create({0, 0, screen.width(), ScreenKit::belowNavigationBar(screen.height())});
    myTableView->setAccessibilityIdentifier(listId);
    myTableView->setTableFooterView(platform::View::create());
    myTableView->setShowsVerticalScrollIndicator(false);
    myTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    myTableView->registerCell(GoodsInfoCell::reuseIdentifier, [] { return GoodsInfoCell::loadFromNib(); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    myTableView->setRefreshHeader(platform::RefreshHeader::create(
        self, platform::bindWeak(self, &GoodsPagesController::headerRefreshData)));
    myTableView->setRefreshFooter(platform::RefreshFooter::create(
        self, platform::bindWeak(self, &GoodsPagesController::footerRefreshData)));
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &GoodsPagesController::doBack));

    nodataView = NoDataView::loadFromNib();
    nodataView->setAccessibilityIdentifier(listId + "Empty");
    auto box = nodataView->frame();
    // Centres the view at the size it was loaded with: a 200 by 160 box in a 375 by 600 table
    // lands at x 87.5, y 220.
    nodataView->setFrame({(myTableView->frame().width() - box.width()) / 2,
                          (myTableView->frame().height() - box.height()) / 2, box.width(), box.height()});
    // tipsLbl is a weak reference, so it is locked first and the text is skipped when the label is
    // gone.
    if (auto tips = nodataView->tipsLbl.lock()) tips->setText(emptyText);
    // Hidden until a reply says the list is empty; touches pass through so the list can be pulled.
    nodataView->setHidden(true);
    nodataView->setUserInteractionEnabled(false);
    view()->addSubview(myTableView);
    view()->addSubview(nodataView);
}

void GoodsPagesController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    ScreenKit::standardBars(navigationController().get());
}

void GoodsPagesController::viewDidAppear(bool) {
    // A failed load leaves refreshMark as it was, so coming back to the screen tries again.
    if (refreshMark != 1) myTableView->refreshHeader()->beginRefreshing();
}

// The caller must have updated its rows first, because reloadData asks the data source for them
// here.
void GoodsPagesController::pageDidLoad(bool empty) {
    nodataView->setHidden(!empty);
    if (auto tips = nodataView->tipsLbl.lock()) tips->setText(m_emptyText);
    refreshMark = 1;
    myTableView->reloadData();
    stopRefreshing();
}

// Rows, empty-list view and refreshMark stay untouched, so a failed reload keeps showing the rows
// of the last good one.
void GoodsPagesController::pageDidFail(const platform::Error& error) {
    WiFiUtil::showMessage(error.description);
    stopRefreshing();
}

void GoodsPagesController::noMorePages(const char* text) {
    PageTable::endOfList(*myTableView, text);
}

void GoodsPagesController::stopRefreshing() {
    PageTable::stopRefreshing(*myTableView);
}

std::string GoodsPagesController::joinText(const std::string& joinPeople) {
    // The text goes through an integer, so "12" gives "已有12人参与".
    return "已有" + std::to_string(ModelFill::integerOf(joinPeople)) + "人参与";
}

double GoodsPagesController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return GoodsInfoCell::rowHeight;
}

void GoodsPagesController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The empty-list view moves with the content while the list is pulled.
    if (&scrollView != myTableView.get() || !myTableView->bounces() || !nodataView->superview()) return;
    auto frame = nodataView->frame();
    // Worked out from the centre each time instead of added to the old position, so the view
    // cannot drift: with a centred y of 220, a pull to offset -60 gives 280.
    frame.origin.y = (myTableView->frame().height() - frame.height()) / 2 - myTableView->contentOffset().y;
    nodataView->setFrame(frame);
}

} // namespace veltrox

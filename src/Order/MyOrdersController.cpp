/*
 * Shows the user's orders as side-by-side tab pages under a strip of tab buttons with a moving
 * underline. The pages object holds the rows and the selected index; the table methods here find
 * their rows through each table's tag. A button tap first scrolls the pages, while a swipe reports
 * back through pagesDidSettle, and both end in selectBtnWithIndex, which restyles the buttons and
 * then selects and refreshes the tab. A tapped row opens the order's detail page, which later
 * calls orderDidLoad so that the matching rows take over the new status.
 */
#include "Order/MyOrdersController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/OrderCell.h"
#include "Order/OrderDetailController.h"
#include "Order/OrderStatus.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace veltrox {

namespace {

constexpr double kChrome = 101; // the navigation bar and the tab strip above the pages
constexpr double kNoDataWidth = 130, kNoDataHeight = 126;
const platform::Color kTabGrey = platform::Color::white(0.6);

} // namespace

std::shared_ptr<MyOrdersController> MyOrdersController::create() {
    return std::shared_ptr<MyOrdersController>(new MyOrdersController());
}

// Gives the plain decimal index, so 3 becomes "3". The same text goes to the server as
// "order_type" and ends the accessibility identifiers of the tables and empty views, so a change
// of format reaches all of them.
std::string MyOrdersController::tabKey(int64_t index) {
    return platform::Text::format("%ld", static_cast<long>(index));
}

// The tab grey is handed over as the fallback colour; the choice of colour by status belongs to
// OrderStatus.
platform::Color MyOrdersController::getColorWithTitle(const std::string& status) {
    return OrderStatus::of(status).color(kTabGrey);
}

double MyOrdersController::pageWidth() const {
    return platform::Screen::main().bounds().width();
}

void MyOrdersController::viewDidLoad() {
    auto self = this->self<MyOrdersController>();
    setTitle("我的订单");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MyOrdersController::doBack));
    enableSwipeBack();
    auto screen = platform::Screen::main().bounds();
    double width = screen.width();
    view()->setBackgroundColor(ScreenKit::pageBackground());
    // The strip is 3 points higher than the buttons: with tabHeight 34 the underline takes 34 to
    // 36 and the separator starts at 36, inside a strip of 37.
    topScrollView = platform::ScrollView::create({0, 0, width, tabHeight + 3});
    topScrollView->setBackgroundColor(platform::Color::white());
    topScrollView->setScrollEnabled(false); // the six tabs fit the strip
    view()->addSubview(topScrollView);
    addTitleBtns();
    addTableviews();
    // Both methods that move the underline use this view without a null check, so it has to exist
    // before the pages report a scroll or come to rest.
    line = platform::View::create({0, tabHeight, width / tabCount, 2});
    line->setAccessibilityIdentifier("ordersTabLine");
    line->setBackgroundColor(ScreenKit::green());
    auto separator = platform::View::create({0, tabHeight + 2, width, ScreenKit::hairline()});
    separator->setBackgroundColor(kTabGrey);
    topScrollView->addSubview(line);
    topScrollView->addSubview(separator);
    lineHeightConstraint = platform::LayoutConstraint::create("lineHeightConstraint", ScreenKit::hairline());
    view()->addConstraint(lineHeightConstraint);
}

void MyOrdersController::addTitleBtns() {
    double width = pageWidth() / tabCount;
    // Buttons are made from ordersTypeText but their width comes from tabCount, so the two must
    // agree in number. On a screen 360 wide each button is 60 wide and button 2 starts at 120.
    for (size_t i = 0; i < ordersTypeText.size(); ++i) {
        auto button = platform::Button::create(platform::ButtonType::Custom,
                                               {static_cast<double>(i) * width, 0, width, tabHeight});
        // The tag is the tab's index; chooseType reads it back to know which page to show.
        button->setTag(static_cast<int>(i));
        button->setTitle(ordersTypeText[i]);
        button->setTitleFont(platform::Font::systemFont(15));
        button->setTitleColor(kTabGrey);
        button->addTarget(self<MyOrdersController>(), platform::ControlEvent::TouchUpInside,
                          &MyOrdersController::chooseType);
        topScrollView->addSubview(button);
        titleBtns.push_back(button);
    }
}

void MyOrdersController::addTableviews() {
    auto self = this->self<MyOrdersController>();
    auto screen = platform::Screen::main().bounds();
    // The page area begins under the strip and ends at the bottom of the screen: kChrome counts
    // from the top of the screen, while the frame's y leaves out the navigation bar. On a screen
    // 568 high the pages are 467 high. The controller owns m_pages, so the callbacks are bound
    // weakly; a strong reference back would keep both alive.
    m_pages = SegmentedPages<OrderModal>::create(
        {.segments = tabCount,
         .frame = {0, kChrome - ScreenKit::kNavigationBar, screen.width(), screen.height() - kChrome},
         .cursor = &OrderModal::order_sn,
         .noMore = noMore,
         .load = &MyOrdersController::reloadDataWithIndex,
         .dataSource = self,
         .delegate = self,
         .settled = platform::bindWeak(self, &MyOrdersController::pagesDidSettle),
         .scrolled = platform::bindWeak(self,
                                        [](MyOrdersController& list, double offset) {
                                            // The pages report an absolute offset, and
                                            // setLineWithOffDistance wants the distance from the
                                            // selected page. At width 360 with tab 1 selected, an
                                            // offset of 540 gives 540 - 360 = 180, half a page to
                                            // the right.
                                            list.setLineWithOffDistance(
                                                offset - static_cast<double>(list.m_pages->current()) *
                                                             list.pageWidth());
                                        })},
        [](int64_t index, platform::TableView& table, NoDataView& empty) {
            table.setAccessibilityIdentifier("ordersTable" + tabKey(index));
            table.registerCell(OrderCell::reuseIdentifier, [] { return OrderCell::loadFromNib(); });
            empty.setAccessibilityIdentifier("ordersEmpty" + tabKey(index));
            empty.setFrame({0, 0, kNoDataWidth, kNoDataHeight});
        });
    m_pages->view()->setAccessibilityIdentifier("ordersPages");
    view()->addSubview(m_pages->view());
}

// Runs on the first appearance and again on each return from a pushed page. Selecting the current
// tab again styles its button and gives autoRefresh the chance to load it.
void MyOrdersController::viewDidAppear(bool) {
    selectBtnWithIndex(m_pages->current());
}

// ---- Tabs

void MyOrdersController::selectBtnWithIndex(int64_t index) {
    // An index without a button is dropped here, because the lines below index titleBtns
    // unchecked.
    if (index < 0 || static_cast<size_t>(index) >= titleBtns.size()) return;
    // The old button is found through current(), which this method changes only after the
    // animation. It must therefore be read before select() runs.
    auto previous = titleBtns[static_cast<size_t>(m_pages->current())],
         next = titleBtns[static_cast<size_t>(index)];
    auto self = this->self<MyOrdersController>();
    // The animation block captures the two button pointers by reference, so it has to run before
    // this method returns. The completion copies the index instead, because it may run later.
    platform::View::animate(
        {.duration = 0.5},
        [&] {
            // The old button is reset before the new one is highlighted. When both are the same
            // button, as on first appearance, this order leaves it highlighted; the other way
            // round it would end up grey.
            previous->setTitleFont(platform::Font::systemFont(15));
            previous->setTitleColor(kTabGrey);
            next->setTitleFont(platform::Font::systemFont(16));
            next->setTitleColor(ScreenKit::green());
        },
        platform::bindWeak(self,
                           [index](MyOrdersController& list) {
                               // autoRefresh takes no index and works on the selected tab, so
                               // select has to come first.
                               list.m_pages->select(index);
                               list.m_pages->autoRefresh();
                           }),
        self);
}

// Slides the pages to the tapped tab and leaves the button styling and the selection to
// selectBtnWithIndex once the slide is done. Until then current() still names the old tab.
void MyOrdersController::chooseType(platform::Control& sender) {
    int64_t index = sender.tag();
    auto self = this->self<MyOrdersController>();
    platform::View::animate(
        {.duration = 0.3, .curve = platform::AnimationCurve::EaseOut},
        [&] {
            // Pages lie one screen width apart: tab 2 on a screen 360 wide is at offset 720.
            m_pages->view()->setContentOffset({static_cast<double>(index) * pageWidth(), 0});
        },
        platform::bindWeak(self, [index](MyOrdersController& list) { list.selectBtnWithIndex(index); }),
        self);
}

// Puts the underline exactly under a tab, the same place setLineWithOffDistance computes for a
// distance of 0 from that tab.
void MyOrdersController::selectLineWithIndex(int64_t index) {
    double width = pageWidth() / tabCount;
    platform::View::animate({.duration = 0.3}, [&] {
        line->setFrame({static_cast<double>(index) * width, tabHeight, width, 2});
    });
}

// Follows the finger without animation. One page of scrolling moves the underline by one tab,
// hence the division by tabCount. At width 360 with tab 1 selected and a distance of 180, the
// underline stands at 180 / 6 + 60 = 90, halfway between tabs 1 and 2.
void MyOrdersController::setLineWithOffDistance(double distance) {
    double width = pageWidth() / tabCount;
    line->setFrame(
        {distance / tabCount + static_cast<double>(m_pages->current()) * width, tabHeight, width, 2});
}

void MyOrdersController::pagesDidSettle(int64_t index) {
    selectBtnWithIndex(index);
    selectLineWithIndex(index);
}

// The tables' scrolling arrives here because this controller is their delegate; the pages object
// needs it and gets it passed on.
void MyOrdersController::scrollViewDidScroll(platform::ScrollView& table) {
    m_pages->tableDidScroll(table);
}

// ---- Loading

void MyOrdersController::reloadDataWithIndex(int64_t index, const std::string& startId,
                                             SegmentedPages<OrderModal>::Loaded loaded,
                                             SegmentedPages<OrderModal>::Failed failed) {
    EBusinessServer::getMyOrders({{"order_type", tabKey(index)}, {"start", startId}}, std::move(loaded),
                                 std::move(failed));
}

// ---- Rows

int MyOrdersController::tableView_numberOfRowsInSection(platform::TableView& table, int) {
    // The table's tag is its tab index. The count and the cells read the same rows by that tag, so
    // a table keeps showing its own tab whichever one is selected.
    return static_cast<int>(m_pages->rows(table.tag()).size());
}

double MyOrdersController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return OrderCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
MyOrdersController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    // The cast is unchecked and relies on addTableviews registering OrderCell under this
    // identifier.
    auto cell = std::static_pointer_cast<OrderCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(OrderCell::reuseIdentifier, path));
    const OrderModal& order = m_pages->rows(table.tag()).at(static_cast<size_t>(path.row));
    cell->showGoods(order.promotion_number, order.goods_name, order.goods_img_url);
    cell->speLbl->setText(order.specification);
    cell->totalPriceLbl->setText(ShopText::price(order.total_account));
    cell->countLbl->setText(
        platform::Text::format("%lld", static_cast<long long>(ModelFill::integerOf(order.quantity))));
    cell->statusLbl->setText(order.order_status);
    cell->statusLbl->setTextColor(getColorWithTitle(order.order_status));
    cell->BottomLineHeight->setConstant(ScreenKit::hairline());
    // The cell reads its constraint constants in layoutSubviews, so a changed constant shows only
    // after a new layout pass.
    cell->setNeedsLayout();
    return cell;
}

void MyOrdersController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& orders = m_pages->rows(table.tag());
    auto navigation = navigationController();
    // The row is checked against the current list before it is used as an index, and without a
    // navigation controller there is nowhere to push to.
    if (!navigation || static_cast<size_t>(path.row) >= orders.size()) return;
    auto detail =
        std::dynamic_pointer_cast<OrderDetailController>(ShopScenes::scene("orderDetailController"));
    if (!detail) return;
    // The order number must be set before the push: the detail page requests its order with it as
    // soon as its view loads.
    detail->order_sn = orders[static_cast<size_t>(path.row)].order_sn;
    detail->myOrdersController = self<MyOrdersController>();
    navigation->pushViewController(detail, true);
}

void MyOrdersController::orderDidLoad(const OrderDetail& order) {
    // The pages exist only once the view has loaded, and a record without an order number cannot
    // be matched to a row.
    if (!m_pages || !order.order_sn.hasValue()) return;
    // The callback is given one row at a time and returns whether it changed that row. Fields
    // absent from the record keep the row's value, and comparing with a copy makes a record that
    // brings nothing new count as no change.
    m_pages->changeRows([&order](OrderModal& row) {
        if (row.order_sn != order.order_sn.value()) return false;
        OrderModal before = row;
        if (order.order_status.hasValue()) row.order_status = order.order_status.value();
        if (order.status_num.hasValue()) row.status_num = order.status_num.value();
        return !(row == before);
    });
}

} // namespace veltrox

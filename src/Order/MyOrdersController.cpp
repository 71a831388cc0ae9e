#include "Order/MyOrdersController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/OrderCell.h"
#include "Order/OrderDetailController.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopChrome.h"
#include "Shop/ShopPaging.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace veltrox {

namespace {

constexpr double kChrome = 101; // the navigation bar and the tab strip above the pages
constexpr double kNoDataWidth = 130, kNoDataHeight = 126;
const platform::Color kTabGrey = platform::Color::white(0.6);

} // namespace

std::shared_ptr<MyOrdersController> MyOrdersController::create() {
    return std::shared_ptr<MyOrdersController>(new MyOrdersController());
}

std::string MyOrdersController::tabKey(int64_t index) {
    return platform::Text::format("%ld", static_cast<long>(index));
}

platform::Color MyOrdersController::getColorWithTitle(const std::string& status) {
    return OrderCell::statusColor(status, kTabGrey);
}

double MyOrdersController::pageWidth() const {
    return platform::Screen::main().bounds().width();
}

void MyOrdersController::viewDidLoad() {
    auto self = this->self<MyOrdersController>();
    setTitle("我的订单");
    navigationItem()->setLeftBarButtonItem(ShopChrome::backButton(self, &MyOrdersController::doBack));
    enableSwipeBack();
    auto screen = platform::Screen::main().bounds();
    double width = screen.width(), height = screen.height();
    view()->setBackgroundColor(ScreenKit::pageBackground());
    topScrollView = platform::ScrollView::create({0, 0, width, tabHeight + 3});
    topScrollView->setBackgroundColor(platform::Color::white());
    topScrollView->setScrollEnabled(false); // the six tabs fit the strip
    mainScrollView =
        platform::ScrollView::create({0, kChrome - ScreenKit::kNavigationBar, width, height - kChrome});
    mainScrollView->setContentSize({tabCount * width, 0});
    mainScrollView->setPagingEnabled(true);
    mainScrollView->setBounces(false);
    mainScrollView->setDelegate(self);
    view()->addSubview(topScrollView);
    view()->addSubview(mainScrollView);
    addTitleBtns();
    addTableviews();
    line = platform::View::create({0, tabHeight, width / tabCount, 2});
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
    for (size_t i = 0; i < ordersTypeText.size(); ++i) {
        auto button = platform::Button::create(platform::ButtonType::Custom,
                                               {static_cast<double>(i) * width, 0, width, tabHeight});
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
    double width = pageWidth(), height = mainScrollView->frame().height();
    for (size_t i = 0; i < ordersTypeCode.size(); ++i) {
        auto index = static_cast<int64_t>(i);
        double x = static_cast<double>(i) * width;
        auto empty = NoDataView::loadFromNib();
        empty->setFrame(
            {x + width / 2 - kNoDataWidth / 2, height / 2 - kNoDataHeight / 2, kNoDataWidth, kNoDataHeight});
        empty->setTag(static_cast<int>(i));
        empty->setHidden(true); // until a reply says the tab is empty
        empty->setUserInteractionEnabled(false);
        auto table = platform::TableView::create({x, 0, width, height});
        table->setTag(static_cast<int>(i));
        table->setAccessibilityIdentifier("ordersTable" + tabKey(index));
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setTableFooterView(platform::View::create());
        table->registerCell(OrderCell::reuseIdentifier, [] { return OrderCell::loadFromNib(); });
        table->setDataSource(self);
        table->setDelegate(self);
        table->setRefreshHeader(platform::RefreshHeader::create(
            self,
            platform::bindWeak(self, [index](MyOrdersController& list) { list.headerRefresh(index); })));
        table->setRefreshFooter(platform::RefreshFooter::create(
            self,
            platform::bindWeak(self, [index](MyOrdersController& list) { list.footerRefresh(index); })));
        mainScrollView->addSubview(table);
        mainScrollView->addSubview(empty);
        tableViews.push_back(table);
        noDataViews.push_back(empty);
    }
}

void MyOrdersController::viewDidAppear(bool) {
    selectBtnWithIndex(currentIndex);
}

// ---- Tabs

void MyOrdersController::selectBtnWithIndex(int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= titleBtns.size()) return;
    auto previous = titleBtns[static_cast<size_t>(currentIndex)],
         next = titleBtns[static_cast<size_t>(index)];
    auto self = this->self<MyOrdersController>();
    platform::View::animate(
        {.duration = 0.5},
        [&] {
            previous->setTitleFont(platform::Font::systemFont(15));
            previous->setTitleColor(kTabGrey);
            next->setTitleFont(platform::Font::systemFont(16));
            next->setTitleColor(ScreenKit::green());
        },
        platform::bindWeak(
            self,
            [index](MyOrdersController& list) {
                list.currentIndex = index;
                auto mark = list.refreshMarkDict.find(tabKey(index));
                if (mark == list.refreshMarkDict.end() || mark->second != "1")
                    list.tableViews[static_cast<size_t>(index)]->refreshHeader()->beginRefreshing();
            }),
        self);
}

void MyOrdersController::chooseType(platform::Control& sender) {
    int64_t index = sender.tag();
    auto self = this->self<MyOrdersController>();
    platform::View::animate(
        {.duration = 0.3, .curve = platform::AnimationCurve::EaseOut},
        [&] {
            mainScrollView->setContentOffset({static_cast<double>(index) * pageWidth(), 0});
        },
        platform::bindWeak(self, [index](MyOrdersController& list) { list.selectBtnWithIndex(index); }),
        self);
}

void MyOrdersController::selectLineWithIndex(int64_t index) {
    double width = pageWidth() / tabCount;
    platform::View::animate({.duration = 0.3}, [&] {
        line->setFrame({static_cast<double>(index) * width, tabHeight, width, 2});
    });
}

void MyOrdersController::setLineWithOffDistance(double distance) {
    double width = pageWidth() / tabCount;
    line->setFrame({distance / tabCount + static_cast<double>(currentIndex) * width, tabHeight, width, 2});
}

void MyOrdersController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView == mainScrollView.get()) {
        setLineWithOffDistance(scrollView.contentOffset().x -
                               static_cast<double>(currentIndex) * pageWidth());
        return;
    }
    // The current tab's empty view moves with its table while the table is pulled.
    auto index = static_cast<size_t>(currentIndex);
    if (index >= noDataViews.size() || noDataViews[index]->superview() != mainScrollView) return;
    auto frame = noDataViews[index]->frame();
    frame.origin.y =
        (tableViews[index]->frame().height() - frame.height()) / 2 - scrollView.contentOffset().y;
    noDataViews[index]->setFrame(frame);
}

void MyOrdersController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    if (&scrollView != mainScrollView.get()) return;
    auto index = static_cast<int64_t>(std::trunc(scrollView.contentOffset().x / pageWidth()));
    selectBtnWithIndex(index);
    selectLineWithIndex(index);
}

void MyOrdersController::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrollView,
                                                                 bool decelerate) {
    // A swipe released right on a page does not decelerate: the pages have stopped all the same.
    if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

// ---- Loading

void MyOrdersController::headerRefresh(int64_t index) {
    reloadDataWithIndex(index, "");
}

void MyOrdersController::footerRefresh(int64_t index) {
    std::string key = tabKey(index);
    if (auto start = Paging::nextStart(haveNextDict[key] == "1", ordersDict[key], &OrderModal::order_sn))
        reloadDataWithIndex(index, *start);
    else
        ShopPaging::endOfList(*tableViews[static_cast<size_t>(index)], noMore);
}

void MyOrdersController::reloadDataWithIndex(int64_t index, const std::string& startId) {
    auto self = this->self<MyOrdersController>();
    EBusinessServer::getMyOrders(
        {{"order_type", tabKey(index)}, {"start", startId}},
        platform::bindWeak(self,
                           [index, ask = m_paging[index].ask(startId)](MyOrdersController& list,
                                                                       const ShopPage<OrderModal>& page) {
                               list.ordersDidLoad(index, ask, page);
                           }),
        platform::bindWeak(self, [index](MyOrdersController& list, const platform::Error& error) {
            list.ordersDidFail(index, error);
        }));
}

void MyOrdersController::ordersDidLoad(int64_t index, const Paging::Ask& ask,
                                       const ShopPage<OrderModal>& page) {
    std::string key = tabKey(index);
    auto& orders = ordersDict[key];
    if (!m_paging[index].apply(orders, ask, page.list, &OrderModal::order_sn))
        return ShopPaging::stopRefreshing(*tableViews[static_cast<size_t>(index)]);
    haveNextDict[key] = page.haveNext;
    noDataViews[static_cast<size_t>(index)]->setHidden(!orders.empty());
    refreshMarkDict[key] = "1";
    tableViews[static_cast<size_t>(index)]->reloadData();
    ShopPaging::stopRefreshing(*tableViews[static_cast<size_t>(index)]);
}

void MyOrdersController::ordersDidFail(int64_t index, const platform::Error& error) {
    ShopPaging::stopRefreshing(*tableViews[static_cast<size_t>(index)]);
    WiFiUtil::showMessage(error.description);
}

// ---- Rows

int MyOrdersController::tableView_numberOfRowsInSection(platform::TableView& table, int) {
    auto found = ordersDict.find(tabKey(table.tag()));
    return found == ordersDict.end() ? 0 : static_cast<int>(found->second.size());
}

double MyOrdersController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return OrderCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
MyOrdersController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::static_pointer_cast<OrderCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(OrderCell::reuseIdentifier, path));
    const OrderModal& order = ordersDict[tabKey(table.tag())].at(static_cast<size_t>(path.row));
    cell->showGoods(order.promotion_number, order.goods_name, order.goods_img_url);
    cell->speLbl->setText(order.specification);
    cell->totalPriceLbl->setText(ShopText::price(order.total_account));
    cell->countLbl->setText(
        platform::Text::format("%lld", static_cast<long long>(ModelFill::integerOf(order.quantity))));
    cell->statusLbl->setText(order.order_status);
    cell->statusLbl->setTextColor(getColorWithTitle(order.order_status));
    cell->BottomLineHeight->setConstant(ScreenKit::hairline());
    cell->setNeedsLayout();
    return cell;
}

void MyOrdersController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& orders = ordersDict[tabKey(table.tag())];
    auto navigation = navigationController();
    if (!navigation || static_cast<size_t>(path.row) >= orders.size()) return;
    auto detail =
        std::dynamic_pointer_cast<OrderDetailController>(ShopScenes::scene("orderDetailController"));
    if (!detail) return;
    detail->order_sn = orders[static_cast<size_t>(path.row)].order_sn;
    detail->myOrdersController = self<MyOrdersController>();
    navigation->pushViewController(detail, true);
}

} // namespace veltrox

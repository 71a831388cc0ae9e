#include "Order/Voucher/MyVouchersController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/Voucher/MyVoucherCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopChrome.h"
#include "Shop/ShopPaging.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewAnimation.h"

namespace veltrox {

namespace {
constexpr int64_t kSegments = 2;
constexpr double kSegmentSlide = 0.4; // seconds
constexpr const char* kNoMore = "亲~您已看完全部内容";
} // namespace

std::shared_ptr<MyVouchersController> MyVouchersController::create() {
    return std::shared_ptr<MyVouchersController>(new MyVouchersController());
}

void MyVouchersController::viewDidLoad() {
    auto self = this->self<MyVouchersController>();
    navigationItem()->setLeftBarButtonItem(ShopChrome::backButton(self, &MyVouchersController::doBack));
    enableSwipeBack();

    segCtrl = platform::SegmentedControl::create({"未消费", "已消费"}, {0, 0, 160, 30});
    segCtrl->setTintColor(ScreenKit::green());
    segCtrl->setSelectedSegmentIndex(0);
    segCtrl->addTarget(self, platform::ControlEvent::ValueChanged, &MyVouchersController::tapSegment);
    navigationItem()->setTitleView(segCtrl);

    auto bounds = platform::Screen::main().bounds();
    scrollView =
        platform::ScrollView::create({0, 0, bounds.width(), ScreenKit::belowNavigationBar(bounds.height())});
    scrollView->setContentSize({2 * bounds.width(), 0});
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setBounces(false);
    scrollView->setDelegate(self);
    view()->setBackgroundColor(ScreenKit::pageBackground());
    view()->addSubview(scrollView);
    addTableViews();
}

void MyVouchersController::addTableViews() {
    auto self = this->self<MyVouchersController>();
    auto bounds = platform::Screen::main().bounds();
    double width = bounds.width(), height = ScreenKit::belowNavigationBar(bounds.height());
    for (int64_t i = 0; i < kSegments; ++i) {
        auto table = platform::TableView::create({double(i) * width, 0, width, height});
        // Each table's spinners load their own segment.
        table->setRefreshHeader(platform::RefreshHeader::create(
            self, platform::bindWeak(self, [i](MyVouchersController& screen) { screen.headerRefresh(i); })));
        table->setRefreshFooter(platform::RefreshFooter::create(
            self, platform::bindWeak(self, [i](MyVouchersController& screen) { screen.footerRefresh(i); })));
        table->setBackgroundColor(ScreenKit::pageBackground());
        table->setTag(int(i));
        table->registerCell(MyVoucherCell::reuseIdentifier, [] { return MyVoucherCell::loadFromNib(); });
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setTableFooterView(platform::View::create());
        table->setDataSource(self);
        table->setDelegate(self);

        auto empty = NoDataView::loadFromNib();
        if (auto tips = empty->tipsLbl.lock()) tips->setText("暂无相关消费券");
        auto box = empty->frame();
        empty->setFrame({table->frame().midX() - box.width() / 2, table->frame().midY() - box.height() / 2,
                         box.width(), box.height()});
        empty->setHidden(true);                  // until the segment's first reply says it is empty
        empty->setUserInteractionEnabled(false); // an empty list can still be pulled
        scrollView->addSubview(table);
        scrollView->addSubview(empty);
        tableViewList.push_back(table);
        nodataViewDict[keyOf(i)] = empty;
    }
}

void MyVouchersController::viewDidAppear(bool) {
    autoRefresh();
}

// ---- Segments

void MyVouchersController::autoRefresh() {
    if (ModelFill::integerOf(refreshMarkDict[keyOf(currentIndex)]) == 0)
        tableViewList.at(size_t(currentIndex))->refreshHeader()->beginRefreshing();
}

void MyVouchersController::tapSegment() {
    currentIndex = segCtrl->selectedSegmentIndex();
    platform::AnimationOptions options;
    options.duration = kSegmentSlide;
    double x = double(currentIndex) * scrollView->frame().width();
    auto pages = scrollView;
    platform::View::animate(
        options,
        [pages, x] {
            pages->setContentOffset({x, 0});
        },
        platform::bindWeak(self<MyVouchersController>(),
                           [](MyVouchersController& screen, bool) { screen.autoRefresh(); }),
        weak_from_this());
}

void MyVouchersController::scrollViewDidEndDecelerating(platform::ScrollView& scrolled) {
    pageDidSettle(scrolled);
}

void MyVouchersController::scrollViewDidEndDragging_willDecelerate(platform::ScrollView& scrolled,
                                                                   bool decelerate) {
    // A drag released right on a page does not decelerate: the pages have stopped all the same.
    if (!decelerate) pageDidSettle(scrolled);
}

void MyVouchersController::pageDidSettle(platform::ScrollView& scrolled) {
    if (&scrolled != scrollView.get()) return;
    auto index = int64_t(scrolled.contentOffset().x / scrolled.frame().width());
    if (index < 0 || index >= kSegments) return;
    segCtrl->setSelectedSegmentIndex(int(index));
    currentIndex = index;
    autoRefresh();
}

void MyVouchersController::scrollViewDidScroll(platform::ScrollView& scrolled) {
    // The shown segment's empty view moves with its table while the table is pulled.
    if (!scrolled.bounces() || scrolled.tag() != currentIndex) return;
    auto empty = nodataViewDict[keyOf(currentIndex)];
    if (!empty || empty->superview() != scrollView) return;
    auto table = tableViewList.at(size_t(currentIndex));
    auto frame = empty->frame();
    frame.origin.y = (table->frame().height() - frame.height()) / 2 - scrolled.contentOffset().y;
    empty->setFrame(frame);
}

// ---- Loading

void MyVouchersController::headerRefreshData() {
    headerRefresh(currentIndex);
}

void MyVouchersController::footerRefreshData() {
    footerRefresh(currentIndex);
}

void MyVouchersController::headerRefresh(int64_t index) {
    loadDataWithIndex(index, "");
}

void MyVouchersController::footerRefresh(int64_t index) {
    bool more = ModelFill::integerOf(haveNextDict[keyOf(index)]) == 1;
    if (auto start = Paging::nextStart(more, ticketsOf(index), &Ticket::ticket_id))
        loadDataWithIndex(index, *start);
    else
        ShopPaging::endOfList(*tableViewList.at(size_t(index)), kNoMore);
}

void MyVouchersController::loadDataWithIndex(int64_t index, const std::string& startId) {
    auto self = this->self<MyVouchersController>();
    EBusinessServer::getMyVouchers(
        {{"ticket_status", keyOf(index)}, {"start", startId}},
        platform::bindWeak(self,
                           [index, ask = m_paging[index].ask(startId)](MyVouchersController& screen,
                                                                       const ShopPage<Ticket>& page) {
                               screen.vouchersDidLoad(index, ask, page);
                           }),
        platform::bindWeak(self, [index](MyVouchersController& screen, const platform::Error& error) {
            screen.vouchersDidFail(index, error);
        }));
}

void MyVouchersController::vouchersDidLoad(int64_t index, const Paging::Ask& ask,
                                           const ShopPage<Ticket>& page) {
    std::string key = keyOf(index);
    auto& tickets = ticketsDict[key];
    if (!m_paging[index].apply(tickets, ask, page.list, &Ticket::ticket_id))
        return ShopPaging::stopRefreshing(*tableViewList.at(size_t(index)));
    haveNextDict[key] = page.haveNext;
    nodataViewDict[key]->setHidden(!tickets.empty());
    refreshMarkDict[key] = "1";
    tableViewList.at(size_t(index))->reloadData();
    ShopPaging::stopRefreshing(*tableViewList.at(size_t(index)));
}

void MyVouchersController::vouchersDidFail(int64_t index, const platform::Error& error) {
    WiFiUtil::showMessage(error.description);
    ShopPaging::stopRefreshing(*tableViewList.at(size_t(index)));
}

const std::vector<Ticket>& MyVouchersController::ticketsOf(int64_t index) const {
    static const std::vector<Ticket> none;
    auto found = ticketsDict.find(keyOf(index));
    return found == ticketsDict.end() ? none : found->second;
}

std::string MyVouchersController::getDateWithStartTime(int64_t milliseconds) {
    return ShopText::day(milliseconds);
}

// ---- Rows

int MyVouchersController::tableView_numberOfRowsInSection(platform::TableView& table, int) {
    return int(ticketsOf(table.tag()).size());
}

double MyVouchersController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MyVoucherCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
MyVouchersController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MyVoucherCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MyVoucherCell::reuseIdentifier, path));
    const Ticket& ticket = ticketsOf(table.tag()).at(size_t(path.row));
    platform::RemoteImageViews::setImage(cell->imgView, ticket.goods_img_url,
                                         platform::Image::named("empty_photo"));
    cell->outDateLbl->setText(getDateWithStartTime(ModelFill::integerOf(ticket.consume_end_time)));
    cell->codeLbl->setText("消费券号：" + ticket.ticket_code);
    // Goods of a kind the shop does not name show their name alone.
    std::string title = ShopText::goodsTitle(ticket.promotion_number, ticket.goods_name);
    cell->titleLbl->setText(title.empty() ? ticket.goods_name : title);
    // The state follows the segment, not a field of the voucher.
    bool used = table.tag() == 1;
    cell->statusLbl->setText(used ? "已消费" : "可消费");
    cell->statusLbl->setTextColor(used ? platform::Color::rgb(110, 110, 110)
                                       : platform::Color::rgb(255, 149, 0));
    cell->setNeedsLayout();
    return cell;
}

void MyVouchersController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& tickets = ticketsOf(table.tag());
    if (size_t(path.row) >= tickets.size()) return;
    const Ticket& ticket = tickets[size_t(path.row)];
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {ticket.goods_id, ticket.ptId, "2", ticket.goods_img_url});
}

} // namespace veltrox

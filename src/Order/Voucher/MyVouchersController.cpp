/*
 * Shows the user's vouchers in two lists side by side and keeps the segmented control, the scroll
 * position and the loading in step. SegmentedPages holds the tables and their rows; this screen
 * supplies the server call, the cells and the reactions to taps and swipes. A tap on a segment
 * selects its page, slides to it and then asks for a refresh; a swipe reports where it came to
 * rest, and the control follows. The table callbacks find their segment by the table's tag, so tag
 * and segment index must agree.
 */
#include "Order/Voucher/MyVouchersController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/Voucher/MyVoucherCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewAnimation.h"

namespace veltrox {

namespace {
// Must equal the number of titles given to the segmented control, whose index serves as the page
// index.
constexpr int64_t kSegments = 2;
constexpr double kSegmentSlide = 0.4; // seconds
constexpr const char* kNoMore = "亲~您已看完全部内容";
} // namespace

std::shared_ptr<MyVouchersController> MyVouchersController::create() {
    return std::shared_ptr<MyVouchersController>(new MyVouchersController());
}

void MyVouchersController::viewDidLoad() {
    auto self = this->self<MyVouchersController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &MyVouchersController::doBack));
    enableSwipeBack();

    segCtrl = platform::SegmentedControl::create({"未消费", "已消费"}, {0, 0, 160, 30});
    segCtrl->setTintColor(ScreenKit::green());
    segCtrl->setSelectedSegmentIndex(0);
    segCtrl->addTarget(self, platform::ControlEvent::ValueChanged, &MyVouchersController::tapSegment);
    navigationItem()->setTitleView(segCtrl);

    auto bounds = platform::Screen::main().bounds();
    // Has to be created here, since viewDidAppear and the table callbacks use m_pages without a
    // null check. The settled callback is bound weakly because the screen owns m_pages: a strong
    // reference back would keep both alive.
    m_pages = SegmentedPages<Ticket>::create(
        {.segments = kSegments,
         .frame = {0, 0, bounds.width(), ScreenKit::belowNavigationBar(bounds.height())},
         .cursor = &Ticket::ticket_id,
         .noMore = kNoMore,
         .load = &MyVouchersController::loadDataWithIndex,
         .dataSource = self,
         .delegate = self,
         .settled = platform::bindWeak(self, &MyVouchersController::pagesDidSettle),
         .scrolled = {}},
        [](int64_t index, platform::TableView& table, NoDataView& empty) {
            table.setAccessibilityIdentifier("vouchersTable" + std::to_string(index));
            empty.setAccessibilityIdentifier("vouchersEmpty" + std::to_string(index));
            table.setBackgroundColor(ScreenKit::pageBackground());
            table.registerCell(MyVoucherCell::reuseIdentifier, [] { return MyVoucherCell::loadFromNib(); });
            if (auto tips = empty.tipsLbl.lock()) tips->setText("暂无相关消费券");
        });
    m_pages->view()->setAccessibilityIdentifier("vouchersPages");
    m_pages->view()->setShowsHorizontalScrollIndicator(false);
    m_pages->view()->setShowsVerticalScrollIndicator(false);
    view()->setBackgroundColor(ScreenKit::pageBackground());
    view()->addSubview(m_pages->view());
}

void MyVouchersController::viewDidAppear(bool) {
    // Runs at each appearance, also on the way back from a goods page, so a list whose load failed
    // gets another try.
    m_pages->autoRefresh();
}

// ---- Segments

void MyVouchersController::tapSegment() {
    // Selecting comes before the offset is worked out, because x is taken from current(): with
    // pages 375 points wide, segment 1 gives 375 and segment 0 gives 0.
    m_pages->select(segCtrl->selectedSegmentIndex());
    platform::AnimationOptions options;
    options.duration = kSegmentSlide;
    auto pages = m_pages->view();
    double x = double(m_pages->current()) * pages->frame().width();
    // The refresh waits for the end of the slide. Its completion ignores the finished flag, so a
    // slide cut short still leads to a refresh, and it is bound weakly, so a screen that has gone
    // away is not called.
    platform::View::animate(
        options,
        [pages, x] {
            pages->setContentOffset({x, 0});
        },
        platform::bindWeak(self<MyVouchersController>(),
                           [](MyVouchersController& screen, bool) { screen.m_pages->autoRefresh(); }),
        weak_from_this());
}

void MyVouchersController::pagesDidSettle(int64_t index) {
    // After a swipe the pages already lie in place, so only the control and the selection have to
    // catch up, with no slide as in tapSegment.
    segCtrl->setSelectedSegmentIndex(int(index));
    m_pages->select(index);
    m_pages->autoRefresh();
}

void MyVouchersController::scrollViewDidScroll(platform::ScrollView& table) {
    m_pages->tableDidScroll(table);
}

// ---- Loading

void MyVouchersController::loadDataWithIndex(int64_t index, const std::string& startId,
                                             SegmentedPages<Ticket>::Loaded loaded,
                                             SegmentedPages<Ticket>::Failed failed) {
    // The segment index is itself the server's status code, so the segments cannot change places
    // without a mapping here.
    EBusinessServer::getMyVouchers({{"ticket_status", std::to_string(index)}, {"start", startId}},
                                   std::move(loaded), std::move(failed));
}

std::string MyVouchersController::getDateWithStartTime(int64_t milliseconds) {
    return ShopText::day(milliseconds);
}

// ---- Rows

int MyVouchersController::tableView_numberOfRowsInSection(platform::TableView& table, int) {
    // Asks by tag and not by current(), because the list that is off screen must also get its own
    // rows.
    return int(m_pages->rows(table.tag()).size());
}

double MyVouchersController::tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MyVoucherCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
MyVouchersController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<MyVoucherCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(MyVoucherCell::reuseIdentifier, path));
    // at() throws for a row beyond the segment's rows, so the table has to be reloaded whenever
    // they change.
    const Ticket& ticket = m_pages->rows(table.tag()).at(size_t(path.row));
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
    // Both states set the colour, since a reused cell may still carry that of the other one.
    cell->statusLbl->setTextColor(used ? platform::Color::rgb(110, 110, 110) : ScreenKit::orange());
    // The cell's layout measures the title, the code and the date to choose between one line and
    // two, so new texts need a new layout.
    cell->setNeedsLayout();
    return cell;
}

void MyVouchersController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& tickets = m_pages->rows(table.tag());
    // Drops a tap on a row the list does not hold; the unchecked index below would otherwise read
    // past its end.
    if (size_t(path.row) >= tickets.size()) return;
    const Ticket& ticket = tickets[size_t(path.row)];
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {ticket.goods_id, ticket.ptId, "2", ticket.goods_img_url});
}

} // namespace veltrox

/*
 * Turns pages of goods into a table with two sections per sale period: section 2k is the header
 * row of period k and section 2k + 1 holds its goods. A pull-down or the footer leads to
 * getDataWithStart, whose reply goes through listDidLoad into m_periods, and the table callbacks
 * read from there. m_headers runs parallel to m_periods.periods(), so both must change together: a
 * first page replaces the periods and empties the header cells. Once periods exist, a timer counts
 * them down, writes the header cells directly and may start the next first-page load.
 */
#include "Shop/DravosineController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ShopPage.h"
#include "Service/EBusinessServer.h"
#include "Shop/DravosineHeaderCell.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {
// NOTE: not the lottery lists' "亲~" toast (GoodsPagesController::kNoMore).
constexpr const char* kEndOfSale = "亲，您已看完全部内容";
} // namespace

std::shared_ptr<DravosineController> DravosineController::create() {
    return std::shared_ptr<DravosineController>(new DravosineController());
}

DravosineController::~DravosineController() = default;

void DravosineController::viewDidLoad() {
    buildList("Dravosine", "暂无活动", "flashSaleList");
    myTableView->setShowsVerticalScrollIndicator(true);
}

// Starts a load when refreshMark, which this class only reads here, is not 1, or when a period ran
// out while the list was covered. The flag is cleared before the refresh begins, so one run-out
// behind another screen leads to one reload, not to one at each later appearance.
void DravosineController::viewDidAppear(bool) {
    if (refreshMark != 1 || m_reloadWhenShown) {
        m_reloadWhenShown = false;
        myTableView->refreshHeader()->beginRefreshing();
    }
}

// Leaves for the root of the navigation stack, not for the screen just below; without a navigation
// controller it does nothing.
void DravosineController::doBack() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void DravosineController::headerRefreshData() {
    // An empty start stands for the first page, both in the request and in listDidLoad.
    getDataWithStart("", "");
}

void DravosineController::footerRefreshData() {
    // The next page starts after the last goods of the last period; without such a cursor (no
    // period, or a row without ids) there is nothing to ask for.
    auto cursor = m_periods.nextCursor();
    // Both tests must hold: the server's haveNext has to promise more, and the periods must yield
    // a cursor. If either fails, the end-of-list text is shown and no request goes out.
    if (haveNextPromisesMore(haveNext, HaveNext::IsNotZero) && cursor) {
        getDataWithStart(cursor->goodsId, cursor->ptId);
        return;
    }
    noMorePages(kEndOfSale);
}

// The start value travels twice: to the server as the cursor and, copied into the success
// callback, on to listDidLoad, because the page itself is not asked whether it was the first one.
// Both callbacks are bound to the screen weakly, so a pending request does not own it.
void DravosineController::getDataWithStart(const std::string& start, const std::string& ptId) {
    auto self = this->self<DravosineController>();
    EBusinessServer::getGoodsList(
        {{"start", start}, {"ptId", ptId}},
        platform::bindWeak(self,
                           [start](DravosineController& screen, const ShopPage<GoodsOnSale>& page) {
                               screen.listDidLoad(start, page);
                           }),
        platform::bindWeak(self, &DravosineController::listDidFail));
}

void DravosineController::listDidLoad(const std::string& start, const ShopPage<GoodsOnSale>& page) {
    // Header cells are matched to periods by position. A first page may bring other periods in
    // those positions, so the old cells go and the table callback builds new ones; a next page
    // keeps them.
    if (start.empty()) m_headers.clear();
    haveNext = page.haveNext;
    // The rows must be in m_periods before pageDidLoad is told whether the list is empty. The
    // countdown is started after that, and only when there is a period to count.
    m_periods.applyPage(start.empty(), page.list);
    pageDidLoad(m_periods.isEmpty());
    if (!m_periods.isEmpty()) reloadTimer();
}

// Shows the no-data view before handing the error on. The periods already loaded are not touched
// here.
void DravosineController::listDidFail(const platform::Error& error) {
    nodataView->setHidden(false);
    pageDidFail(error);
}

void DravosineController::reloadTimer() {
    m_ticks.start(self<DravosineController>(), &DravosineController::updateCountdown,
                  platform::RunLoopMode::Common);
}

// Takes the seconds passed off every period first, then rewrites the headers. Header cells are
// created only when the table asks for them, so m_headers can be shorter than the periods: with 5
// periods and 2 cells the loop stops after 2. The reload is asked for last, after the loop has
// finished with the periods.
void DravosineController::updateCountdown(int64_t seconds) {
    bool reload = m_periods.tick(seconds);
    const auto& periods = m_periods.periods();
    for (size_t i = 0; i < periods.size() && i < m_headers.size(); ++i)
        writeHeader(*m_headers[i], periods[i]);
    if (reload) askForReload();
}

void DravosineController::askForReload() {
    // The header runs one reload at a time; a covered list reloads once it shows again.
    if (isVisible())
        myTableView->refreshHeader()->beginRefreshing();
    else
        m_reloadWhenShown = true;
}

// Lays the cell out at once, because the width of the hour box depends on its text: going from 99
// to 100 hours widens it from 20 to 24 points and shifts the texts to its left.
void DravosineController::writeHeader(DravosineHeaderCell& cell, const Promotion& period) const {
    auto look = FlashSalePeriods::header(period, platform::RunLoop::main().now());
    cell.hourLabel->setText(look.digits[0]);
    cell.minLabel->setText(look.digits[1]);
    cell.secLabel->setText(look.digits[2]);
    cell.subTitle->setText(look.subtitle);
    cell.title->setText(look.title);
    cell.title->setTextColor(look.titleColor);
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
}

int DravosineController::numberOfSectionsInTableView(platform::TableView&) {
    return int(m_periods.periods().size() * 2);
}

// Integer division maps both sections of a pair to one period: sections 4 and 5 belong to period
// 2, the first with its single header row, the second with one row per goods. A section past the
// last period has no rows.
int DravosineController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    size_t period = size_t(section / 2);
    if (period >= m_periods.periods().size()) return 0;
    return section % 2 == 0 ? 1 : int(m_periods.periods()[period].goods.size());
}

double DravosineController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath path) {
    return path.section % 2 == 0 ? DravosineHeaderCell::rowHeight : GoodsInfoCell::rowHeight;
}

// Header rows come from m_headers and are not recycled; goods rows are dequeued and may still show
// another goods. That is why every goods row sets the visibility of its clock, end message and
// limit both ways. A header gets its texts from writeHeader on a tick, not here.
std::shared_ptr<platform::TableViewCell>
DravosineController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t index = size_t(path.section / 2);
    if (path.section % 2 == 0) {
        // Each period keeps its own header cell, so the ticks can write it directly.
        while (m_headers.size() <= index)
            m_headers.push_back(DravosineHeaderCell::loadFromNib());
        auto header = m_headers[index];
        header->bottomLineHeight->setConstant(ScreenKit::hairline());
        return header;
    }
    auto cell = std::dynamic_pointer_cast<GoodsInfoCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(GoodsInfoCell::reuseIdentifier, path));
    const Promotion& period = m_periods.periods()[index];
    const GoodsOnSale& goods = period.goods.at(size_t(path.row));
    cell->bottomLineHeight->setConstant(ScreenKit::hairline());
    platform::RemoteImageViews::setImage(cell->imgView, goods.goods_img_url,
                                         platform::Image::named("empty_photo"));
    cell->name->setText(goods.goods_name);
    cell->price->setText(ShopText::price(goods.price));
    cell->marketPrice->setText("原价:" + ShopText::price(goods.market_price) + "元");
    // The optional texts are written only when present, and the hidden flags cover the other case,
    // so an old text left in a reused cell stays out of sight.
    auto look = FlashSalePeriods::row(period, size_t(path.row));
    cell->skillTimeImg->setHidden(!look.clock);
    if (look.endMessage) cell->endMsg->setText(*look.endMessage);
    cell->endMsg->setHidden(!look.endMessage);
    cell->limitImg->setHidden(!look.limit);
    cell->limitCount->setHidden(!look.limit);
    if (look.limit) cell->limitCount->setText(*look.limit);
    cell->bottomLineLeading->setConstant(look.lineLeading);
    cell->setNeedsLayout();
    return cell;
}

void DravosineController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    // Header rows do not react to a tap. For goods rows the indexes are checked again before use,
    // so a path that no longer fits the current periods opens nothing.
    if (path.section % 2 == 0) return;
    table.deselectRowAtIndexPath(path, true);
    size_t index = size_t(path.section / 2);
    const auto& periods = m_periods.periods();
    if (index >= periods.size() || size_t(path.row) >= periods[index].goods.size()) return;
    const GoodsOnSale& goods = periods[index].goods[size_t(path.row)];
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {goods.goods_id, goods.ptId, "1", goods.goods_img_url});
}

} // namespace veltrox

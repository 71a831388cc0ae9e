#include "Shop/DravosineController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/NoDataView.h"
#include "Common/Views/ScreenKit.h"
#include "Model/GoodsCodes.h"
#include "Model/ModelFill.h"
#include "Model/ShopPage.h"
#include "Service/EBusinessServer.h"
#include "Shop/DravosineHeaderCell.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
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

DravosineController::~DravosineController() {
    if (timer) timer->invalidate();
}

void DravosineController::viewDidLoad() {
    buildList("Dravosine", "暂无活动");
    myTableView->setShowsVerticalScrollIndicator(true);
}

void DravosineController::viewDidAppear(bool) {
    if (refreshMark != 1 || m_reloadWhenShown) {
        m_reloadWhenShown = false;
        myTableView->refreshHeader()->beginRefreshing();
    }
}

void DravosineController::doBack() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void DravosineController::headerRefreshData() {
    getDataWithStart("", "");
}

void DravosineController::footerRefreshData() {
    // The next page starts after the last goods of the last period; without such a cursor (no
    // period, or a row without ids) there is nothing to ask for.
    bool more = haveNextPromisesMore(haveNext, HaveNext::IsNotZero);
    const Promotion* last = promotionList.empty() ? nullptr : &promotionList.back();
    if (more && last && !last->ptId.empty() && !last->goods.empty() && !last->goods.back().goods_id.empty()) {
        getDataWithStart(last->goods.back().goods_id, last->ptId);
        return;
    }
    noMorePages(kEndOfSale);
}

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
    std::vector<Promotion> previous;
    if (start.empty()) {
        previous = std::move(promotionList);
        promotionList.clear();
        headerList.clear();
    }
    haveNext = page.haveNext;
    if (!page.list.empty()) sortPromotionWithGoodsList(page.list);
    if (start.empty()) Promotion::carryReloadMarks(promotionList, previous);
    pageDidLoad(promotionList.empty());
    if (!promotionList.empty()) reloadTimer();
}

void DravosineController::listDidFail(const platform::Error& error) {
    nodataView->setHidden(false);
    pageDidFail(error);
}

void DravosineController::sortPromotionWithGoodsList(const std::vector<GoodsOnSale>& goods) {
    Promotion::group(promotionList, goods);
}

void DravosineController::reloadTimer() {
    if (timer) timer->invalidate();
    timer = platform::Timer::scheduled(1.0, platform::Repeats::Yes, self<DravosineController>(),
                                       &DravosineController::updateCountdown, platform::RunLoopMode::Common);
}

void DravosineController::updateCountdown() {
    for (size_t i = 0; i < promotionList.size(); ++i) {
        Promotion& period = promotionList[i];
        period.time -= 1000;
        if (period.time < 0) {
            period.time = 0;
            if (!period.reloadAsked) {
                period.reloadAsked = true;
                askForReload();
            }
        }
        if (i < headerList.size()) writeHeader(*headerList[i], period);
    }
}

void DravosineController::askForReload() {
    // The header runs one reload at a time; a covered list reloads once it shows again.
    if (isVisible())
        myTableView->refreshHeader()->beginRefreshing();
    else
        m_reloadWhenShown = true;
}

void DravosineController::writeHeader(DravosineHeaderCell& cell, const Promotion& period) const {
    auto digits = ShopText::countdown(period.time);
    cell.hourLabel->setText(digits[0]);
    cell.minLabel->setText(digits[1]);
    cell.secLabel->setText(digits[2]);
    std::string date = getDateWithStartTime(period.start_time);
    if (period.isRunning()) {
        cell.subTitle->setText("距离本场结束");
        cell.title->setText(date + " 正在疯抢...");
        cell.title->setTextColor(platform::Color::rgb(240, 131, 0));
    } else {
        cell.subTitle->setText("距离本场开始");
        cell.title->setText(date + " 即将开始...");
        cell.title->setTextColor(platform::Color::rgb(70, 70, 70));
    }
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
}

std::string DravosineController::getDateWithStartTime(int64_t startTime) const {
    return ShopText::periodDate(startTime, platform::RunLoop::main().now());
}

int DravosineController::numberOfSectionsInTableView(platform::TableView&) {
    return int(promotionList.size() * 2);
}

int DravosineController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    size_t period = size_t(section / 2);
    if (period >= promotionList.size()) return 0;
    return section % 2 == 0 ? 1 : int(promotionList[period].goods.size());
}

double DravosineController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath path) {
    return path.section % 2 == 0 ? DravosineHeaderCell::rowHeight : GoodsInfoCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
DravosineController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    size_t index = size_t(path.section / 2);
    if (path.section % 2 == 0) {
        // Each period keeps its own header cell, so the ticks can write it directly.
        while (headerList.size() <= index)
            headerList.push_back(DravosineHeaderCell::loadFromNib());
        auto header = headerList[index];
        header->bottomLineHeight->setConstant(ScreenKit::hairline());
        return header;
    }
    auto cell = std::dynamic_pointer_cast<GoodsInfoCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(GoodsInfoCell::reuseIdentifier, path));
    const Promotion& period = promotionList[index];
    const GoodsOnSale& goods = period.goods.at(size_t(path.row));
    cell->bottomLineHeight->setConstant(ScreenKit::hairline());
    platform::RemoteImageViews::setImage(cell->imgView, goods.goods_img_url,
                                         platform::Image::named("empty_photo"));
    cell->name->setText(goods.goods_name);
    cell->price->setText(ShopText::price(goods.price));
    cell->marketPrice->setText("原价:" + ShopText::price(goods.market_price) + "元");
    PromotionKind kind = promotionKind(goods.promotion_number);
    if (kind == PromotionKind::FlashSale) cell->skillTimeImg->setHidden(false);
    if (kind == PromotionKind::RushBuy) {
        cell->skillTimeImg->setHidden(true);
        cell->endMsg->setText(goods.end_description);
    }
    cell->endMsg->setHidden(kind != PromotionKind::RushBuy);
    bool limited = ModelFill::integerOf(goods.is_purchase) == 1;
    cell->limitImg->setHidden(!limited);
    cell->limitCount->setHidden(!limited);
    if (limited) cell->limitCount->setText(goods.store + goods.unit);
    bool lastOfPeriod = size_t(path.row) + 1 == period.goods.size();
    cell->bottomLineLeading->setConstant(lastOfPeriod ? 0 : 15);
    cell->setNeedsLayout();
    return cell;
}

void DravosineController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    if (path.section % 2 == 0) return;
    table.deselectRowAtIndexPath(path, true);
    size_t index = size_t(path.section / 2);
    if (index >= promotionList.size() || size_t(path.row) >= promotionList[index].goods.size()) return;
    const GoodsOnSale& goods = promotionList[index].goods[size_t(path.row)];
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {goods.goods_id, goods.ptId, "1", goods.goods_img_url});
}

} // namespace veltrox

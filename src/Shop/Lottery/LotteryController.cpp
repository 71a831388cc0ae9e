/*
 * Feeds the shared paged list with lottery goods. A pull or the load-more footer ends in
 * loadLotteryListWithStart, which sends the request along with a record of what was asked; the
 * reply goes with that record to the base class's pageDidLoad, which updates m_rows and reloads
 * the table. The table callbacks then read m_rows by row number, both to fill cells and to open
 * the tapped goods.
 */
#include "Shop/Lottery/LotteryController.h"

#include "Model/ModelFill.h"
#include "Model/ShopPage.h"
#include "Service/EBusinessServer.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace veltrox {

std::shared_ptr<LotteryController> LotteryController::create() {
    return std::shared_ptr<LotteryController>(new LotteryController());
}

void LotteryController::viewDidLoad() {
    buildList("抽奖", "暂无活动", "lotteryGoodsList");
}

void LotteryController::doBack() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

// The present rows stay in m_rows while the request runs; they change only once the paging rule
// accepts the reply.
void LotteryController::headerRefreshData() {
    loadLotteryListWithStart("", "");
}

void LotteryController::footerRefreshData() {
    // Only 1 promises another page (2 does not); without a last row naming its goods and period
    // there is no cursor to ask after, so the list ends there too.
    const Lottery* last = m_rows.empty() ? nullptr : &m_rows.back();
    // The test of last comes before its fields are read, because it is null for an empty list.
    if (haveNextPromisesMore(haveNext, HaveNext::IsOne) && last && !last->goods_id.empty() &&
        !last->ptId.empty()) {
        loadLotteryListWithStart(last->goods_id, last->ptId);
        return;
    }
    noMorePages();
}

void LotteryController::loadLotteryListWithStart(const std::string& start, const std::string& ptId) {
    auto self = this->self<LotteryController>();
    EBusinessServer::getLotteryList(
        {{"start", start}, {"ptId", ptId}},
        platform::bindWeak(
            self,
            [ask = paging.ask(start)](LotteryController& screen, const ShopPage<Lottery>& page) {
                // ask was taken when the request was sent, so the paging rule judges the reply
                // against its own request and not a later one. goods_id is named as the cursor
                // because start carries that same field.
                screen.pageDidLoad(screen.m_rows, ask, page, &Lottery::goods_id);
            }),
        platform::bindWeak(self, &LotteryController::pageDidFail));
}

int LotteryController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_rows.size());
}

std::shared_ptr<platform::TableViewCell>
LotteryController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    // The cast holds because buildList registered GoodsInfoCell under this identifier.
    auto cell = std::dynamic_pointer_cast<GoodsInfoCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(GoodsInfoCell::reuseIdentifier, path));
    const Lottery& goods = m_rows.at(size_t(path.row));
    platform::RemoteImageViews::setImage(cell->imgView, goods.goods_img_url,
                                         platform::Image::named("empty_photo"));
    cell->name->setText("【抽奖】" + goods.goods_name);
    cell->price->setText(ShopText::price(goods.price));
    cell->marketPrice->setText("原价:" + ShopText::price(goods.market_price) + "元");
    // Shown explicitly, so the row does not depend on the state the dequeued cell arrives in; the
    // same goes for joinCount.
    cell->lotteryCount->setHidden(false);
    // A store of "5" with the unit "台" reads "奖品数量：5台".
    cell->lotteryCount->setText("奖品数量：" + std::to_string(ModelFill::integerOf(goods.store)) +
                                goods.unit);
    cell->joinCount->setHidden(false);
    cell->joinCount->setText(joinText(goods.join_people));
    // The texts have just changed, so the cell is asked to lay itself out again.
    cell->setNeedsLayout();
    return cell;
}

void LotteryController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                          platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // A tap on a row beyond the current rows is ignored, where at() in the cell method would
    // throw.
    if (size_t(path.row) >= m_rows.size()) return;
    const Lottery& goods = m_rows[size_t(path.row)];
    if (auto navigation = navigationController())
        ShopScenes::pushGoodsDetail(*navigation, {goods.goods_id, goods.ptId, "1", goods.goods_img_url});
}

} // namespace veltrox

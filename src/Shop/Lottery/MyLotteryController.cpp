/*
 * Lists the user's lottery entries page by page and opens the draw result of a tapped one. A
 * header refresh asks with an empty start and a footer refresh with a start worked out from the
 * entries already held; both go through one loader, which hands the reply and m_entries to
 * pageDidLoad. The table methods read m_entries directly, so its order is the order of the rows.
 */
#include "Shop/Lottery/MyLotteryController.h"

#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Model/ShopPage.h"
#include "Service/EBusinessServer.h"
#include "Shop/GoodsInfoCell.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/ShopScenes.h"

#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace veltrox {

namespace {

// The state line of an entry: not drawn yet, won, not won; nothing for a state the app does not
// know, so a reused row never keeps another entry's state.
struct EntryState {
    const char* text;
    platform::Color color;
};

// The state comes as text and is matched as a number: "2" gives the green won line, while "7"
// falls to the default, whose empty text is still written to the label.
EntryState entryState(const std::string& state) {
    switch (ModelFill::integerOf(state)) {
    case 1:
        return {"未开奖", ScreenKit::orange()};
    case 2:
        return {"已中奖", ScreenKit::green()};
    case 3:
        return {"未中奖", platform::Color::rgb(110, 110, 110)};
    default:
        return {"", platform::Color::rgb(110, 110, 110)};
    }
}

} // namespace

std::shared_ptr<MyLotteryController> MyLotteryController::create() {
    return std::shared_ptr<MyLotteryController>(new MyLotteryController());
}

void MyLotteryController::viewDidLoad() {
    buildList("我的抽奖", "暂无抽奖", "myLotteryList");
}

void MyLotteryController::headerRefreshData() {
    loadMyLuckDrawListWithStart("");
}

void MyLotteryController::footerRefreshData() {
    // The next page needs both a promise of more and a start taken from the entries' pk_id. When
    // nextStart gives no value, no request is sent and the list is told that the pages have ended.
    bool more = haveNextPromisesMore(haveNext, HaveNext::IsNotZero);
    if (auto start = Paging::nextStart(more, m_entries, &MyLuckDraw::pk_id))
        loadMyLuckDrawListWithStart(*start);
    else
        noMorePages();
}

void MyLotteryController::loadMyLuckDrawListWithStart(const std::string& start) {
    auto self = this->self<MyLotteryController>();
    // paging.ask(start) runs while the request is being put together, not when the reply comes, so
    // pageDidLoad receives the ask that this very reply answers.
    EBusinessServer::getMyLotteryList(
        {{"start", start}},
        platform::bindWeak(
            self,
            [ask = paging.ask(start)](MyLotteryController& screen, const ShopPage<MyLuckDraw>& page) {
                screen.pageDidLoad(screen.m_entries, ask, page, &MyLuckDraw::pk_id);
            }),
        platform::bindWeak(self, &MyLotteryController::pageDidFail));
}

int MyLotteryController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_entries.size());
}

std::shared_ptr<platform::TableViewCell>
MyLotteryController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<GoodsInfoCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(GoodsInfoCell::reuseIdentifier, path));
    // at() throws for a row past the end, so the rows the table shows must keep step with
    // m_entries.
    const MyLuckDraw& entry = m_entries.at(size_t(path.row));
    platform::RemoteImageViews::setImage(cell->imgView, entry.goods_img_url,
                                         platform::Image::named("empty_photo"));
    cell->name->setText("【抽奖】" + entry.goods_name);
    cell->joinCount->setHidden(false);
    cell->joinCount->setText(joinText(entry.join_people));
    // The price label carries the lottery number here, so the market price and the currency unit
    // are hidden. Fonts, colours and hidden flags are set on every pass because a dequeued cell
    // keeps what its last use left.
    cell->marketPrice->setHidden(true);
    cell->priceUnitLbl->setHidden(true);
    cell->price->setTextColor(platform::Color::rgb(110, 110, 110));
    cell->price->setFont(platform::Font::systemFont(14));
    cell->price->setText("抽奖号：" + entry.luck_draw_number);
    auto state = entryState(entry.luck_draw_state);
    cell->lotteryCount->setFont(platform::Font::boldSystemFont(14));
    cell->lotteryCount->setHidden(false);
    cell->lotteryCount->setText(state.text);
    cell->lotteryCount->setTextColor(state.color);
    cell->setNeedsLayout();
    return cell;
}

void MyLotteryController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // A tap on a row that m_entries no longer holds only clears the selection.
    if (size_t(path.row) >= m_entries.size()) return;
    auto navigation = navigationController();
    auto result =
        std::dynamic_pointer_cast<LotteryResultController>(ShopScenes::scene("lotteryResultController"));
    if (!navigation || !result) return;
    // The order number has to be in place before the push, because the result screen asks for its
    // draw only once, when it loads.
    result->order_sn = m_entries[size_t(path.row)].order_sn;
    navigation->pushViewController(result, true);
}

} // namespace veltrox

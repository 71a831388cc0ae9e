/*
 * Loads the user's lottery records a page at a time and shows them in a table. Both refresh
 * controls lead to loadData, whose cursor is empty for the first page and taken from the list for
 * a next one. A reply goes through m_prizes before the table is reloaded, and the table's
 * callbacks read their rows from there. The cursor also tells which spinner to stop, after success
 * and failure alike.
 */
#include "Shop/Prize/LotteryListController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ListTable.h"
#include "Common/Views/ScreenKit.h"
#include "Service/CmsService.h"
#include "Shop/Prize/LotteryCell.h"
#include "Shop/Prize/PirzeDetailController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

namespace {
constexpr const char* kNoMore = "亲，您已看完全部内容哦";
} // namespace

std::shared_ptr<LotteryListController> LotteryListController::create() {
    return std::shared_ptr<LotteryListController>(new LotteryListController());
}

void LotteryListController::viewDidLoad() {
    auto self = this->self<LotteryListController>();
    enableSwipeBack();
    setTitle("我的抽奖");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &LotteryListController::doBack));
    view()->setBackgroundColor(ScreenKit::pageBackground());

    tips = platform::Label::create(view()->bounds(), "您还没有抽奖记录");
    tips->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                              platform::AutoresizingMask::FlexibleHeight);
    tips->setFont(platform::Font::systemFont(15));
    tips->setTextColor(platform::Color::rgb(153, 153, 153));
    tips->setTextAlignment(platform::TextAlignment::Center);
    tips->setHidden(true); // until a reply says the list is empty
    tips->setAccessibilityIdentifier("prizeTips");
    view()->addSubview(tips);

    // The cell factory is registered under the same identifier that
    // tableView_cellForRowAtIndexPath dequeues with, so the cast to LotteryCell there relies on
    // this line.
    myTableView =
        ListTable::create(self, LotteryCell::reuseIdentifier, [] { return LotteryCell::loadFromNib(); });
    myTableView->setAccessibilityIdentifier("prizeList");
    // The callbacks hold the screen weakly. The screen owns the table and the table its refresh
    // controls, so a strong reference back would keep all of them alive.
    myTableView->setRefreshHeader(platform::RefreshHeader::create(
        self, platform::bindWeak(self, &LotteryListController::headerRereshing)));
    myTableView->setRefreshFooter(platform::RefreshFooter::create(
        self, platform::bindWeak(self, &LotteryListController::footerRereshing)));

    // Starts the first load by way of the header, whose callback asks for the first page, so it
    // has to come after the header is set.
    myTableView->refreshHeader()->beginRefreshing();
}

void LotteryListController::doBack() {
    CmsService::cancelRequst();
    PushedScreen::doBack();
}

void LotteryListController::headerRereshing() {
    loadData("");
}

void LotteryListController::footerRereshing() {
    // Without a last row to ask after, there is no next page either.
    auto after = m_prizes.nextCursor();
    if (!after) {
        WiFiUtil::showMessage(kNoMore);
        // No request goes out on this path, so no reply would stop the footer's spinner.
        myTableView->refreshFooter()->endRefreshing();
        return;
    }
    loadData(*after);
}

// The ask is taken while the callback is being made, before the request goes out, so it describes
// the list as it was then; listDidLoad hands it back to m_prizes with the reply. A failure changes
// no rows and needs only the cursor, to find its spinner.
void LotteryListController::loadData(const std::string& cursor) {
    auto self = this->self<LotteryListController>();
    CmsService::getPrizeList(
        {{"lotteryId", cursor}},
        platform::bindWeak(
            self, [ask = m_prizes.ask(cursor)](LotteryListController& screen,
                                               const LotteryList& list) { screen.listDidLoad(ask, list); }),
        platform::bindWeak(self, [cursor](LotteryListController& screen, const platform::Error& error) {
            screen.listDidFail(cursor, error);
        }));
}

void LotteryListController::listDidLoad(const Paging::Ask& ask, const LotteryList& list) {
    // A page the paging rule drops (asked before a refresh, or after a row no longer last) only
    // stops its spinner.
    m_prizes.apply(ask, list);
    myTableView->reloadData();
    endRefreshing(ask.after);
    // Read after apply(), so it reflects the new rows. The table and the tips are set opposite
    // ways, so one of the two is showing after every reply.
    myTableView->setHidden(m_prizes.isEmpty());
    tips->setHidden(!m_prizes.isEmpty());
}

// The rows and the visibility of the table and the tips stay as they were: a failed pull-up keeps
// the pages already loaded, and a failed first load does not claim that the list is empty.
void LotteryListController::listDidFail(const std::string& cursor, const platform::Error& error) {
    endRefreshing(cursor);
    WiFiUtil::showMessage(error.description);
}

void LotteryListController::endRefreshing(const std::string& cursor) {
    if (cursor.empty())
        myTableView->refreshHeader()->endRefreshing();
    else
        myTableView->refreshFooter()->endRefreshing();
}

int LotteryListController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return int(m_prizes.rows().size());
}

std::shared_ptr<platform::TableViewCell>
LotteryListController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<LotteryCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(LotteryCell::reuseIdentifier, path));
    cell->show(m_prizes.rows().at(size_t(path.row)));
    return cell;
}

double LotteryListController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    const auto& rows = m_prizes.rows();
    // The cast turns a negative row into a huge number, so this one comparison covers both ends. A
    // row that is not in the list gets the least height.
    if (size_t(path.row) >= rows.size()) return LotteryCell::rowHeight;
    return LotteryCell::heightFor(rows[size_t(path.row)], table.bounds().width());
}

void LotteryListController::tableView_willDisplayCell_forRowAtIndexPath(platform::TableView&,
                                                                        platform::TableViewCell& cell,
                                                                        platform::IndexPath) {
    ListTable::clearCellEdges(cell);
}

void LotteryListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    // Comes before the checks, so the highlight is cleared even when no screen opens.
    table.deselectRowAtIndexPath(path, true);
    const auto& rows = m_prizes.rows();
    if (size_t(path.row) >= rows.size()) return;
    auto detail =
        platform::Storyboard::named("Main")->instantiate<PirzeDetailController>("prizeDetailController");
    auto navigation = navigationController();
    if (!detail || !navigation) return;
    // Both inputs must be in place before the push, because the detail's viewDidLoad sends them in
    // its only request.
    detail->prizeId = rows[size_t(path.row)].prizeId;
    detail->type = rows[size_t(path.row)].type;
    navigation->pushViewController(detail, true);
}

} // namespace veltrox

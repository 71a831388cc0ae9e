/*
 * Shows a refund's history as a table in which row 0 is a fixed header and row n is entry n - 1 of
 * refund_state. The inputs have to be set before the view loads, because viewDidLoad looks at them
 * once to decide whether to request the record. Row count, cells and heights are read straight
 * from refund_state, so replacing it calls for a reload, as loadState does.
 */
#include "Order/Refund/RefundDetailController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Order/Refund/RefundDetailCell.h"
#include "Order/Refund/RefundState.h"
#include "Service/EBusinessServer.h"

#include "platform/foundation/Bind.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

std::shared_ptr<RefundDetailController> RefundDetailController::create() {
    return std::shared_ptr<RefundDetailController>(new RefundDetailController());
}

void RefundDetailController::viewDidLoad() {
    auto self = this->self<RefundDetailController>();
    enableSwipeBack();
    setTitle("退款详情");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundDetailController::doBack));
    myTableView = PageTable::add(*this, PageTable::Lines::Shown);
    myTableView->setAccessibilityIdentifier("refundTimeline");
    // The identifiers registered here are the ones the cell method dequeues, and
    // "refundDetailCell" has to yield a RefundDetailCell, since the result is cast to that type
    // there.
    myTableView->registerCell("refundDetailCell",
                              [] { return RefundDetailCell::loadFromNib("refundDetailCell"); });
    myTableView->registerCell("headCell", [] {
        auto cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, "headCell");
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText("退款进度");
        cell->textLabel()->setFont(platform::Font::systemFont(15));
        cell->textLabel()->setTextColor(platform::Color::rgb(110, 110, 110));
        return cell;
    });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    // A history that was handed over is shown without a request. With neither a history nor an
    // order number the page stays at its header row.
    if (RefundState::count(refund_state) == 0 && !order_sn.empty()) loadState();
}

// The overlay goes up before the request, and both handlers take it down again. A failure leaves
// refund_state as it was and toasts the error's description.
void RefundDetailController::loadState() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<RefundDetailController>();
    EBusinessServer::refundDetail(
        {{"order_sn", order_sn}},
        platform::bindWeak(self,
                           [](RefundDetailController& page, const RefundDetailReply& reply) {
                               // The new history has to be in place before reloadData, which makes
                               // the table ask for counts, heights and cells again.
                               page.refund_state = reply.refundDetail.refund_state;
                               page.myTableView->reloadData();
                               page.hideBusy();
                           }),
        platform::bindWeak(self, [](RefundDetailController& page, const platform::Error& error) {
            page.hideBusy();
            WiFiUtil::showMessage(error.description);
        }));
}

int RefundDetailController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    // One more than the entries, for the header: three entries give four rows, and an empty
    // history gives one.
    return static_cast<int>(RefundState::count(refund_state)) + 1;
}

std::shared_ptr<platform::TableViewCell>
RefundDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                        platform::IndexPath path) {
    if (path.row == 0) return table.dequeueReusableCellWithIdentifier("headCell");
    auto cell = std::dynamic_pointer_cast<RefundDetailCell>(
        table.dequeueReusableCellWithIdentifier("refundDetailCell"));
    // Row 1 holds entry 0, which is the newest because the history runs newest first; row 3 holds
    // entry 2 and is drawn as an older one.
    cell->showState(RefundState::entry(refund_state, static_cast<size_t>(path.row - 1)), path.row == 1);
    return cell;
}

double RefundDetailController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    if (path.row == 0) return 30;
    // Measured at the table's width, on the footing that the cell is laid out equally wide; a
    // narrower cell would wrap the address into more lines than the row has room for.
    return RefundDetailCell::heightFor(RefundState::entry(refund_state, static_cast<size_t>(path.row - 1)),
                                       table.frame().width());
}

} // namespace veltrox

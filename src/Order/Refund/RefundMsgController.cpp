/*
 * Loads the refund record of order_sn when the page opens and shows it as goods, figures and, if
 * RefundInfo has an offer, an action row. recordDidLoad puts the record into m_info and reloads
 * the table. Until then the table reports no sections, which is why the row and cell methods can
 * use m_info without a check. From here the action button leads to the waybill page or a new
 * application, and the state row leads to the timeline.
 */
#include "Order/Refund/RefundMsgController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderActionCell.h"
#include "Order/OrderCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/Refund/InputDeliveryController.h"
#include "Order/Refund/RefundDetailController.h"
#include "Order/Refund/RefundTableViewController.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {
platform::Color valueGrey() {
    return platform::Color::rgb(110, 110, 110);
}
} // namespace

std::shared_ptr<RefundMsgController> RefundMsgController::create() {
    return std::shared_ptr<RefundMsgController>(new RefundMsgController());
}

void RefundMsgController::viewDidLoad() {
    auto self = this->self<RefundMsgController>();
    enableSwipeBack();
    setTitle("退款信息");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundMsgController::doBack));
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("refundInfoTable");
    // The three identifiers match the three kinds of row: goods, figures and action. The cell
    // methods cast what they dequeue to these same classes, so a change here has to be made there
    // too.
    myTableView->registerCell("orderGoodsCell", [] { return OrderCell::loadFromNib("orderGoodsCell"); });
    myTableView->registerCell("orderNormalCell",
                              [] { return OrderNormalCell::loadFromNib("orderNormalCell"); });
    myTableView->registerCell("orderActionCell",
                              [] { return OrderActionCell::loadFromNib("orderActionCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    // Comes last because the reply handler reloads myTableView, which has to exist with its cells
    // registered. order_sn has to be set before the view loads, since the request is made only
    // here.
    loadReasonDetail();
}

// On success recordDidLoad takes the overlay down; the failure handler does so itself. After a
// failed load m_info is still empty, so the page shows the toast over a table without sections.
void RefundMsgController::loadReasonDetail() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<RefundMsgController>();
    EBusinessServer::refundDetail(
        {{"order_sn", order_sn}},
        platform::bindWeak(self,
                           [](RefundMsgController& page, const RefundDetailReply& reply) {
                               page.recordDidLoad(reply.refundDetail);
                           }),
        platform::bindWeak(self, [](RefundMsgController& page, const platform::Error& error) {
            page.hideBusy();
            WiFiUtil::showMessage(error.description);
        }));
}

void RefundMsgController::recordDidLoad(const RefundDetail& record) {
    // Replaces an earlier record as a whole, so the offer is worked out afresh too. It has to
    // precede the reload, which reads section and row counts from m_info.
    m_info.emplace(record);
    myTableView->reloadData();
    hideBusy();
}

// Acts on the offer held in m_info, and only while the tapped button still carries that offer's
// title. A button reading "重新申请" does nothing once the offer has become the waybill. Without an
// offer neither branch applies.
void RefundMsgController::tapRight(platform::Button& button) {
    auto navigation = navigationController();
    if (!navigation || !m_info) return;
    if (button.title() != m_info->actionTitle()) return;
    if (m_info->offer() == RefundInfo::Offer::Waybill) {
        auto page =
            std::dynamic_pointer_cast<InputDeliveryController>(ShopScenes::scene("inputDeliveryController"));
        // The cast gives null if the scene is not of the expected type, and the tap then has no
        // effect.
        if (!page) return;
        page->order_sn = order_sn;
        navigation->pushViewController(page, true);
    } else if (m_info->offer() == RefundInfo::Offer::ApplyAgain) {
        auto form = std::dynamic_pointer_cast<RefundTableViewController>(
            ShopScenes::scene("refundTableViewController"));
        if (!form) return;
        // The application form starts from the same order, with the record's total_account as the
        // largest amount and the kind translated from the record's isRefund. The values are set
        // before the push, so they are in place when the form comes on screen.
        form->order_sn = order_sn;
        form->totalPrice = m_info->newApplicationLimit();
        form->refund_type = m_info->newApplicationType();
        navigation->pushViewController(form, true);
    }
}

// ---- Table

int RefundMsgController::numberOfSectionsInTableView(platform::TableView&) {
    // Zero until a record has loaded, then two, or three with an offer. This is what keeps the
    // table from asking for rows while m_info is empty.
    return m_info ? m_info->sections() : 0;
}

int RefundMsgController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    // Six figures, or eight after a refusal; the goods and action sections have one row each.
    if (section == 1) return m_info->figureCount();
    return 1;
}

double RefundMsgController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath path) {
    if (path.section == 0) return 100;
    if (path.section == 1) return 44;
    // Section 2, the action row, which exists only with an offer.
    return 76;
}

std::shared_ptr<platform::View> RefundMsgController::tableView_viewForFooterInSection(platform::TableView&,
                                                                                      int) {
    return platform::View::create();
}

std::shared_ptr<platform::TableViewCell>
RefundMsgController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0) {
        auto cell =
            std::dynamic_pointer_cast<OrderCell>(table.dequeueReusableCellWithIdentifier("orderGoodsCell"));
        const RefundDetail& record = m_info->record();
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->showGoods(record.promotion_number, record.goods_name, record.goods_img_url);
        cell->statusLbl->setHidden(true);
        // This page shows the state among its figures, so the goods row's status label is hidden,
        // and its width is set to zero so that it takes up no room.
        cell->statusLblW->setConstant(0);
        cell->speLbl->setText(record.specification);
        // The record holds the quantity as text; going through a whole number prints it as plain
        // digits.
        cell->countLbl->setText(
            platform::Text::format("%lld", platform::Text::longLongValue(record.quantity)));
        cell->totalPriceLbl->setText(ShopText::price(record.total_product_price));
        return cell;
    }
    if (path.section == 1) return figureCell(table, path.row);
    auto cell = std::dynamic_pointer_cast<OrderActionCell>(
        table.dequeueReusableCellWithIdentifier("orderActionCell"));
    cell->delegate = self<RefundMsgController>();
    // The reset comes before this row's own changes, because a reused cell may carry an earlier
    // look and a later reset could undo the hidden left button and the outline.
    cell->restoreNibLook();
    cell->leftBtn->setHidden(true);
    cell->outlineRightButton();
    // Set after outlineRightButton, so that this border width is the one that stands.
    cell->rightBtn->setBorderWidth(ScreenKit::hairline());
    // tapRight compares the button's title with this same text, so a different caption here would
    // make the button do nothing.
    cell->rightBtn->setTitle(m_info->actionTitle());
    return cell;
}

std::shared_ptr<platform::TableViewCell> RefundMsgController::figureCell(platform::TableView& table,
                                                                         int row) {
    auto cell = std::dynamic_pointer_cast<OrderNormalCell>(
        table.dequeueReusableCellWithIdentifier("orderNormalCell"));
    // The plain look is set first for each row, since a reused cell may last have shown the state
    // row. Without it, the orange text, the arrow and the selection highlight would turn up on
    // other figures.
    cell->moreImgW->setConstant(0);
    cell->subTitle->setTextColor(valueGrey());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    RefundInfo::Figure figure = m_info->figure(row);
    cell->title->setText(figure.title);
    if (figure.opensTimeline) {
        cell->subTitle->setTextColor(platform::Color::rgb(240, 131, 0));
        // The arrow is shown or removed through its width alone: 6 for the row that opens the
        // timeline, 0 for the others.
        cell->moreImgW->setConstant(6);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    }
    cell->subTitle->setText(figure.value);
    // The arrow's width and the texts may differ from the cell's last use, so a new layout pass is
    // asked for.
    cell->setNeedsLayout();
    return cell;
}

void RefundMsgController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    // Done ahead of the checks, so no row stays highlighted, including those that lead nowhere.
    table.deselectRowAtIndexPath(path, false);
    // Only the state row goes on from here; taps on the goods, the action row and the other
    // figures end at this line.
    if (path.section != 1 || !m_info || path.row != RefundInfo::kStateRow) return;
    auto navigation = navigationController();
    auto page =
        std::dynamic_pointer_cast<RefundDetailController>(ShopScenes::scene("refundDetailController"));
    if (!navigation || !page) return;
    // With the history handed over, the timeline page makes no request of its own. Its order_sn is
    // not set here, so an empty history shows just the header there.
    page->refund_state = m_info->record().refund_state;
    navigation->pushViewController(page, true);
}

} // namespace veltrox

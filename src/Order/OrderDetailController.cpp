/*
 * Loads one order by its number and shows it as a table whose sections depend on the order's
 * status and kind. orderDidLoad stores the record and derives the status and sections from it, and
 * the table methods read only that stored state. Actions such as cancelling or confirming receipt
 * go through changeOrder, which loads the order again on success, while payment and refund open
 * further pages. Each loaded record is also passed to the list that opened the page. order_sn must
 * be set before the view loads.
 */
#include "Order/OrderDetailController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/DeliveryMsgCell.h"
#include "Order/ExtendTimeView.h"
#include "Order/OrderAction.h"
#include "Order/OrderActionCell.h"
#include "Order/OrderCell.h"
#include "Order/OrderChange.h"
#include "Order/OrderCommentCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/OrderReceiverCell.h"
#include "Order/OrderStatus.h"
#include "Order/PayOrderController.h"
#include "Order/RefundCodes.h"
#include "Order/RefundRecipient.h"
#include "Order/SingleMiddleCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

using Section = OrderDetailLayout::Section;

constexpr double kGoodsRow = 100, kInfoRow = 44, kReceiverRow = 70;
constexpr int64_t kExtensionWindow = 259200; // the last three days before the receipt deadline
constexpr int64_t kExtension = 1296000;      // fifteen days

platform::Color valueColor() {
    return platform::Color::rgb(110, 110, 100);
}

} // namespace

std::shared_ptr<OrderDetailController> OrderDetailController::create() {
    return std::shared_ptr<OrderDetailController>(new OrderDetailController());
}

void OrderDetailController::viewDidLoad() {
    auto self = this->self<OrderDetailController>();
    setTitle("订单详情");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &OrderDetailController::doBack));
    enableSwipeBack();
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("orderDetailTable");
    // The identifiers and cell types registered here must match the unchecked casts in the cell
    // methods below.
    myTableView->registerCell("orderGoodsCell", [] { return OrderCell::loadFromNib("orderGoodsCell"); });
    myTableView->registerCell("orderNormalCell",
                              [] { return OrderNormalCell::loadFromNib("orderNormalCell"); });
    myTableView->registerCell("orderReceiverCell",
                              [] { return OrderReceiverCell::loadXib("orderReceiverCell"); });
    myTableView->registerCell("orderCommentCell",
                              [] { return OrderCommentCell::loadFromNib("orderCommentCell"); });
    myTableView->registerCell("orderActionCell",
                              [] { return OrderActionCell::loadFromNib("orderActionCell"); });
    myTableView->registerCell("singleMiddleCell",
                              [] { return SingleMiddleCell::loadFromNib("singleMiddleCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    // Comes last, so the table already has its cells and its data source when the reply reloads
    // it.
    loadOrderData();
}

void OrderDetailController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    // A page further on that changed the order sets this mark, so the record on show is out of
    // date when the user returns.
    if (orderDidChange) loadOrderData();
}

// ---- Loading

void OrderDetailController::loadOrderData() {
    // The overlay has to go away on both outcomes: orderDidLoad hides it on success, the failure
    // callback on error.
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<OrderDetailController>();
    EBusinessServer::getOrderDetail(
        {{"order_sn", order_sn}}, platform::bindWeak(self, &OrderDetailController::orderDidLoad),
        platform::bindWeak(self, [](OrderDetailController& page, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
            page.hideBusy();
        }));
}

void OrderDetailController::orderDidLoad(const OrderDetail& record) {
    // The order of these steps matters: the status comes from the record, the sections from the
    // status and the order kind, and the table may reload only once all of them are in place. The
    // row methods dereference orderDetail without a check and rely on sections being filled
    // together with it.
    orderDetail = record;
    m_status = OrderStatus::of(record);
    orderStatus = m_status.number();
    isVirtualOrder = OrderDetailLayout::isVirtualOrder(record);
    m_sections = OrderDetailLayout::sections(orderStatus, isVirtualOrder);
    myTableView->reloadData();
    hideBusy();
    // The list that opened the page shows the order as it now is (after a cancel, a receipt, a refund).
    if (auto list = myOrdersController.lock()) list->orderDidLoad(record);
}

// ---- Rows

int OrderDetailController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    // A section index outside the current list has no rows. The other table methods use at(),
    // which throws instead, so this answer keeps them from being asked.
    if (section < 0 || static_cast<size_t>(section) >= m_sections.size()) return 0;
    // Only the info section varies in length; each other section is a single row.
    if (m_sections[static_cast<size_t>(section)] != Section::Info) return 1;
    return OrderDetailLayout::infoRowCount(*orderDetail, info());
}

double OrderDetailController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    switch (m_sections.at(static_cast<size_t>(path.section))) {
    case Section::Goods:
        return kGoodsRow;
    case Section::Info:
        return kInfoRow;
    case Section::Receiver:
        return kReceiverRow;
    case Section::Memo:
        return calculateCommentHeight();
    case Section::Delivery:
        return DeliveryMsgCell::rowHeight(m_status);
    case Section::Action:
        return OrderActionCell::rowHeight;
    }
    // Reached only by a section value that matches no case above.
    return kInfoRow;
}

// Measures the memo with the font and width of the memo cell's label: size 14, with 14 points of
// margin on each side. Text 51 high gives a row of 85, and text under 20 high gives the fixed 70.
// Without a loaded order the memo counts as empty.
double OrderDetailController::calculateCommentHeight() const {
    std::string remarks = orderDetail ? orderDetail->remarks.value() : std::string();
    double width = platform::Screen::main().bounds().width() - 28;
    double height = platform::TextMeasurer::current()
                        .measure(remarks, platform::Font::systemFont(14), width, 0, 0)
                        .height;
    return height < 20 ? 70 : height + 34;
}

std::shared_ptr<platform::View> OrderDetailController::tableView_viewForFooterInSection(platform::TableView&,
                                                                                        int) {
    return platform::View::create({0, 0, platform::Screen::main().bounds().width(), 12});
}

std::shared_ptr<platform::TableViewCell>
OrderDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    const OrderDetail& record = *orderDetail;
    double hairline = ScreenKit::hairline();
    switch (m_sections.at(static_cast<size_t>(path.section))) {
    case Section::Goods: {
        auto cell = std::static_pointer_cast<OrderCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("orderGoodsCell", path));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->showGoods(record.promotion_number.value(), record.goods_name.value(),
                        record.goods_img_url.value());
        cell->statusLbl->setHidden(true);
        // Hiding the label does not free its space; the cell gives that room to the title only
        // when the column width is 0.
        cell->statusLblW->setConstant(0);
        cell->speLbl->setText(record.specification.value());
        // The quantity is turned into an integer first, so the label shows a plain whole number.
        cell->countLbl->setText(
            platform::Text::format("%ld", static_cast<long>(ModelFill::integerOf(record.quantity.value()))));
        cell->totalPriceLbl->setText(OrderDetailLayout::amount(record));
        cell->BottomLineHeight->setConstant(hairline);
        cell->setNeedsLayout();
        return cell;
    }
    case Section::Info:
        return infoCell(table, path);
    case Section::Receiver: {
        auto cell = std::static_pointer_cast<OrderReceiverCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("orderReceiverCell", path));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->moreImgView->setHidden(true);
        cell->tipsViewH->setConstant(0);
        cell->userName->setText(record.ship_name.value());
        cell->phoneNo->setText(record.mobile.value());
        cell->addr->setText(record.address.value());
        cell->BottomLineHeight->setConstant(hairline);
        cell->setNeedsLayout();
        return cell;
    }
    case Section::Memo: {
        auto cell = std::static_pointer_cast<OrderCommentCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("orderCommentCell", path));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->contentLabel->setText(record.remarks.value());
        // The cell starts with the placeholder's paler grey, so a real memo needs its own colour.
        cell->contentLabel->setTextColor(platform::Color::rgb(110, 110, 110));
        cell->contentLabel->setHidden(false);
        // Switches the cell to its display layout, which takes effect with the setNeedsLayout
        // below.
        cell->textView->setHidden(true);
        cell->BottomLineHeight->setConstant(hairline);
        cell->SplitLineHeight->setConstant(hairline);
        cell->setNeedsLayout();
        return cell;
    }
    case Section::Delivery: {
        // This cell is built anew from the record each time, not taken from the reuse pool, which
        // is why viewDidLoad registers nothing for it.
        auto cell = DeliveryMsgCell::loadXibWithOrderDetail(record);
        cell->delegate = self<OrderDetailController>();
        return cell;
    }
    case Section::Action: {
        auto cell = std::static_pointer_cast<OrderActionCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("orderActionCell", path));
        // Without the delegate the buttons would show but their taps would go nowhere.
        cell->delegate = self<OrderDetailController>();
        getOrderActionCellWithStatusNum(*cell, ModelFill::integerOf(record.status_num.value()));
        return cell;
    }
    }
    // Reached only when the section matches no case.
    return nullptr;
}

std::shared_ptr<platform::TableViewCell> OrderDetailController::infoCell(platform::TableView& table,
                                                                         platform::IndexPath path) {
    auto line = OrderDetailLayout::infoRow(*orderDetail, info(), path.row);
    // The link to more vouchers is a row of the same section but uses its own cell type, so it
    // returns before the normal row is set up.
    if (line.isMoreLink) {
        auto cell = std::static_pointer_cast<SingleMiddleCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath("singleMiddleCell", path));
        cell->titleLbl->setText("查看更多消费券");
        cell->delegate = self<OrderDetailController>();
        return cell;
    }
    auto cell = std::static_pointer_cast<OrderNormalCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath("orderNormalCell", path));
    cell->title->setText(line.title);
    cell->subTitle->setText(line.value);
    // Only the status row of an order that opens a refund looks tappable. The tap handler tests
    // for row 0 and not for isStatus, so the status line has to stay the first info row.
    bool refund = line.isStatus && m_status.opensRefund();
    cell->subTitle->setTextColor(line.isStatus ? m_status.color(platform::Color::rgb(110, 110, 110))
                                               : valueColor());
    // Arrow and selection style are set in both cases, because a reused cell may come from a
    // refund row.
    cell->moreImgW->setConstant(refund ? 6 : 0);
    cell->setSelectionStyle(refund ? platform::TableViewCellSelectionStyle::Gray
                                   : platform::TableViewCellSelectionStyle::None);
    cell->BottomLineLeading->setConstant(line.bottomInset);
    cell->bottomLineHeight->setConstant(ScreenKit::hairline());
    cell->setNeedsLayout();
    return cell;
}

void OrderDetailController::getOrderActionCellWithStatusNum(OrderActionCell& cell, int64_t statusNum) {
    // A reused cell still has the titles, visibility and outline of its last use, so it is reset
    // before the new code is applied.
    cell.restoreNibLook();
    auto buttons = OrderDetailLayout::actionButtons(statusNum);
    if (!buttons) return; // a code the shop does not define leaves the row's buttons as the row has them
    // A missing title means that side offers nothing, and its button is hidden. The titles set
    // here are what tapLeft and tapRight compare against, so a changed wording has to change there
    // too.
    if (buttons->left)
        cell.leftBtn->setTitle(*buttons->left);
    else
        cell.leftBtn->setHidden(true);
    if (buttons->right)
        cell.rightBtn->setTitle(*buttons->right);
    else
        cell.rightBtn->setHidden(true);
    if (buttons->outlined) cell.outlineRightButton();
}

// ---- Actions

void OrderDetailController::tapLeft(platform::Button& button) {
    if (button.currentTitle() == "取消订单") changeOrder(OrderChange::Cancel, "取消订单成功");
}

// Chooses the action by the button's title; a title that matches none of these does nothing.
void OrderDetailController::tapRight(platform::Button& button) {
    std::string title = button.currentTitle();
    if (title == "付款")
        openPayment();
    else if (title == "确认收货")
        changeOrder(OrderChange::ConfirmReceipt, "确认收货成功");
    else if (title == "申请退款")
        openRefund(RefundType::RefundOnly);
    else if (title == "申请售后")
        openRefund(RefundType::ReturnOfGoods);
}

// Sends one change of the given type for this order. On success the toast comes first and the
// order is loaded again, so the page shows the server's new status and does not guess it. On
// failure only the message appears and the record on show stays.
void OrderDetailController::changeOrder(const std::string& type, const std::string& success) {
    auto self = this->self<OrderDetailController>();
    EBusinessServer::changeOrder(
        {{"order_sn", order_sn}, {"type", type}},
        platform::bindWeak(self,
                           [success](OrderDetailController& page, const nlohmann::json&) {
                               WiFiUtil::showMessage(success);
                               page.loadOrderData();
                           }),
        platform::bindWeak(self, [](OrderDetailController&, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
        }));
}

void OrderDetailController::openPayment() {
    auto navigation = navigationController();
    // The payment page is filled from the loaded record, so without one there is nothing to hand
    // over.
    if (!navigation || !orderDetail) return;
    auto pay = std::dynamic_pointer_cast<PayOrderController>(ShopScenes::scene("payOrderController"));
    if (!pay) return;
    const OrderDetail& record = *orderDetail;
    // All fields are filled before the push, so the page has its data when its view loads.
    pay->type = record.order_online_state.value();
    pay->imgUrl = record.goods_img_url.value();
    pay->titleStr = record.goods_name.value();
    pay->count = ModelFill::integerOf(record.quantity.value());
    // The same amount text as in the goods row, so both pages show the same price.
    pay->totalPrice = OrderDetailLayout::amount(record);
    pay->orderDict = {{"order_sn", record.order_sn.value()}};
    navigation->pushViewController(pay, true);
}

void OrderDetailController::openRefund(const std::string& refundType) {
    auto navigation = navigationController();
    if (!navigation || !orderDetail) return;
    // Two pointers to one object: "refund" is used to fill in the order, "next" to push the
    // screen. The cast gives null both for a missing scene and for one that is no RefundRecipient,
    // so one check covers both.
    auto next = ShopScenes::scene("refundTableViewController");
    auto refund = std::dynamic_pointer_cast<RefundRecipient>(next);
    if (!refund) return;
    refund->setRefundOrderSn(order_sn);
    refund->setRefundApplication(refundType, orderDetail->total_product_price.value());
    navigation->pushViewController(next, true);
}

void OrderDetailController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    // Deselects before any of the early returns, so no row stays highlighted, whether or not it
    // leads anywhere.
    table.deselectRowAtIndexPath(path, true);
    if (!m_status.opensRefund()) return;
    if (path.row != 0 || static_cast<size_t>(path.section) >= m_sections.size() ||
        m_sections[static_cast<size_t>(path.section)] != Section::Info)
        return;
    auto navigation = navigationController();
    if (!navigation) return;
    auto next = ShopScenes::scene("refundMsgController");
    auto refund = std::dynamic_pointer_cast<RefundRecipient>(next);
    if (!refund) return;
    refund->setRefundOrderSn(order_sn);
    navigation->pushViewController(next, true);
}

void OrderDetailController::tapSingleMiddleCell() {
    // Set before the reload, because the table asks again for its row counts and cells.
    ticketStatus = 1;
    myTableView->reloadData();
}

// ---- Receipt extension

void OrderDetailController::extendTime() {
    // A cover that is already there means the dialog is open, so a second tap does not stack
    // another one.
    if (!orderDetail || coverBtn) return;
    // The record gives milliseconds, the clock seconds. A last_receipt_time of 2000000000 becomes
    // 2000000; the extension is then offered from 1740800 on, and the dialog names the day of
    // 3296000.
    int64_t deadline = ModelFill::integerOf(orderDetail->last_receipt_time.value()) / 1000;
    platform::TimeInterval now = platform::RunLoop::main().now();
    if (now < static_cast<platform::TimeInterval>(deadline - kExtensionWindow)) {
        WiFiUtil::showMessage(tooEarly);
        return;
    }
    // The date is for display only; the request sends just the order number and the type of
    // change.
    std::string date =
        platform::Dates::format(platform::TimeInterval(deadline + kExtension), "yyyy年MM月dd日");
    auto window = platform::Window::keyWindow();
    // Checked before the cover is made. A cover that was stored but never shown would block every
    // later attempt through the check at the top.
    if (!window) return;
    // The cover is itself a button, as large as the screen, so a tap on the dark area cancels. It
    // is added to the window and not to the page's view, so it lies over the navigation bar as
    // well.
    coverBtn = platform::Button::create(platform::ButtonType::Custom, platform::Screen::main().bounds());
    coverBtn->setBackgroundColor({0, 0, 0, 0.7});
    coverBtn->setAccessibilityIdentifier("extendCover");
    coverBtn->addTarget(self<OrderDetailController>(), platform::ControlEvent::TouchUpInside,
                        &OrderDetailController::cancel);
    auto dialog = ExtendTimeView::loadFromNib();
    dialog->titleLbl->setText("您将延长收货时间至" + date + "?");
    dialog->delegate = self<OrderDetailController>();
    dialog->setCenter(coverBtn->bounds().center());
    // The dialog is a child of the cover, so removing the cover takes both away.
    coverBtn->addSubview(dialog);
    window->addSubview(coverBtn);
}

void OrderDetailController::sureExtendTime() {
    // The dialog closes before the request is sent, so it is gone whether the server agrees or
    // not.
    cancel();
    changeOrder(OrderChange::ExtendReceipt, "延长收货时间成功");
}

void OrderDetailController::cancel() {
    if (!coverBtn) return;
    coverBtn->removeFromSuperview();
    // Clearing the pointer is what lets extendTime open the dialog again; with no cover open, the
    // check above makes this call do nothing.
    coverBtn.reset();
}

} // namespace veltrox

#include "Order/Refund/RefundMsgController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderActionCell.h"
#include "Order/OrderCell.h"
#include "Order/OrderNormalCell.h"
#include "Order/Refund/InputDeliveryController.h"
#include "Order/Refund/RefundCodes.h"
#include "Order/Refund/RefundDetailController.h"
#include "Order/Refund/RefundState.h"
#include "Order/Refund/RefundTableViewController.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"
#include "Shop/ShopText.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {
constexpr const char* kWaybillTitle = "填写物流单号";
constexpr const char* kApplyAgainTitle = "重新申请";

platform::Color valueGrey() {
    return platform::Color::rgb(110, 110, 110);
}
} // namespace

std::shared_ptr<RefundMsgController> RefundMsgController::create() {
    return std::shared_ptr<RefundMsgController>(new RefundMsgController());
}

int32_t RefundMsgController::refundStatusOf(const RefundDetail& record) {
    if (record.isApplyOk == RefundRecord::Accepted && record.isRefund == RefundRecord::ReturnOfGoods &&
        RefundState::text(RefundState::entry(record.refund_state, 0), "state_name") == "卖家确认退款申请")
        return kWaybill;
    if (record.isApplyOk == RefundRecord::Refused) return kRefused;
    return kNothing;
}

std::string RefundMsgController::getDateWithTime(int64_t milliseconds) {
    return platform::Dates::format(platform::TimeInterval(milliseconds / 1000), "yyy-MM-dd HH:mm:ss");
}

void RefundMsgController::viewDidLoad() {
    auto self = this->self<RefundMsgController>();
    enableSwipeBack();
    setTitle("退款信息");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundMsgController::doBack));
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->registerCell("orderGoodsCell", [] { return OrderCell::loadFromNib("orderGoodsCell"); });
    myTableView->registerCell("orderNormalCell",
                              [] { return OrderNormalCell::loadFromNib("orderNormalCell"); });
    myTableView->registerCell("orderActionCell",
                              [] { return OrderActionCell::loadFromNib("orderActionCell"); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    loadReasonDetail();
}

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
    refundDetail = record;
    refundStatus = refundStatusOf(record);
    refund_type = RefundType::forRecord(record.isRefund);
    totalPrice = record.total_account;
    myTableView->reloadData();
    hideBusy();
}

void RefundMsgController::tapRight(platform::Button& button) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (button.title() == kWaybillTitle) {
        auto page =
            std::dynamic_pointer_cast<InputDeliveryController>(ShopScenes::scene("inputDeliveryController"));
        if (!page) return;
        page->order_sn = order_sn;
        navigation->pushViewController(page, true);
    } else if (button.title() == kApplyAgainTitle) {
        auto form = std::dynamic_pointer_cast<RefundTableViewController>(
            ShopScenes::scene("refundTableViewController"));
        if (!form) return;
        form->order_sn = order_sn;
        form->totalPrice = totalPrice;
        form->refund_type = refund_type;
        navigation->pushViewController(form, true);
    }
}

// ---- Table

int RefundMsgController::numberOfSectionsInTableView(platform::TableView&) {
    if (!refundDetail) return 0;
    return refundStatus == kNothing ? 2 : 3;
}

int RefundMsgController::tableView_numberOfRowsInSection(platform::TableView&, int section) {
    if (section == 1) return refundStatus == kRefused ? 8 : 6;
    return 1;
}

double RefundMsgController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath path) {
    if (path.section == 0) return 100;
    if (path.section == 1) return 44;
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
        const RefundDetail& record = *refundDetail;
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->showGoods(record.promotion_number, record.goods_name, record.goods_img_url);
        cell->statusLbl->setHidden(true);
        cell->statusLblW->setConstant(0);
        cell->speLbl->setText(record.specification);
        cell->countLbl->setText(
            platform::Text::format("%lld", platform::Text::longLongValue(record.quantity)));
        cell->totalPriceLbl->setText(ShopText::price(record.total_product_price));
        return cell;
    }
    if (path.section == 1) return figureCell(table, path.row);
    auto cell = std::dynamic_pointer_cast<OrderActionCell>(
        table.dequeueReusableCellWithIdentifier("orderActionCell"));
    cell->delegate = self<RefundMsgController>();
    cell->restoreNibLook();
    cell->leftBtn->setHidden(true);
    cell->outlineRightButton();
    cell->rightBtn->setBorderWidth(ScreenKit::hairline());
    cell->rightBtn->setTitle(refundStatus == kWaybill ? kWaybillTitle : kApplyAgainTitle);
    return cell;
}

std::shared_ptr<platform::TableViewCell> RefundMsgController::figureCell(platform::TableView& table,
                                                                         int row) {
    auto cell = std::dynamic_pointer_cast<OrderNormalCell>(
        table.dequeueReusableCellWithIdentifier("orderNormalCell"));
    cell->moreImgW->setConstant(0);
    cell->subTitle->setTextColor(valueGrey());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const RefundDetail& record = *refundDetail;
    const nlohmann::json& newest = RefundState::entry(record.refund_state, 0);
    static const char* const titles[] = {"退款编号", "退款金额", "退款原因", "退款说明",
                                         "申请时间", "退款状态", "驳回理由", "驳回时间"};
    cell->title->setText(titles[row]);
    std::string value;
    switch (row) {
    case 0:
        value = record.refund_sn;
        break;
    case 1:
        value = platform::Text::format("%.2f元",
                                       static_cast<double>(platform::Text::floatValue(record.refund_total)));
        break;
    case 2:
        value = record.reason;
        break;
    case 3:
        value = record.remark;
        break;
    case 4:
        value = RefundState::text(newest, "state_time");
        break;
    case 5:
        value = RefundState::text(newest, "state_name");
        cell->subTitle->setTextColor(platform::Color::rgb(240, 131, 0));
        cell->moreImgW->setConstant(6);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
        break;
    case 6:
        value = record.refuseReason;
        break;
    default:
        value = getDateWithTime(platform::Text::longLongValue(record.refuseTime));
        break;
    }
    cell->subTitle->setText(value);
    cell->setNeedsLayout();
    return cell;
}

void RefundMsgController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, false);
    if (path.section != 1 || path.row != 5 || !refundDetail) return;
    auto navigation = navigationController();
    auto page =
        std::dynamic_pointer_cast<RefundDetailController>(ShopScenes::scene("refundDetailController"));
    if (!navigation || !page) return;
    page->refund_state = refundDetail->refund_state;
    navigation->pushViewController(page, true);
}

} // namespace veltrox

/*
 * Collects a carrier and a waybill number for the order in order_sn and submits them. viewDidLoad
 * builds the fixed rows and requests the carriers; the reply fills deliveryList, which is passed
 * to the chooser screen. The chooser answers with an index through deliveryChooseWithIndex, and
 * doSubmit turns that index back into a carrier id. The opener has to set order_sn before the user
 * can submit.
 */
#include "Order/Refund/InputDeliveryController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"
#include "Order/Refund/DeliveryChooseController.h"
#include "Order/Refund/OrderDetailReturn.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace veltrox {

namespace {
// Counted in UTF-16 units: 10 is refused and 11 passes, which agrees with the toast's "more than
// 10".
constexpr size_t kShortestWaybill = 11;
// These values are the table's row numbers and must follow the order in which m_rows is filled.
enum Row { kCarrier, kNumber, kSubmit };

std::shared_ptr<platform::TableViewCell> plainRow() {
    auto cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return cell;
}
} // namespace

std::shared_ptr<InputDeliveryController> InputDeliveryController::create() {
    return std::shared_ptr<InputDeliveryController>(new InputDeliveryController());
}

void InputDeliveryController::viewDidLoad() {
    auto self = this->self<InputDeliveryController>();
    enableSwipeBack();
    setTitle("填写物流单号");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &InputDeliveryController::doBack));
    myTableView = PageTable::add(*this, PageTable::Lines::Shown);
    myTableView->setAccessibilityIdentifier("waybillTable");
    // The frames below are computed from this one measurement. At a width of 320 the number field
    // runs from 100 to 305, leaving 15 on the right.
    double width = myTableView->frame().width();

    // The scene's fixed rows: the carrier (tap to choose), the number, the submit button.
    auto carrier = plainRow();
    // plainRow turns the tap highlight off; this row gets it back because it is the one that opens
    // another screen.
    carrier->setSelectionStyle(platform::TableViewCellSelectionStyle::Default);
    carrier->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    carrier->contentView()->addSubview(ScreenKit::label(15, OrderRowStyle::darkText(), "物流公司"));
    // The label is not kept in a variable, so it is fetched as the last subview; this has to come
    // directly after it is added.
    carrier->contentView()->subviews().back()->setFrame({15, 0, 80, 50});
    deliveryNameLbl = ScreenKit::label(15, OrderRowStyle::greyText(), "选择物流商");
    deliveryNameLbl->setAccessibilityIdentifier("carrierName");
    // Ends 40 before the right edge, which leaves room for the disclosure arrow.
    deliveryNameLbl->setFrame({100, 0, width - 140, 50});
    carrier->contentView()->addSubview(deliveryNameLbl);
    auto number = plainRow();
    number->contentView()->addSubview(ScreenKit::label(15, OrderRowStyle::darkText(), "物流单号"));
    number->contentView()->subviews().back()->setFrame({15, 0, 80, 50});
    codeField = platform::TextField::create({100, 0, width - 115, 50});
    codeField->setAccessibilityIdentifier("codeField");
    codeField->setPlaceholder("请输入物流单号");
    number->contentView()->addSubview(codeField);
    auto submit = plainRow();
    submit->setBackgroundColor(platform::Color::clear());
    // The button spans 30 to 74 vertically, so the submit row's height of 90 leaves 16 below it.
    submitBtn = platform::Button::create(platform::ButtonType::Custom, {15, 30, width - 30, 44});
    submitBtn->setTitle("提交");
    submitBtn->setAccessibilityIdentifier("waybillSubmit");
    submitBtn->setTitleColor(platform::Color::white());
    submitBtn->setBackgroundColor(ScreenKit::green());
    submitBtn->setCornerRadius(6);
    submitBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &InputDeliveryController::doSubmit);
    submit->contentView()->addSubview(submitBtn);
    // The cells are built once and held here instead of being dequeued, so the typed number and
    // the chosen carrier's name stay with them while the table scrolls.
    m_rows = {carrier, number, submit};

    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    getDeliveryList();
}

// The reply is only stored, as no row on this page shows the list itself. On failure deliveryList
// keeps what it had, which is nothing on a first load.
void InputDeliveryController::getDeliveryList() {
    auto self = this->self<InputDeliveryController>();
    EBusinessServer::getDeliveryListSuccess(
        platform::bindWeak(self, [](InputDeliveryController& page,
                                    const DeliveryListReply& reply) { page.deliveryList = reply.list; }),
        platform::bindWeak(self, [](InputDeliveryController&, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
        }));
}

void InputDeliveryController::deliveryChooseWithIndex(int64_t index) {
    // Keeps chosenIndex at either -1 or a position that existed in deliveryList when it was
    // stored; doSubmit indexes with it. With three carriers, -1 and 3 are both ignored.
    if (index < 0 || index >= static_cast<int64_t>(deliveryList.size())) return;
    deliveryNameLbl->setText(deliveryList[static_cast<size_t>(index)].delivery_corp_name);
    // The label starts as a grey prompt; the dark colour marks it as a real choice.
    deliveryNameLbl->setTextColor(OrderRowStyle::darkText());
    chosenIndex = index;
}

void InputDeliveryController::doSubmit() {
    view()->endEditing(true);
    if (m_submitting) return;
    if (chosenIndex < 0) {
        WiFiUtil::showMessage("请选择物流商");
        return;
    }
    std::string waybill = codeField->text();
    if (platform::Text::utf16Length(waybill) < kShortestWaybill) {
        WiFiUtil::showMessage("运单号必须大于10位");
        return;
    }
    // Set only once both checks have passed, so a refused entry does not block the next tap. Each
    // reply handler has to clear it, or doSubmit would ignore every later tap.
    m_submitting = true;
    auto self = this->self<InputDeliveryController>();
    EBusinessServer::submitDeliverySN(
        {{"order_sn", order_sn},
         {"delivery_sn", waybill},
         {"delivery_corp_id", deliveryList[static_cast<size_t>(chosenIndex)].pk_id}},
        platform::bindWeak(
            self, [](InputDeliveryController& page, const nlohmann::json&) { page.submitDidSucceed(); }),
        platform::bindWeak(self, [](InputDeliveryController& page, const platform::Error& error) {
            // The carrier and the number are left as entered, so the user can submit again without
            // retyping.
            page.m_submitting = false;
            WiFiUtil::showMessage(error.description);
        }));
}

void InputDeliveryController::submitDidSucceed() {
    m_submitting = false;
    WiFiUtil::showMessage("物流单号提交成功");
    // MarkChanged::No returns to the order page without flagging the order as changed. When the
    // stack holds no such page nothing is popped, and this screen stays.
    if (auto navigation = navigationController())
        OrderDetailReturn::popToOrderDetail(*navigation, OrderDetailReturn::MarkChanged::No);
}

std::shared_ptr<platform::TableViewCell>
InputDeliveryController::tableView_cellForRowAtIndexPath(platform::TableView&, platform::IndexPath path) {
    return m_rows.at(static_cast<size_t>(path.row));
}

double InputDeliveryController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                  platform::IndexPath path) {
    return path.row == kSubmit ? 90 : 50;
}

void InputDeliveryController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The other two rows hold their own controls, the text field and the button, so a tap on the
    // row itself does nothing more.
    if (path.row != kCarrier) return;
    auto navigation = navigationController();
    auto list =
        std::dynamic_pointer_cast<DeliveryChooseController>(ShopScenes::scene("deliveryChooseController"));
    if (!navigation || !list) return;
    // This is a copy: a carrier reply that arrives while the chooser is open does not alter its
    // rows. Both inputs are set before the push, so they are in place when the chooser's table
    // asks for rows.
    list->deliveryList = deliveryList;
    list->delegate = self<InputDeliveryController>();
    navigation->pushViewController(list, true);
}

} // namespace veltrox

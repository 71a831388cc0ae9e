#include "Order/Refund/RefundTableViewController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/PhotoSourceSheet.h"
#include "Common/Views/ScreenKit.h"
#include "Order/Refund/ChooseImagesCell.h"
#include "Order/Refund/ReasonCell.h"
#include "Order/Refund/RefundAmount.h"
#include "Order/Refund/RefundAmountCell.h"
#include "Order/Refund/RefundCodes.h"
#include "Order/Refund/RefundReasonCell.h"
#include "Order/Refund/RefundRemarksCell.h"
#include "Order/Refund/RefundSuccessController.h"
#include "Order/SubmitCell.h"
#include "Service/EBusinessServer.h"
#include "Shop/ShopScenes.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace veltrox {

namespace {

constexpr int kFormTag = 0;
constexpr int kReasonsTag = 1;
constexpr double kReasonRow = 44;

// The text of a reason entry ("" when it has none).
std::string reasonText(const nlohmann::json& entry) {
    auto remark = entry.find("remark");
    return remark != entry.end() && remark->is_string() ? remark->get<std::string>() : std::string();
}

} // namespace

std::shared_ptr<RefundTableViewController> RefundTableViewController::create() {
    return std::shared_ptr<RefundTableViewController>(new RefundTableViewController());
}

void RefundTableViewController::viewDidLoad() {
    auto self = this->self<RefundTableViewController>();
    enableSwipeBack();
    setTitle("申请退款");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundTableViewController::doBack));
    refundType = refund_type == RefundType::ReturnOfGoods ? kReturnOfGoods : kRefundOnly;
    mainTableView = PageTable::add(*this, PageTable::Lines::None);
    mainTableView->setTag(kFormTag);
    mainTableView->setDataSource(self);
    mainTableView->setDelegate(self);

    // The rows are made once, so what the user entered lives as long as the form.
    reasonCell = RefundReasonCell::loadFromNib();
    reasonCell->delegate = self;
    amountCell = RefundAmountCell::loadFromNib(totalPrice);
    remarksCell = RefundRemarksCell::loadFromNib();
    submitCell = SubmitCell::loadFromNib();
    submitCell->submitBtn->setTitle("提交申请");
    submitCell->delegate = self;
    if (refundType == kReturnOfGoods) {
        chooseImgCell = ChooseImagesCell::loadFromNib();
        chooseImgCell->delegate = self;
    }

    getReasons();
}

// ---- Reasons

void RefundTableViewController::getReasons() {
    auto self = this->self<RefundTableViewController>();
    EBusinessServer::refundReasonList(
        {{"refund_type", refund_type}},
        platform::bindWeak(self,
                           [](RefundTableViewController& form, const nlohmann::json& reply) {
                               auto list = reply.find("list");
                               form.reasonList =
                                   list != reply.end() && list->is_array() ? *list : nlohmann::json::array();
                               form.reasonCell->reasonLbl->setText("选择退款原因");
                               form.selectIndex = -1;
                           }),
        platform::bindWeak(self, [](RefundTableViewController&, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
        }));
}

void RefundTableViewController::chooseReason() {
    view()->endEditing(true);
    if (bgView) return;
    auto self = this->self<RefundTableViewController>();
    auto bounds = platform::Screen::main().bounds();
    double width = bounds.width();
    double layerHeight = ScreenKit::belowNavigationBar(bounds.height());
    double panelHeight = kReasonRow * static_cast<double>(reasonList.size() + 1);
    bgView = platform::View::create({0, 0, width, layerHeight});
    bgView->setBackgroundColor(platform::Color::black().withAlpha(0.4));
    auto panel = platform::View::create({0, layerHeight, width, panelHeight});
    panel->setBackgroundColor(platform::Color::white());
    auto done = platform::Button::create(platform::ButtonType::Custom, {width - 50, 0, 50, kReasonRow});
    done->setTitle("完成");
    done->setTitleColor(ScreenKit::green());
    done->addTarget(self, platform::ControlEvent::TouchUpInside, &RefundTableViewController::finishChoose);
    reasonsTableView = platform::TableView::create({0, kReasonRow, width, panelHeight - kReasonRow});
    reasonsTableView->setTag(kReasonsTag);
    reasonsTableView->setTableFooterView(platform::View::create());
    reasonsTableView->registerCell("reasonCell", [] { return ReasonCell::loadFromNib("reasonCell"); });
    reasonsTableView->setDataSource(self);
    reasonsTableView->setDelegate(self);
    panel->addSubview(done);
    panel->addSubview(reasonsTableView);
    bgView->addSubview(panel);
    view()->addSubview(bgView);
    platform::View::animate({0.4, 0, platform::AnimationCurve::EaseOut},
                            [panel, width, layerHeight, panelHeight] {
                                panel->setFrame({0, layerHeight - panelHeight, width, panelHeight});
                            });
}

void RefundTableViewController::finishChoose() {
    if (!bgView) return;
    auto layer = bgView;
    bgView = nullptr;
    reasonsTableView = nullptr;
    platform::View::animate(
        {0.5, 0, platform::AnimationCurve::EaseOut}, [layer] { layer->setAlpha(0); },
        [layer](bool) { layer->removeFromSuperview(); });
}

// ---- Photos

void RefundTableViewController::selectImgWithKey(const std::string& key) {
    int slot = key == "1" ? 1 : key == "2" ? 2 : 3;
    if (!photos.at(slot)) {
        selectPicture();
        return;
    }
    photos.remove(slot);
    chooseImgCell->showPhotos(photos);
}

void RefundTableViewController::selectPicture() {
    PhotoSourceSheet::show(
        platform::bindWeak(self<RefundTableViewController>(), &RefundTableViewController::presentPicker));
}

void RefundTableViewController::presentPicker(platform::ImagePickerSourceType source) {
    auto picker = platform::ImagePickerController::create(source);
    picker->setDelegate(self<RefundTableViewController>());
    picker->setNavigationBarTintColor(platform::Color::black());
    auto navigation = navigationController();
    if (source == platform::ImagePickerSourceType::Camera && navigation)
        navigation->presentViewController(picker, true);
    else
        presentViewController(picker, true);
}

void RefundTableViewController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::PickedMedia& media) {
    PushedScreen::willAppear();
    if (photos.holdsReference(media.referenceURL)) {
        WiFiUtil::showMessage("该照片已存在");
        return;
    }
    if (!photos.add({media.originalImage, media.referenceURL})) return;
    chooseImgCell->showPhotos(photos);
    picker.dismissViewController(false);
}

void RefundTableViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

// ---- Submitting

void RefundTableViewController::doSubmit() {
    if (m_submitting) return;
    if (selectIndex < 0 || selectIndex >= static_cast<int64_t>(reasonList.size())) {
        WiFiUtil::showMessage("请选择退款原因");
        return;
    }
    auto checked = RefundAmount::forSubmit(amountCell->amountField->text(), totalPrice);
    if (checked.amount != amountCell->amountField->text()) amountCell->amountField->setText(checked.amount);
    if (checked.refusal) {
        WiFiUtil::showMessage(*checked.refusal);
        return;
    }
    nlohmann::json params{{"order_sn", order_sn},
                          {"reason", reasonText(reasonList[static_cast<size_t>(selectIndex)])},
                          {"refund_total", checked.amount},
                          {"remark", remarksCell->remarkTextView->text()}};
    send(params);
}

void RefundTableViewController::send(const nlohmann::json& params) {
    m_submitting = true;
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<RefundTableViewController>();
    auto failed = platform::bindWeak(self, &RefundTableViewController::submitDidFail);
    if (refundType == kRefundOnly) {
        EBusinessServer::refund(params, platform::bindWeak(self, &RefundTableViewController::refundDidReply),
                                std::move(failed));
        return;
    }
    nlohmann::json upload = params;
    for (int slot = 1; slot <= RefundPhotos::kSlots; ++slot) {
        platform::Image::Bytes data;
        if (const auto* photo = photos.at(slot); photo && photo->image)
            if (auto jpeg = photo->image->jpegData(0.5); jpeg.ok()) data = std::move(jpeg).value();
        upload["img" + std::to_string(slot)] = nlohmann::json::binary(std::move(data));
    }
    EBusinessServer::refundGoods(
        upload,
        platform::bindWeak(self,
                           [](RefundTableViewController& form, const nlohmann::json&) {
                               form.m_submitting = false;
                               form.hideBusy();
                               form.openSuccessPage();
                           }),
        std::move(failed));
}

void RefundTableViewController::refundDidReply(const nlohmann::json& body) {
    m_submitting = false;
    hideBusy();
    auto flag = body.find("flag");
    bool accepted = flag != body.end() && ((flag->is_boolean() && flag->get<bool>()) ||
                                           (flag->is_number() && flag->get<double>() != 0) ||
                                           (flag->is_string() && (*flag == "1" || *flag == "true")));
    if (accepted) {
        openSuccessPage();
        return;
    }
    auto message = body.find("message");
    if (message != body.end() && message->is_string()) WiFiUtil::showMessage(message->get<std::string>());
}

void RefundTableViewController::submitDidFail(const platform::Error& error) {
    m_submitting = false;
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

void RefundTableViewController::openSuccessPage() {
    auto navigation = navigationController();
    auto page =
        std::dynamic_pointer_cast<RefundSuccessController>(ShopScenes::scene("refundSuccessController"));
    if (!navigation || !page) return;
    page->order_sn = order_sn;
    navigation->pushViewController(page, true);
}

// ---- Tables

int RefundTableViewController::numberOfSectionsInTableView(platform::TableView& table) {
    if (table.tag() == kReasonsTag) return 1;
    return refundType == kReturnOfGoods ? 4 : 3;
}

int RefundTableViewController::tableView_numberOfRowsInSection(platform::TableView& table, int section) {
    if (table.tag() == kReasonsTag) return static_cast<int>(reasonList.size());
    return section == 0 ? 2 : 1;
}

std::shared_ptr<platform::TableViewCell>
RefundTableViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    if (table.tag() != kReasonsTag) return formCell(path);
    auto cell = std::dynamic_pointer_cast<ReasonCell>(table.dequeueReusableCellWithIdentifier("reasonCell"));
    cell->reasonLbl->setText(reasonText(reasonList[static_cast<size_t>(path.row)]));
    cell->setChecked(path.row == selectIndex);
    return cell;
}

std::shared_ptr<platform::TableViewCell> RefundTableViewController::formCell(platform::IndexPath path) {
    switch (path.section) {
    case 0:
        if (path.row == 0) return reasonCell;
        return amountCell;
    case 1:
        return remarksCell;
    case 2:
        if (refundType == kReturnOfGoods) return chooseImgCell;
        return submitCell;
    default:
        return submitCell;
    }
}

double RefundTableViewController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    if (table.tag() == kReasonsTag) return kReasonRow;
    switch (path.section) {
    case 0:
        return path.row == 0 ? 76 : 72;
    case 1:
        return 133;
    case 2:
        return refundType == kReturnOfGoods ? 100 : 66;
    default:
        return 66;
    }
}

double RefundTableViewController::tableView_heightForFooterInSection(platform::TableView& table, int) {
    return table.tag() == kReasonsTag ? 0 : 12;
}

std::shared_ptr<platform::View>
RefundTableViewController::tableView_viewForFooterInSection(platform::TableView& table, int) {
    if (table.tag() == kReasonsTag) return nullptr;
    return platform::View::create();
}

void RefundTableViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    view()->endEditing(true);
    if (table.tag() != kReasonsTag) return;
    if (auto cell = std::dynamic_pointer_cast<ReasonCell>(table.cellForRowAtIndexPath(path)))
        cell->setChecked(true);
    reasonCell->reasonLbl->setText(reasonText(reasonList[static_cast<size_t>(path.row)]));
    selectIndex = path.row;
    finishChoose();
}

} // namespace veltrox

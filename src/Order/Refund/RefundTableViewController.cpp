/*
 * Runs the application form, from loading the reasons to sending the request. RefundForm holds the
 * rules and decides which rows exist; this page owns the cells, the reason chooser, the photos and
 * the requests. doSubmit() lets the form check the input, send() picks the refund or the return
 * request, and the reply opens the success page or leaves the form ready for another try.
 * `order_sn`, `totalPrice` and `refund_type` must be set before the view loads, because
 * viewDidLoad() builds the form from them.
 */
#include "Order/Refund/RefundTableViewController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Common/Views/PhotoSourceSheet.h"
#include "Common/Views/ScreenKit.h"
#include "Order/Refund/ChooseImagesCell.h"
#include "Order/Refund/ReasonCell.h"
#include "Order/Refund/RefundAmountCell.h"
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

// The page is data source and delegate of both the form and the reason chooser, so the table
// methods tell the two apart by these tags.
constexpr int kFormTag = 0;
constexpr int kReasonsTag = 1;
} // namespace

std::shared_ptr<RefundTableViewController> RefundTableViewController::create() {
    return std::shared_ptr<RefundTableViewController>(new RefundTableViewController());
}

void RefundTableViewController::viewDidLoad() {
    auto self = this->self<RefundTableViewController>();
    enableSwipeBack();
    setTitle("申请退款");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundTableViewController::doBack));
    // Must come before the table gets its data source: the section, row and height methods all
    // read `m_form`.
    m_form.emplace(order_sn, totalPrice, refund_type);
    mainTableView = PageTable::add(*this, PageTable::Lines::None);
    mainTableView->setAccessibilityIdentifier("refundForm");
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
    // Only a return has the photo row; for a plain refund `chooseImgCell` stays null, so code that
    // touches it must be reached through that row.
    if (m_form->isReturn()) {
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
                               form.m_form->setReasons(reply);
                               // The prompt appears only once the list has arrived; after a failed
                               // request the label is left as it was and the error is toasted.
                               form.reasonCell->reasonLbl->setText("选择退款原因");
                           }),
        platform::bindWeak(self, [](RefundTableViewController&, const platform::Error& error) {
            WiFiUtil::showMessage(error.description);
        }));
}

void RefundTableViewController::chooseReason() {
    view()->endEditing(true);
    // `bgView` doubles as the "chooser is open" flag, so a second tap cannot stack another layer.
    if (bgView) return;
    auto self = this->self<RefundTableViewController>();
    auto bounds = platform::Screen::main().bounds();
    double width = bounds.width();
    double layerHeight = ScreenKit::belowNavigationBar(bounds.height());
    constexpr double kReasonRow = RefundForm::kReasonRowHeight;
    // One row more than there are reasons, for the strip with the "完成" button: five reasons make a
    // panel six rows high, with the list starting one row down. With no reasons only the strip
    // shows.
    double panelHeight = kReasonRow * static_cast<double>(m_form->reasons().size() + 1);
    bgView = platform::View::create({0, 0, width, layerHeight});
    bgView->setBackgroundColor(platform::Color::black().withAlpha(0.4));
    // Starts just below the layer's bottom edge, out of view; the animation at the end moves it up
    // by its own height.
    auto panel = platform::View::create({0, layerHeight, width, panelHeight});
    panel->setBackgroundColor(platform::Color::white());
    auto done = platform::Button::create(platform::ButtonType::Custom, {width - 50, 0, 50, kReasonRow});
    done->setTitle("完成");
    done->setTitleColor(ScreenKit::green());
    // "完成" only closes the chooser. The choice is made by tapping a row, so closing this way keeps
    // the earlier one.
    done->addTarget(self, platform::ControlEvent::TouchUpInside, &RefundTableViewController::finishChoose);
    reasonsTableView = platform::TableView::create({0, kReasonRow, width, panelHeight - kReasonRow});
    reasonsTableView->setTag(kReasonsTag);
    reasonsTableView->setAccessibilityIdentifier("refundReasons");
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
    // The local copy keeps the layer alive through the fade, while the members are cleared at
    // once: a second call returns early, and the chooser can be opened again before the fade ends.
    auto layer = bgView;
    bgView = nullptr;
    reasonsTableView = nullptr;
    platform::View::animate(
        {0.5, 0, platform::AnimationCurve::EaseOut}, [layer] { layer->setAlpha(0); },
        [layer](bool) { layer->removeFromSuperview(); });
}

// ---- Photos

void RefundTableViewController::selectImgWithKey(const std::string& key) {
    // Any key other than "1" or "2" means slot 3.
    int slot = key == "1" ? 1 : key == "2" ? 2 : 3;
    // A tap on an empty slot asks for a photo, a tap on a filled one removes it. The new photo
    // goes to the next free slot, not the tapped one: with one photo attached, a tap on slot 3
    // fills slot 2.
    if (!photos.at(slot)) {
        selectPicture();
        return;
    }
    photos.remove(slot);
    // Redraws all slots, since removing a photo shifts the later ones.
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
    // The camera is presented from the navigation controller when there is one; the library, or a
    // camera without one, from this page.
    if (source == platform::ImagePickerSourceType::Camera && navigation)
        navigation->presentViewController(picker, true);
    else
        presentViewController(picker, true);
}

void RefundTableViewController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::PickedMedia& media) {
    PushedScreen::willAppear();
    // Checked before add(), whose false does not tell a repeated photo from full slots. The picker
    // stays open after the toast, so another photo can be picked.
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
    // Set in send() and cleared by each reply handler, so taps during a running request send
    // nothing.
    if (m_submitting) return;
    auto submission = m_form->submit(amountCell->amountField->text(), remarksCell->remarkTextView->text());
    // The form may hand back a different amount from the one typed. It goes into the field before
    // the refusal is looked at, so a message about the amount matches what the user sees.
    if (submission.amount != amountCell->amountField->text())
        amountCell->amountField->setText(submission.amount);
    if (submission.refusal) {
        WiFiUtil::showMessage(*submission.refusal);
        return;
    }
    send(submission.params);
}

void RefundTableViewController::send(const nlohmann::json& params) {
    m_submitting = true;
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<RefundTableViewController>();
    auto failed = platform::bindWeak(self, &RefundTableViewController::submitDidFail);
    if (!m_form->isReturn()) {
        EBusinessServer::refund(params, platform::bindWeak(self, &RefundTableViewController::refundDidReply),
                                std::move(failed));
        return;
    }
    // A copy, because the photos are added to it and `params` is const.
    nlohmann::json upload = params;
    // All three keys are sent, whatever is attached: with one photo, "img1" carries its JPEG bytes
    // and "img2" and "img3" are empty binaries. A photo that cannot be encoded is sent as empty
    // too.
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
                               // The reply's content is not read here: arriving in this callback
                               // counts as accepted, unlike a plain refund, whose body
                               // refundDidReply() checks.
                               form.m_submitting = false;
                               form.hideBusy();
                               form.openSuccessPage();
                           }),
        std::move(failed));
}

void RefundTableViewController::refundDidReply(const nlohmann::json& body) {
    // Cleared before the outcome is known, so a refused application can be corrected and sent
    // again.
    m_submitting = false;
    hideBusy();
    if (RefundForm::accepted(body)) {
        openSuccessPage();
        return;
    }
    auto message = body.find("message");
    // A refusal without a text message closes the busy overlay and shows nothing more.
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
    // The form stays on the stack under the new page; RefundSuccessController::doBack() is what
    // skips it on the way back.
    navigation->pushViewController(page, true);
}

// ---- Tables

int RefundTableViewController::numberOfSectionsInTableView(platform::TableView& table) {
    if (table.tag() == kReasonsTag) return 1;
    return m_form->sections();
}

int RefundTableViewController::tableView_numberOfRowsInSection(platform::TableView& table, int section) {
    if (table.tag() == kReasonsTag) return static_cast<int>(m_form->reasons().size());
    return m_form->rows(section);
}

std::shared_ptr<platform::TableViewCell>
RefundTableViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                           platform::IndexPath path) {
    if (table.tag() != kReasonsTag) return formCell(path);
    auto cell = std::dynamic_pointer_cast<ReasonCell>(table.dequeueReusableCellWithIdentifier("reasonCell"));
    cell->reasonLbl->setText(m_form->reasons().at(static_cast<size_t>(path.row)));
    // Compares with the form's choice, so a reopened chooser shows the earlier pick ticked.
    cell->setChecked(m_form->chosen() == path.row);
    return cell;
}

std::shared_ptr<platform::TableViewCell> RefundTableViewController::formCell(platform::IndexPath path) {
    // There is no default case: a row kind added to RefundForm without a case here would show the
    // submit cell.
    switch (m_form->row(path)) {
    case RefundForm::Row::Reason:
        // The same cell object is returned on every call instead of a dequeued one, so typed text
        // survives a reload.
        return reasonCell;
    case RefundForm::Row::Amount:
        return amountCell;
    case RefundForm::Row::Remarks:
        return remarksCell;
    case RefundForm::Row::Photos:
        return chooseImgCell;
    case RefundForm::Row::Submit:
        break;
    }
    return submitCell;
}

double RefundTableViewController::tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    if (table.tag() == kReasonsTag) return RefundForm::kReasonRowHeight;
    return m_form->height(path);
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
    // Runs for both tables, so tapping a form row also closes the keyboard.
    view()->endEditing(true);
    if (table.tag() != kReasonsTag) return;
    // The cell can be null when the row is not on screen; the choice below does not depend on it.
    if (auto cell = std::dynamic_pointer_cast<ReasonCell>(table.cellForRowAtIndexPath(path)))
        cell->setChecked(true);
    reasonCell->reasonLbl->setText(m_form->reasons().at(static_cast<size_t>(path.row)));
    // Stored in the form, which is where submitting and the tick in a reopened chooser take it
    // from; the label above is only display.
    m_form->choose(path.row);
    finishChoose();
}

} // namespace veltrox

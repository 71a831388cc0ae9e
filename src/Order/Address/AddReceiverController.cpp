/*
 * Runs the form for a delivery address: it shows the stored values, checks what is typed and sends
 * it, or sends a deletion. viewWillAppear() chooses between adding and editing by whether
 * `receiver` is set. Each drawn row puts its text field or toggle into a member, through which the
 * rest of the class reads the input. Text survives a redraw because viewWillDisappear() copies it
 * to m_typed, which the rows prefer to the stored address. Both requests report to didSave(),
 * which leaves the page, or didFail(), which stays on it.
 */
#include "Order/Address/AddReceiverController.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Model/ModelFill.h"
#include "Order/Address/AddReceiverCell.h"
#include "Order/Address/ReceiverForm.h"
#include "Order/Address/SaveReceiverCell.h"
#include "Service/EBusinessServer.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/ViewAnimation.h"

namespace veltrox {

namespace {

// The rows in table order. The FieldRow array in the cell method is indexed by these values, so
// the two have to change together, and kRowCount has to stay last to equal the number of rows.
enum Row { kName, kPhone, kArea, kAddress, kZip, kSave, kRowCount };
constexpr double kFormShift = 0.3; // seconds the form takes to move above or back from the keyboard

} // namespace

std::shared_ptr<AddReceiverController> AddReceiverController::create() {
    return std::shared_ptr<AddReceiverController>(new AddReceiverController());
}

// ---- Screen

void AddReceiverController::viewDidLoad() {
    auto self = this->self<AddReceiverController>();
    setTitle("收货人信息");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &AddReceiverController::doBack));
    enableSwipeBack();
    myTableView = PageTable::add(*this, PageTable::Lines::None);
    myTableView->setAccessibilityIdentifier("receiverForm");
    myTableView->registerCell(AddReceiverCell::reuseIdentifier,
                              [] { return AddReceiverCell::loadFromNib(); });
    myTableView->registerCell(SaveReceiverCell::reuseIdentifier,
                              [] { return SaveReceiverCell::loadFromNib(); });
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
}

void AddReceiverController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    isEdit = receiver.has_value();
    // Only an unset area takes the stored one. This method runs again on the way back from the
    // area picker, and an area chosen there must not be overwritten.
    if (!areaCode && isEdit) areaCode = receiver->area_store;
    myTableView->reloadData();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removing the observer first keeps it registered once, even if the page appears twice without
    // disappearing in between.
    center.removeObserver(std::weak_ptr<const void>(weak_from_this()),
                          platform::KeyboardWillHideNotification);
    center.addObserver(self<AddReceiverController>(), platform::KeyboardWillHideNotification,
                       &AddReceiverController::keyboardWillHide);
}

void AddReceiverController::viewWillDisappear(bool animated) {
    PushedScreen::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(std::weak_ptr<const void>(weak_from_this()),
                                                                 platform::KeyboardWillHideNotification);
    keepTypedText();
}

// Collects the form as it stands on screen. A row that was not drawn yet has no field and counts
// as empty; the area comes from areaCode, since its row shows a label and has no input of its own.
AddReceiverController::Form AddReceiverController::typedForm() const {
    auto textOf = [](const std::shared_ptr<platform::TextField>& field) {
        return field ? field->text() : std::string();
    };
    return {textOf(nameField), textOf(phoneField), textOf(addressField), textOf(zipcodeField),
            areaCode.value_or("")};
}

// Before the name row is drawn there is nothing typed to keep. Storing the empty texts then would
// blank out the stored address, because the rows prefer m_typed once it is set.
void AddReceiverController::keepTypedText() {
    // The rows are drawn again when the editor shows again (after the area picker): they take
    // these texts, not the stored address's.
    if (nameField) m_typed = typedForm();
}

// ---- Form

int AddReceiverController::tableView_numberOfRowsInSection(platform::TableView&, int) {
    return kRowCount;
}

double AddReceiverController::tableView_heightForRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    return path.row == kSave ? SaveReceiverCell::rowHeight : AddReceiverCell::rowHeight;
}

std::shared_ptr<platform::TableViewCell>
AddReceiverController::tableView_cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath path) {
    auto self = this->self<AddReceiverController>();
    if (path.row == kSave) {
        auto cell = std::dynamic_pointer_cast<SaveReceiverCell>(
            table.dequeueReusableCellWithIdentifier_forIndexPath(SaveReceiverCell::reuseIdentifier, path));
        cell->delegate = self;
        // A new address has nothing to delete, so the button shows only while editing.
        cell->delBtn->setHidden(!isEdit);
        if (isEdit) cell->delReceiverCellDelegate = self;
        // A toggle the user flipped keeps its state when the row is drawn again.
        cell->showDefault(isDefaultBtn ? isDefaultBtn->isSelected()
                                       : isEdit && ModelFill::integerOf(receiver->is_default) == 1);
        // This has to follow showDefault(), whose argument reads the state of the previously drawn
        // toggle through the same member.
        isDefaultBtn = cell->defaultBtn;
        return cell;
    }

    auto cell = std::dynamic_pointer_cast<AddReceiverCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(AddReceiverCell::reuseIdentifier, path));
    bool isArea = path.row == kArea;
    // Every property that differs between the area row and the text rows is set both ways, because
    // a dequeued cell may have served as the other kind before.
    cell->textField->setHidden(isArea);
    cell->subTitle->setHidden(!isArea);
    cell->moreBtn->setHidden(!isArea);
    cell->setSelectionStyle(isArea ? platform::TableViewCellSelectionStyle::Default
                                   : platform::TableViewCellSelectionStyle::None);
    if (isArea) {
        cell->title->setText("地区信息");
        std::string code = areaCode.value_or("");
        cell->subTitle->setText(code.empty() ? "请选择地区" : ReceiverForm::getAreaWithCode(code));
        return cell;
    }

    // What sets one text row apart from another. The member pointers let the same code below serve
    // them all: `stored` picks the value in the address, `typed` the kept text, and `field` the
    // controller's member that receives the text field.
    struct FieldRow {
        const char* title;
        const char* placeholder;
        platform::KeyboardType keyboard;
        std::string Receiver::*stored;
        std::string Form::*typed;
        std::shared_ptr<platform::TextField> AddReceiverController::*field;
        const char* id;
    };
    // The empty third entry holds the place of the area row, which has returned above, so that the
    // address and zip rows sit at their own indexes 3 and 4.
    static const FieldRow rows[] = {
        {"收货人", "最少两个，最多15个字", platform::KeyboardType::Default, &Receiver::ship_name, &Form::name,
         &AddReceiverController::nameField, "nameField"},
        {"电话", "不少于七位", platform::KeyboardType::NumberPad, &Receiver::mobile, &Form::phone,
         &AddReceiverController::phoneField, "phoneField"},
        {},
        {"详细地址", "最少5个，最多60个字，不能全为数字", platform::KeyboardType::Default, &Receiver::address,
         &Form::address, &AddReceiverController::addressField, "addressField"},
        {"邮政编码", "6位邮政编码", platform::KeyboardType::NumberPad, &Receiver::zip_code, &Form::zip,
         &AddReceiverController::zipcodeField, "zipcodeField"},
    };
    const FieldRow& row = rows[path.row];
    auto& field = cell->textField;
    cell->title->setText(row.title);
    field->setPlaceholder(row.placeholder);
    field->setKeyboardType(row.keyboard);
    field->setAccessibilityIdentifier(row.id);
    field->setDelegate(self);
    // Kept texts win over the stored address even when they are empty, so a field the user cleared
    // stays cleared.
    if (m_typed)
        field->setText((*m_typed).*row.typed);
    else
        field->setText(isEdit ? (*receiver).*row.stored : std::string());
    // From here on this field is the one typedForm() reads, and the text field callbacks recognise
    // it by comparing addresses with this member.
    this->*row.field = field;
    return cell;
}

void AddReceiverController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // A tap on any row closes the keyboard; only the area row goes on to open the picker.
    endEditing();
    if (path.row != kArea) return;
    auto navigation = navigationController();
    auto picker = platform::Storyboard::named("Main")->instantiate<AreaController>("areaController");
    if (!navigation || !picker) return;
    picker->status = AreaController::kHandOverOnly;
    picker->delegate = self<AddReceiverController>();
    picker->areaCode = areaCode.value_or("");
    navigation->pushViewController(picker, true);
}

void AddReceiverController::updateAreaCode(const std::string& code) {
    areaCode = code;
    // Reloading just the area row leaves the text fields and what is typed in them alone.
    myTableView->reloadRowsAtIndexPaths({{0, kArea}}, platform::TableViewRowAnimation::Automatic);
}

void AddReceiverController::endEditing() {
    view()->endEditing(true);
}

// ---- Keyboard

std::optional<std::string> AddReceiverController::overLength(const platform::TextField& field,
                                                             std::string_view text) const {
    using Field = ReceiverForm::Field;
    // Fields are told apart by identity. A member that is still null matches nothing, and a field
    // that is none of the four has no limit.
    if (&field == nameField.get()) return ReceiverForm::overLength(Field::Name, text);
    if (&field == phoneField.get()) return ReceiverForm::overLength(Field::Phone, text);
    if (&field == addressField.get()) return ReceiverForm::overLength(Field::Address, text);
    if (&field == zipcodeField.get()) return ReceiverForm::overLength(Field::Zip, text);
    return std::nullopt;
}

bool AddReceiverController::textField_shouldChangeCharactersInRange_replacementString(
    platform::TextField& field, platform::TextRange range, const std::string& replacement) {
    if (replacement.empty()) return true; // a deletion only shortens
    // The check looks at the text as it would read after the change: replacing 3 of 15 characters
    // by 2 is judged as 14. A paste that makes the text too long is refused whole, not shortened.
    auto toast = overLength(field, platform::replacingRange(field.text(), range, replacement));
    if (!toast) return true;
    WiFiUtil::showMessage(*toast);
    return false;
}

// The return key walks from name to phone, address and zip code, and closes the keyboard after the
// last. If the next field was not drawn yet, the focus stays where it is.
bool AddReceiverController::textFieldShouldReturn(platform::TextField& field) {
    if (&field == nameField.get() && phoneField)
        phoneField->becomeFirstResponder();
    else if (&field == phoneField.get() && addressField)
        addressField->becomeFirstResponder();
    else if (&field == addressField.get() && zipcodeField)
        zipcodeField->becomeFirstResponder();
    else if (&field == zipcodeField.get())
        endEditing();
    return true;
}

void AddReceiverController::textFieldDidBeginEditing(platform::TextField& field) {
    // On the smallest screen the keyboard would cover the lower fields.
    if (platform::Screen::main().bounds().height() != 480) return;
    // The zip row lies below the address row and needs the larger shift. Going from one to the
    // other moves the form from -50 to -80.
    if (&field == addressField.get()) moveForm(-50);
    if (&field == zipcodeField.get()) moveForm(-80);
}

// Puts the form back however the keyboard was closed, so no text field callback has to undo the
// shift.
void AddReceiverController::keyboardWillHide(const platform::Notification&) {
    resetMytableView();
}

void AddReceiverController::resetMytableView() {
    moveForm(0);
}

// `y` is the table's new position and not a step, so repeated calls do not add up. The block holds
// its own reference to the table, not to the controller.
void AddReceiverController::moveForm(double y) {
    platform::AnimationOptions options;
    options.duration = kFormShift;
    auto table = myTableView;
    platform::View::animate(options, [table, y] {
        auto frame = table->frame();
        frame.origin.y = y;
        table->setFrame(frame);
    });
}

// ---- Saving and deleting

void AddReceiverController::save() {
    endEditing();
    Form form = typedForm();
    // A refused form ends here with its message, before the busy overlay appears and before
    // anything is sent.
    if (auto toast = ReceiverForm::refusal(form)) {
        WiFiUtil::showMessage(*toast);
        return;
    }
    // The toggle exists once the save row has been drawn; until then the address counts as not
    // being the default.
    bool isDefault = isDefaultBtn && isDefaultBtn->isSelected();
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<AddReceiverController>();
    // Adding and editing use the same request; a new address goes out with an empty receiver_id.
    // Texts are trimmed only for sending, so the fields keep what was typed. The callbacks are
    // bound weakly: a reply that comes after the page is gone calls nothing.
    EBusinessServer::setReceiver({{"ship_name", ReceiverForm::trim(form.name)},
                                  {"mobile", ReceiverForm::trim(form.phone)},
                                  {"area_store", form.areaCode},
                                  {"address", ReceiverForm::trim(form.address)},
                                  {"zip_code", ReceiverForm::trim(form.zip)},
                                  {"is_default", isDefault ? "1" : "0"},
                                  {"receiver_id", isEdit ? receiver->receiver_id : std::string()}},
                                 platform::bindWeak(self, [](AddReceiverController& editor,
                                                             const nlohmann::json&) { editor.didSave(); }),
                                 platform::bindWeak(self, &AddReceiverController::didFail));
}

void AddReceiverController::deleteReceiver() {
    // sendDelete() reads `receiver` without a check of its own, and this test is what ensures that
    // it is set.
    if (!isEdit) return;
    endEditing();
    // Nothing is sent from here: the request goes out only when the destructive button of the
    // sheet calls sendDelete().
    auto sheet = platform::Alert::create("删除收货地址", "", platform::AlertStyle::ActionSheet);
    sheet->addButton("删除", platform::AlertActionStyle::Destructive, self<AddReceiverController>(),
                     &AddReceiverController::sendDelete);
    sheet->addButton("取消", platform::AlertActionStyle::Cancel);
    sheet->show();
}

void AddReceiverController::sendDelete() {
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<AddReceiverController>();
    EBusinessServer::delReceiver({{"receiver_id", receiver->receiver_id}},
                                 platform::bindWeak(self, [](AddReceiverController& editor,
                                                             const nlohmann::json&) { editor.didSave(); }),
                                 platform::bindWeak(self, &AddReceiverController::didFail));
}

// Ends a save and a deletion alike; the reply's content is not looked at, and its arrival through
// the success callback is enough to leave the page.
void AddReceiverController::didSave() {
    doBack();
    hideBusy();
}

// Takes the overlay down and stays on the page with the fields untouched, so the user can correct
// the input or try again.
void AddReceiverController::didFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

} // namespace veltrox

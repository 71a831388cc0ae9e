#include "Order/Address/AddReceiverController.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PageTable.h"
#include "Model/ModelFill.h"
#include "Order/Address/AddReceiverCell.h"
#include "Order/Address/SaveReceiverCell.h"
#include "Order/EBusinessCommon.h"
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

#include <algorithm>
#include <array>

namespace veltrox {

namespace {

enum Row { kName, kPhone, kArea, kAddress, kZip, kSave, kRowCount };
constexpr const char* kNameTooLong = "收货人姓名不能多于15个字";
constexpr const char* kPhoneTooLong = "电话号码不能多于20位";
constexpr const char* kAddressTooLong = "地址不能多于60个字";
constexpr const char* kZipTooLong = "邮编必须是6位";
constexpr double kFormShift = 0.3; // seconds the form takes to move above or back from the keyboard

// The first code point of each run of ten decimal digits (Unicode category Nd).
constexpr std::array<char32_t, 64> kDigitZeros{
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0};
constexpr std::array<char32_t, 2> kMoreDigitZeros{0x1E950, 0x1FBF0};

bool isDecimalDigit(char32_t c) {
    auto in = [c](char32_t zero) { return c >= zero && c < zero + 10; };
    return std::any_of(kDigitZeros.begin(), kDigitZeros.end(), in) ||
           std::any_of(kMoreDigitZeros.begin(), kMoreDigitZeros.end(), in);
}

} // namespace

std::shared_ptr<AddReceiverController> AddReceiverController::create() {
    return std::shared_ptr<AddReceiverController>(new AddReceiverController());
}

// ---- Rules

int32_t AddReceiverController::countTheStrLength(std::string_view text) {
    return (EBusinessCommon::countTheStrLength(text) + 1) / 2;
}

std::string AddReceiverController::trim(std::string_view text) {
    return platform::Text::trimWhitespace(text);
}

bool AddReceiverController::isNumber(std::string_view text) {
    std::u16string units = platform::Text::utf16Units(text);
    if (units.empty()) return false;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            ++i;
        }
        if (!isDecimalDigit(c)) return false;
    }
    return true;
}

std::optional<std::string> AddReceiverController::refusal(const Form& form) {
    std::string name = trim(form.name);
    int32_t nameLength = countTheStrLength(name);
    if (name.empty()) return "请输入收货人姓名";
    if (nameLength < 2) return "收货人姓名不能少于两个字";
    if (nameLength > maxName) return kNameTooLong;

    std::string phone = trim(form.phone);
    if (phone.empty()) return "请输入电话号码";
    if (platform::Text::utf16Length(phone) < 7) return "电话号码不能少于7位";
    if (platform::Text::utf16Length(phone) > maxPhone) return kPhoneTooLong;

    std::string address = trim(form.address);
    int32_t addressLength = countTheStrLength(address);
    if (address.empty()) return "请输入地址";
    if (addressLength < 5) return "地址不能少于5个字";
    if (addressLength > maxAddress) return kAddressTooLong;
    if (isNumber(address)) return "地址不能全是数字";

    std::string zip = trim(form.zip);
    if (zip.empty()) return "请输入邮编";
    if (platform::Text::utf16Length(zip) != 6) return "邮编必须是6位";
    if (!isNumber(zip)) return "邮编必须是数字";

    if (form.areaCode.empty()) return "请选择区地区";
    return std::nullopt;
}

std::string AddReceiverController::getAreaWithCode(const std::string& code) {
    if (code.empty()) return {};
    auto db = SQLiteUtil::use();
    if (!db) return {};
    if (code.size() == 6) {
        auto rows = db->getCity(code);
        if (rows.empty()) return {};
        auto parents = db->getCity(rows.front().parentId);
        return (parents.empty() ? std::string() : parents.front().showName) + rows.front().showName;
    }
    if (code.size() == 4 || code.size() == 2) {
        auto rows = db->getCity(code);
        return rows.empty() ? std::string() : rows.front().showName;
    }
    return {};
}

// ---- Screen

void AddReceiverController::viewDidLoad() {
    auto self = this->self<AddReceiverController>();
    setTitle("收货人信息");
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &AddReceiverController::doBack));
    enableSwipeBack();
    myTableView = PageTable::add(*this, PageTable::Lines::None);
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
    if (!areaCode && isEdit) areaCode = receiver->area_store;
    myTableView->reloadData();
    auto& center = platform::NotificationCenter::defaultCenter();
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

AddReceiverController::Form AddReceiverController::typedForm() const {
    auto textOf = [](const std::shared_ptr<platform::TextField>& field) {
        return field ? field->text() : std::string();
    };
    return {textOf(nameField), textOf(phoneField), textOf(addressField), textOf(zipcodeField),
            areaCode.value_or("")};
}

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
        cell->delBtn->setHidden(!isEdit);
        if (isEdit) cell->delReceiverCellDelegate = self;
        // A toggle the user flipped keeps its state when the row is drawn again.
        cell->showDefault(isDefaultBtn ? isDefaultBtn->isSelected()
                                       : isEdit && ModelFill::integerOf(receiver->is_default) == 1);
        isDefaultBtn = cell->defaultBtn;
        return cell;
    }

    auto cell = std::dynamic_pointer_cast<AddReceiverCell>(
        table.dequeueReusableCellWithIdentifier_forIndexPath(AddReceiverCell::reuseIdentifier, path));
    bool isArea = path.row == kArea;
    cell->textField->setHidden(isArea);
    cell->subTitle->setHidden(!isArea);
    cell->moreBtn->setHidden(!isArea);
    cell->setSelectionStyle(isArea ? platform::TableViewCellSelectionStyle::Default
                                   : platform::TableViewCellSelectionStyle::None);
    if (isArea) {
        cell->title->setText("地区信息");
        std::string code = areaCode.value_or("");
        cell->subTitle->setText(code.empty() ? "请选择地区" : getAreaWithCode(code));
        return cell;
    }

    struct FieldRow {
        const char* title;
        const char* placeholder;
        platform::KeyboardType keyboard;
        std::string Receiver::*stored;
        std::string Form::*typed;
        std::shared_ptr<platform::TextField> AddReceiverController::*field;
        const char* id;
    };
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
    if (m_typed)
        field->setText((*m_typed).*row.typed);
    else
        field->setText(isEdit ? (*receiver).*row.stored : std::string());
    this->*row.field = field;
    return cell;
}

void AddReceiverController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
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
    myTableView->reloadRowsAtIndexPaths({{0, kArea}}, platform::TableViewRowAnimation::Automatic);
}

void AddReceiverController::endEditing() {
    view()->endEditing(true);
}

// ---- Keyboard

std::optional<std::string> AddReceiverController::overLength(const platform::TextField& field,
                                                             std::string_view text) const {
    if (&field == nameField.get() && countTheStrLength(text) > maxName) return kNameTooLong;
    if (&field == phoneField.get() && platform::Text::utf16Length(text) > size_t(maxPhone))
        return kPhoneTooLong;
    if (&field == addressField.get() && countTheStrLength(text) > maxAddress) return kAddressTooLong;
    if (&field == zipcodeField.get() && platform::Text::utf16Length(text) > size_t(maxZip))
        return kZipTooLong;
    return std::nullopt;
}

bool AddReceiverController::textField_shouldChangeCharactersInRange_replacementString(
    platform::TextField& field, platform::TextRange range, const std::string& replacement) {
    if (replacement.empty()) return true; // a deletion only shortens
    auto toast = overLength(field, platform::replacingRange(field.text(), range, replacement));
    if (!toast) return true;
    WiFiUtil::showMessage(*toast);
    return false;
}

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
    if (&field == addressField.get()) moveForm(-50);
    if (&field == zipcodeField.get()) moveForm(-80);
}

void AddReceiverController::keyboardWillHide(const platform::Notification&) {
    resetMytableView();
}

void AddReceiverController::resetMytableView() {
    moveForm(0);
}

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
    if (auto toast = refusal(form)) {
        WiFiUtil::showMessage(*toast);
        return;
    }
    bool isDefault = isDefaultBtn && isDefaultBtn->isSelected();
    showBusy(BusyOverlay::kLoadingEllipsis);
    auto self = this->self<AddReceiverController>();
    EBusinessServer::setReceiver({{"ship_name", trim(form.name)},
                                  {"mobile", trim(form.phone)},
                                  {"area_store", form.areaCode},
                                  {"address", trim(form.address)},
                                  {"zip_code", trim(form.zip)},
                                  {"is_default", isDefault ? "1" : "0"},
                                  {"receiver_id", isEdit ? receiver->receiver_id : std::string()}},
                                 platform::bindWeak(self, [](AddReceiverController& editor,
                                                             const nlohmann::json&) { editor.didSave(); }),
                                 platform::bindWeak(self, &AddReceiverController::didFail));
}

void AddReceiverController::deleteReceiver() {
    if (!isEdit) return;
    endEditing();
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

void AddReceiverController::didSave() {
    doBack();
    hideBusy();
}

void AddReceiverController::didFail(const platform::Error& error) {
    hideBusy();
    WiFiUtil::showMessage(error.description);
}

} // namespace veltrox

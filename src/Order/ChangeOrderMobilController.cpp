/*
 * Lets the user edit one phone number and passes the checked result back to the page that opened
 * it. loadView builds the field by hand, viewDidLoad fills it from mobileNo, and save runs trim,
 * refusal, delegate and close in that order. A refused number shows a toast and keeps the page
 * open with the text as typed.
 */
#include "Order/ChangeOrderMobilController.h"

#include "Account/AccountForm.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/foundation/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace veltrox {

std::shared_ptr<ChangeOrderMobilController> ChangeOrderMobilController::create() {
    return std::shared_ptr<ChangeOrderMobilController>(new ChangeOrderMobilController());
}

void ChangeOrderMobilController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(ScreenKit::pageBackground());
    double width = root->bounds().width();
    auto box = platform::View::create({0, 20, width, 44});
    box->setBackgroundColor(platform::Color::white());
    mobile = platform::TextField::create({15, 0, width - 30, 44});
    mobile->setAccessibilityIdentifier("mobile");
    mobile->setPlaceholder("请输入手机号");
    mobile->setKeyboardType(platform::KeyboardType::NumberPad);
    box->addSubview(mobile);
    root->addSubview(box);
    m_topLine = OrderRowStyle::rule(*root, "topLineHeight", topLineHeight);
    m_bottomLine = OrderRowStyle::rule(*root, "bottomLineHeight", bottomLineHeight);
    // The two rule calls above must come first, since the constraints they are given are read
    // here.
    m_topLine->setFrame({0, 20, width, topLineHeight->constant()});
    // The white box spans 20 to 20 + 44 = 64, so the line is drawn upwards from 64 to stay inside
    // it.
    m_bottomLine->setFrame({0, 64 - bottomLineHeight->constant(), width, bottomLineHeight->constant()});
    setView(root);
}

void ChangeOrderMobilController::viewDidLoad() {
    auto self = this->self<ChangeOrderMobilController>();
    enableSwipeBack();
    setTitle("修改手机号");
    // mobileNo is read only here, so it must be set before the view loads.
    mobile->setText(mobileNo);
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &ChangeOrderMobilController::doBack));
    auto saveItem = platform::BarButtonItem::create("保存", self, &ChangeOrderMobilController::save);
    saveItem->setTintColor(ScreenKit::green());
    navigationItem()->setRightBarButtonItem(saveItem);
}

// The first failing check decides the toast: "123456" has six characters and is refused as too
// short, while a seven-character text goes on to the pattern check. Expects text that is already
// trimmed, because spaces alone would not count as empty.
std::optional<std::string> ChangeOrderMobilController::refusal(const std::string& trimmed) {
    if (trimmed.empty()) return "请输入手机号";
    if (platform::Text::utf16Length(trimmed) <= 6) return "手机号不能小于7位";
    if (!AccountForm::isPhoneNo(trimmed)) return "手机号格式不正确";
    return std::nullopt;
}

void ChangeOrderMobilController::save() {
    view()->endEditing(true);
    std::string phone = AccountForm::trim(mobile->text());
    if (auto toast = refusal(phone)) {
        WiFiUtil::showMessage(*toast);
        return;
    }
    // The delegate gets the trimmed phone, not the field's raw text. If it is gone, the page still
    // closes.
    if (auto listener = updateVirtualOrderPhoneNoDelegate.lock()) listener->updateVirtualOrderPhoneNo(phone);
    doBack();
}

} // namespace veltrox

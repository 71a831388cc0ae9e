#include "Account/RegisterController.h"

#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<RegisterController> RegisterController::create() {
    return std::shared_ptr<RegisterController>(new RegisterController());
}

void RegisterController::viewDidLoad() {
    auto fields = addCodeForm("注册", "请输入密码", &RegisterController::getVerificationCode);
    phoneNo = fields.phone;
    verificationCode = fields.code;
    password = fields.password;
    showPWD = fields.toggle;
    double width = view()->bounds().size.width;
    agreeBtn = Button::create(ButtonType::Custom, {20, 166, 130, 30});
    agreeBtn->setTitle("□ 我已阅读并同意", ControlState::Normal);
    agreeBtn->setTitle("☑ 我已阅读并同意", ControlState::Selected);
    agreeBtn->setTitleColor(Color::rgb(102, 102, 102), ControlState::Normal);
    agreeBtn->setSelected(true);
    agreeBtn->addTarget(self<RegisterController>(), ControlEvent::TouchUpInside,
                        &RegisterController::doAgree);
    view()->addSubview(agreeBtn);
    // The agreement's own text, one tap away.
    auto agreement = Button::create(ButtonType::Custom, {150, 166, width - 170, 30});
    agreement->setTitle("《用户协议》", ControlState::Normal);
    agreement->setTitleColor(Color::rgb(55, 181, 81), ControlState::Normal);
    agreement->addTarget(self<RegisterController>(), ControlEvent::TouchUpInside,
                         [](RegisterController& me, Control& sender) {
                             me.performSegueWithIdentifier_sender("agreement", &sender);
                         });
    view()->addSubview(agreement);
    registerBtn = addButton("注册", {20, 216, width - 40, 44}, &RegisterController::doRegister);
    registerBtn->setCornerRadius(5);
}

void RegisterController::doAgree() {
    agreeBtn->setSelected(!agreeBtn->isSelected());
    bool enabled = agreeBtn->isSelected();
    registerBtn->setEnabled(enabled);
    registerBtn->setBackgroundColor(enabled ? Color::rgb(55, 181, 81) : Color::rgb(173, 173, 173));
}

void RegisterController::getVerificationCode() {
    showPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    if (refuse(AccountForm::checkCodeRequest(AccountForm::CodeForm::Register, phone))) {
        phoneNo->resignFirstResponder();
        return;
    }
    requestCode(AccountForm::CodeForm::Register, phone, {phoneNo, verificationCode, password});
}

void RegisterController::doRegister() {
    resign({phoneNo, verificationCode, password});
    showPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    std::string code = trimmed(verificationCode);
    std::string pwd = trimmed(password);
    if (refuse(AccountForm::checkRegister(phone, code, pwd))) return;
    submit(
        [&](auto success, auto failed) {
            UserService::registerAccount({{"phoneNo", phone}, {"password", pwd}, {"verifyCode", code}},
                                         success, failed);
        },
        bindWeak(self<RegisterController>(), [](RegisterController& me, const nlohmann::json& result) {
            if (result == "success") me.noticeThenPop("注册成功");
        }));
}

} // namespace veltrox

/*
 * Builds the password recovery form on the shared account form and handles its two actions, asking
 * for a code and sending the new password. Both hide the show-password toggle, read trimmed input
 * and stop when the AccountForm check is refused, so a request goes out only for input that
 * passed.
 */
#include "Account/FindPWDController.h"

#include "Service/UserService.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<FindPWDController> FindPWDController::create() {
    return std::shared_ptr<FindPWDController>(new FindPWDController());
}

void FindPWDController::viewDidLoad() {
    auto fields = addCodeForm("找回密码", "请输入新密码", &FindPWDController::getVerificationCode);
    phoneNo = fields.phone;
    verificationCode = fields.code;
    password = fields.password;
    showNewPWD = fields.toggle;
    double width = view()->bounds().size.width;
    findPwdBtn = addButton("确定", {20, 186, width - 40, 44}, &FindPWDController::doUpdatePWD);
    findPwdBtn->setCornerRadius(5);
    setUpKeyboardShift(1136);
    setShift(password, -50);
}

void FindPWDController::getVerificationCode() {
    showNewPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    // A refused phone number ends here, before any code is requested.
    if (refuse(AccountForm::checkCodeRequest(AccountForm::CodeForm::FindPWD, phone))) return;
    requestCode(AccountForm::CodeForm::FindPWD, phone, {phoneNo, verificationCode, password});
}

void FindPWDController::doUpdatePWD() {
    resign({phoneNo, verificationCode, password});
    showNewPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    std::string code = trimmed(verificationCode);
    std::string pwd = trimmed(password);
    if (refuse(AccountForm::checkFindPWD(phone, code, pwd))) return;
    // The request lambda captures the local strings by reference, so it has to run before this
    // method returns. Only the answer "success" shows the notice and leaves the page; any other
    // result does nothing in this handler.
    submit(
        [&](auto success, auto failed) {
            UserService::forgetPWD({{"phoneNo", phone}, {"password", pwd}, {"verifyCode", code}}, success,
                                   failed);
        },
        bindWeak(self<FindPWDController>(), [](FindPWDController& me, const nlohmann::json& result) {
            if (result == "success") me.noticeThenPop("密码已修改");
        }));
}

} // namespace veltrox

/*
 * Lays out the form for a new phone number and its code, asks for the code, and submits the
 * change. Both actions compare the new number with the text of the label for the number in use, so
 * that label must exist before either button works. A completed change resets the session and
 * leads back to the log-on scene.
 */
#include "Account/ModifyPhoneNoController.h"

#include "Account/AccountShell.h"
#include "Service/ReloginAlert.h"
#include "Service/UserService.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<ModifyPhoneNoController> ModifyPhoneNoController::create() {
    return std::shared_ptr<ModifyPhoneNoController>(new ModifyPhoneNoController());
}

void ModifyPhoneNoController::viewDidLoad() {
    setTitle("修改手机号");
    enableSwipeBack();
    paintWindowBackground();
    double width = view()->bounds().size.width;
    phoneNoLabel = addCurrentPhoneLabel(20);
    addHairline(70);
    inputPhoneNo = addField("请输入新手机号", 70, AccountForm::phoneLimit);
    addHairline(114);
    verificationCode = addField("请输入验证码", 115, AccountForm::codeLimit);
    addCodeButton(verificationCode, &ModifyPhoneNoController::doVerification);
    addHairline(159);
    confirmBtn = addButton("确定", {20, 190, width - 40, 44}, &ModifyPhoneNoController::doSave);
    confirmBtn->setCornerRadius(5);
    setUpKeyboardShift(1136);
    setShift(inputPhoneNo, -50);
    setShift(verificationCode, -100);
}

void ModifyPhoneNoController::doVerification() {
    std::string phone = trimmed(inputPhoneNo);
    // The check gets the current number as well as the new one; a refusal ends the step before a
    // code is requested.
    if (refuse(
            AccountForm::checkCodeRequest(AccountForm::CodeForm::ModifyPhoneNo, phone, phoneNoLabel->text())))
        return;
    requestCode(AccountForm::CodeForm::ModifyPhoneNo, phone, {inputPhoneNo, verificationCode});
}

void ModifyPhoneNoController::doSave() {
    resign({inputPhoneNo, verificationCode});
    std::string phone = trimmed(inputPhoneNo);
    std::string code = trimmed(verificationCode);
    if (refuse(AccountForm::checkModifyPhoneNo(phone, phoneNoLabel->text(), code))) return;
    submit(
        [&](auto success, auto failed) {
            UserService::updatePhoneNo({{"phoneNo", phone}, {"verifyCode", code}}, success, failed);
        },
        // The server has the new number: the session ends even when the form has gone.
        [](const nlohmann::json&) {
            // Nothing is captured here, so the handler does not depend on the form. The session is
            // reset before the log-on scene appears.
            showNotice("手机号码修改成功，请重新登录", [] {
                ReloginAlert::resetSession();
                AccountShell::showLogonScene();
            });
        },
        WhenGone::Apply);
}

} // namespace veltrox

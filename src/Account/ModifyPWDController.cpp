/*
 * Lays out the form for the old and the new password and sends both to the user service. The
 * confirm button leads to doConfirm, which reads the trimmed fields, has the new password checked,
 * and hands the request to submit. On success the screen shows a notice and pops.
 */
#include "Account/ModifyPWDController.h"

#include "Service/UserService.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<ModifyPWDController> ModifyPWDController::create() {
    return std::shared_ptr<ModifyPWDController>(new ModifyPWDController());
}

void ModifyPWDController::viewDidLoad() {
    setTitle("修改密码");
    enableSwipeBack();
    paintWindowBackground();
    double width = view()->bounds().size.width;
    phoneNoLabel = addCurrentPhoneLabel(20);
    addHairline(70);
    oldPWD = addField("请输入旧密码", 70, AccountForm::passwordLimit, true);
    showOldPWD = addToggle(oldPWD);
    addHairline(114);
    inputPWD = addField("请输入新密码", 115, AccountForm::passwordLimit, true);
    showNewPWD = addToggle(inputPWD);
    addHairline(159);
    confirmBtn = addButton("确定", {20, 190, width - 40, 44}, &ModifyPWDController::doConfirm);
    confirmBtn->setCornerRadius(5);
    setUpKeyboardShift(1136);
    setShift(oldPWD, -20);
    setShift(inputPWD, -50);
}

void ModifyPWDController::doConfirm() {
    resign({oldPWD, inputPWD});
    hideToggles();
    std::string oldPassword = trimmed(oldPWD);
    std::string newPassword = trimmed(inputPWD);
    if (refuse(AccountForm::checkModifyPWD(newPassword))) return;
    // The request lambda captures both strings by reference, so it must run before doConfirm
    // returns. The success handler holds the screen only weakly.
    submit(
        [&](auto success, auto failed) {
            UserService::updatePWD({{"oldPwd", oldPassword}, {"newPwd", newPassword}}, success, failed);
        },
        bindWeak(self<ModifyPWDController>(),
                 [](ModifyPWDController& me) { me.noticeThenPop("密码修改成功"); }));
}

} // namespace veltrox

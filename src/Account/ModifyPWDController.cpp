#include "Account/ModifyPWDController.h"

#include "Service/UserService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<ModifyPWDController> ModifyPWDController::create()
{
    return std::shared_ptr<ModifyPWDController>(new ModifyPWDController());
}

void ModifyPWDController::viewDidLoad()
{
    setTitle("修改密码");
    enableSwipeBack();
    if (auto window = Application::shared().keyWindow())
        window->setBackgroundColor(Color::rgb(248, 248, 248));
    double width = view()->bounds().size.width;
    phoneNoLabel = addLabel(UserDefaults::standard().stringForKey("phoneNo").value_or(""), 70);
    addHairline(120);
    oldPWD = addField("请输入旧密码", 120, AccountForm::passwordLimit, true);
    showOldPWD = addToggle(oldPWD);
    addHairline(164);
    inputPWD = addField("请输入新密码", 175, AccountForm::passwordLimit, true);
    showNewPWD = addToggle(inputPWD);
    addHairline(219);
    confirmBtn = addButton("确定", {20, 250, width - 40, 44}, [this] { doConfirm(); });
    confirmBtn->setCornerRadius(5);
    setUpKeyboardShift(1136);
    setShift(oldPWD, -20);
    setShift(inputPWD, -50);
}

void ModifyPWDController::doConfirm()
{
    resign({oldPWD, inputPWD});
    hideToggles();
    std::string oldPassword = trimmed(oldPWD);
    std::string newPassword = trimmed(inputPWD);
    if (refuse(AccountForm::checkModifyPWD(newPassword)))
        return;
    showBusy();
    auto weak = weakSelf<ModifyPWDController>();
    UserService::updatePWD(
        {{"oldPwd", oldPassword}, {"newPwd", newPassword}},
        [weak](const nlohmann::json&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->hideBusy();
            self->showNotice("密码修改成功", [weak] {
                if (auto again = weak.lock())
                    again->popAnimated();
            });
        },
        [weak](const Error& error) {
            if (auto self = weak.lock()) {
                self->hideBusy();
                showFailure(error);
            }
        });
}

} // namespace veltrox

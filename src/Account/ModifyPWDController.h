// The password change: the old and the new password; the session stays valid.
#pragma once

#include "Account/AccountFormController.h"

namespace veltrox {

class ModifyPWDController : public AccountFormController {
public:
    static std::shared_ptr<ModifyPWDController> create();

protected:
    void viewDidLoad() override;

private:
    ModifyPWDController() = default;
    void doConfirm();

    std::shared_ptr<platform::Label> phoneNoLabel;
    std::shared_ptr<platform::TextField> oldPWD;
    std::shared_ptr<platform::TextField> inputPWD;
    std::shared_ptr<platform::Button> confirmBtn;
    std::shared_ptr<platform::Button> showOldPWD;
    std::shared_ptr<platform::Button> showNewPWD;
};

} // namespace veltrox

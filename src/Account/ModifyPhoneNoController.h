// The phone-number change: the number in use, the new number and its SMS code (type "3"). A
// completed change ends the session on the device and shows the log-on scene.
#pragma once

#include "Account/AccountFormController.h"

namespace veltrox {

class ModifyPhoneNoController : public AccountFormController {
public:
    static std::shared_ptr<ModifyPhoneNoController> create();

protected:
    void viewDidLoad() override;

private:
    ModifyPhoneNoController() = default;
    void doVerification();
    void doSave();

    std::shared_ptr<platform::Label> phoneNoLabel;
    std::shared_ptr<platform::TextField> inputPhoneNo;
    std::shared_ptr<platform::TextField> verificationCode;
    std::shared_ptr<platform::Button> confirmBtn;
};

} // namespace veltrox

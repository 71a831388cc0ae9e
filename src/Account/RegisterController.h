// The registration screen: phone number, SMS code (type "1"), password and the agreement tick.
// A registered account is not logged on: the screen pops back to the log-on scene.
#pragma once

#include "Account/AccountFormController.h"

namespace veltrox {

class RegisterController : public AccountFormController {
public:
    static std::shared_ptr<RegisterController> create();

protected:
    void viewDidLoad() override;

private:
    RegisterController() = default;
    void getVerificationCode();
    void doRegister();
    void doAgree();

    std::shared_ptr<platform::TextField> phoneNo;
    std::shared_ptr<platform::TextField> verificationCode;
    std::shared_ptr<platform::TextField> password;
    std::shared_ptr<platform::Button> registerBtn;
    std::shared_ptr<platform::Button> agreeBtn;
    std::shared_ptr<platform::Button> showPWD;
};

} // namespace veltrox

// Password recovery: phone number, SMS code (type "2") and the new password.
#pragma once

#include "Account/AccountFormController.h"

namespace veltrox {

class FindPWDController : public AccountFormController {
public:
    static std::shared_ptr<FindPWDController> create();

protected:
    void viewDidLoad() override;

private:
    FindPWDController() = default;
    void getVerificationCode();
    void doUpdatePWD();

    std::shared_ptr<platform::TextField> phoneNo;
    std::shared_ptr<platform::TextField> verificationCode;
    std::shared_ptr<platform::TextField> password;
    std::shared_ptr<platform::Button> findPwdBtn;
    std::shared_ptr<platform::Button> showNewPWD;
};

} // namespace veltrox

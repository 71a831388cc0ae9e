// The log-on scene: the root of the "logon" navigation stack. Presents the first-run guide on the
// very first start, prefills the phone number of the last session, checks the form, logs on and
// hands over to the after-log-on sequence. Registration and password recovery are pushed from here.
#pragma once

#include "Account/AccountFormController.h"

namespace veltrox {

class LoginController : public AccountFormController {
public:
    static std::shared_ptr<LoginController> create();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void restoreAfterEditing() override;

private:
    LoginController() = default;
    void onLoginClick();
    void doRegister();
    void doFindPWD();
    void presentGuideOnFirstStart();
    void logonDidFinish(const nlohmann::json& result);

    std::shared_ptr<platform::TextField> phoneNo;
    std::shared_ptr<platform::TextField> password;
    std::shared_ptr<platform::Button> logonBtn;
    std::shared_ptr<platform::Button> showBtn;
    bool m_guidePending = false;
};

} // namespace veltrox

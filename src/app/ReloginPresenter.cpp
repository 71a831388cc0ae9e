/*
 * Connects the re-login alert to the platform's alert and to the account module's log-on scene.
 */
#include "app/ReloginPresenter.h"

#include "Account/AccountShell.h"

#include "platform/ui/Alert.h"

namespace veltrox {

std::shared_ptr<ReloginPresenter> ReloginPresenter::create() {
    return std::shared_ptr<ReloginPresenter>(new ReloginPresenter());
}

// onTap is handed to the button and not called here; moving on to showLogonScene() is left to the
// caller.
void ReloginPresenter::showAlert(const std::string& title, const std::string& message,
                                 const std::string& button, std::function<void()> onTap) {
    auto alert = platform::Alert::create(title, message);
    alert->addButton(button, platform::AlertActionStyle::Default, std::move(onTap));
    alert->show();
}

void ReloginPresenter::showLogonScene() {
    AccountShell::showLogonScene();
}

} // namespace veltrox

// The forced re-login as the user meets it: an alert over the key window, then the "logon" scene
// as the window's root. Installed by the application delegate at start-up.
#pragma once

#include "Service/ReloginAlert.h"

#include <memory>

namespace veltrox {

class ReloginPresenter : public ReloginAlert::Presenter {
public:
    static std::shared_ptr<ReloginPresenter> create();

    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onTap) override;
    void showLogonScene() override;

protected:
    ReloginPresenter() = default;
};

} // namespace veltrox

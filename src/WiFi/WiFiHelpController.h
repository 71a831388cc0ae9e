// The help page of the Wi-Fi tab: how the free Wi-Fi works, as fixed text.
#pragma once

#include "Common/Views/PushedScreen.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace veltrox {

class WiFiHelpController : public PushedScreen {
public:
    static std::shared_ptr<WiFiHelpController> create();

protected:
    WiFiHelpController() = default;
    void viewDidLoad() override;
    // The page follows the view, which ends at the navigation bar once the screen is pushed.
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::ScrollView> m_page;
};

} // namespace veltrox

// The help page of the Wi-Fi tab: how the free Wi-Fi works, as fixed text.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace veltrox {

class WiFiHelpController : public PushedScreen {
public:
    static std::shared_ptr<WiFiHelpController> create();

protected:
    WiFiHelpController() = default;
    void viewDidLoad() override;
};

} // namespace veltrox

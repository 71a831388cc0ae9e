// The help page of the Wi-Fi tab: how the free Wi-Fi works, as fixed text.
#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace veltrox {

class WiFiHelpController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<WiFiHelpController> create();
    void doBack();

protected:
    WiFiHelpController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};

} // namespace veltrox

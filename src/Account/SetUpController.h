// Settings: the push switch, the cache size with its clearing, the account rows, the red dot of
// the feedback row and the log-off.
//
// Log-off sends the Wi-Fi stop request while the session keys are still in place (its envelope
// carries the session that ends), then resets the session and shows a new log-on scene. Its answer
// is not awaited: log-off completes without network.
#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace veltrox {

class SetUpController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<SetUpController> create();

    // "%.2fM" of a size in megabytes.
    static std::string cacheText(double megabytes);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    SetUpController() = default;
    void doBack();
    void doClear();
    void doLogout();
    // The log-off itself, once confirmed.
    static void logOff();
    void doPushOnOrOff(platform::Switch& sender);
    // A row opening `scene` (pushed) or running `segue`, when given.
    std::shared_ptr<platform::View> addRow(const std::string& title, double y, const std::string& scene,
                                           const std::string& segue = {});
    void refreshCacheSize();

    std::shared_ptr<platform::Label> cachesSize;
    std::shared_ptr<platform::Switch> pushSwitch;
    std::shared_ptr<platform::View> f_flg;
};

} // namespace veltrox

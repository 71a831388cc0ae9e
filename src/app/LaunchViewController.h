// The first scene: the launch advert for four ticks of a one-second timer (or until the advert is
// tapped), then the stored session resumed through the user service, or the log-on scene.
//
// The log-on starts once: a tap after the fourth tick (or a fourth tick after a tap) only asks for
// the advert's page on top of the screen that follows.
#pragma once

#include "Model/LaunchInfo.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

namespace veltrox {

class LaunchViewController : public platform::ViewController {
public:
    static std::shared_ptr<LaunchViewController> create();

protected:
    LaunchViewController() = default;
    void viewDidLoad() override;

private:
    void launchAdvertDidLoad(const LaunchInfo& info);
    void doSleep();
    void doJump();
    void autoLogon();
    void autoLogonDidFinish(const nlohmann::json& result);
    void autoLogonDidFail(const platform::Error& error);
    void stopTimer();
    // The advert's page to open on the next screen, when the advert was tapped.
    std::string jumpUrl() const;

    std::shared_ptr<platform::ImageView> launchImg;
    std::shared_ptr<platform::Timer> myTimer;
    int32_t timerIndex = 0;
    LaunchInfo launchInfo;
    bool isLaunchTouch = false;
    bool m_logonStarted = false;
    std::shared_ptr<platform::Button> m_jumpButton;
};

} // namespace veltrox

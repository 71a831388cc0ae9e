/*
 * Shows the advert, counts the ticks and leaves the scene through a single log-on. Two paths lead
 * to autoLogon(): doSleep() on the fourth tick and doJump() on a tap. Both stop the timer first,
 * and m_logonStarted lets only the first of them through. The tap is kept in isLaunchTouch, which
 * jumpUrl() turns into the page to open, so each exit calls jumpUrl() as late as it can.
 */
#include "app/LaunchViewController.h"

#include "Common/Util/DefaultsKeys.h"
#include "app/MainTabBar.h"
#include "app/PushRouter.h"

#include "Common/Util/SQLiteUtil.h"
#include "Service/AdvertisementService.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace veltrox {

std::shared_ptr<LaunchViewController> LaunchViewController::create() {
    return std::shared_ptr<LaunchViewController>(new LaunchViewController());
}

void LaunchViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    launchImg = platform::ImageView::create(view()->bounds());
    launchImg->setAccessibilityIdentifier("launchImg");
    launchImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    launchImg->setClipsToBounds(true);
    view()->addSubview(launchImg);

    auto self = this->self<LaunchViewController>();
    // No failure handler is passed: the timer started below runs independently of this request, so
    // the launch goes on even when no advert arrives.
    AdvertisementService::getLaunchImg(nlohmann::json::object(),
                                       platform::bindWeak(self, &LaunchViewController::launchAdvertDidLoad),
                                       nullptr);
    myTimer = platform::Timer::scheduled(1.0, platform::Repeats::Yes, self, &LaunchViewController::doSleep);
}

void LaunchViewController::launchAdvertDidLoad(const LaunchInfo& info) {
    launchInfo = info;
    platform::RemoteImageViews::setImage(launchImg, info.url);
    if (!info.advId.empty()) SQLiteUtil::countStatistic("advView", info.advId);
    // The button is created only for an advert that has a page, so other adverts cannot be tapped.
    // It is added after launchImg and therefore lies above it.
    if (!info.jumpUrl.empty()) {
        m_jumpButton = platform::Button::create(platform::ButtonType::Custom, view()->frame());
        m_jumpButton->setAccessibilityIdentifier("launchJump");
        m_jumpButton->addTarget(self<LaunchViewController>(), platform::ControlEvent::TouchUpInside,
                                &LaunchViewController::doJump);
        view()->addSubview(m_jumpButton);
    }
}

void LaunchViewController::stopTimer() {
    if (myTimer) myTimer->invalidate();
    myTimer = nullptr;
}

void LaunchViewController::doSleep() {
    // The old value is compared: ticks one to three see 0, 1 and 2, and the fourth sees 3 and
    // moves on, about four seconds after loading.
    if (timerIndex++ >= 3) {
        stopTimer();
        autoLogon();
    }
}

void LaunchViewController::doJump() {
    // Set before autoLogon(), because without a stored session that call reads jumpUrl() before it
    // returns.
    isLaunchTouch = true;
    if (m_jumpButton) m_jumpButton->setUserInteractionEnabled(false);
    stopTimer();
    autoLogon();
    SQLiteUtil::countStatistic("advClick", launchInfo.advId);
}

std::string LaunchViewController::jumpUrl() const {
    return isLaunchTouch ? launchInfo.jumpUrl : std::string();
}

void LaunchViewController::autoLogon() {
    // A tap while the log-on is already under way only marks the advert's page for the next screen.
    if (m_logonStarted) return;
    m_logonStarted = true;

    auto& defaults = platform::UserDefaults::standard();
    auto phoneNo = defaults.stringForKey(DefaultsKey::phoneNumber).value_or("");
    auto rsaPubKey = defaults.stringForKey(DefaultsKey::rsaPublicKey).value_or("");
    // Both values are needed to resume a session; if either is missing or empty, the log-on scene
    // is shown instead.
    if (!phoneNo.empty() && !rsaPubKey.empty()) {
        auto self = this->self<LaunchViewController>();
        UserService::longon({{"phoneNo", phoneNo}, {"rsaPubKey", rsaPubKey}, {"password", ""}},
                            platform::bindWeak(self, &LaunchViewController::autoLogonDidFinish),
                            platform::bindWeak(self, &LaunchViewController::autoLogonDidFail));
        return;
    }

    auto logon = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon");
    auto window = platform::Window::keyWindow();
    if (!logon || !window) return;
    auto url = jumpUrl();
    window->setRootViewController(logon);
    window->makeKeyAndVisible();
    if (!url.empty())
        PushRouter::openWebPage(std::dynamic_pointer_cast<platform::NavigationController>(logon), url, false);
}

void LaunchViewController::autoLogonDidFinish(const nlohmann::json&) {
    // The tab bar waits for the show flag's answer or failure. jumpUrl() is read only then, so a
    // tap during the wait still counts.
    MainTabBar::afterLogon(MainTabBar::LogOn::Automatic,
                           platform::bindWeak(self<LaunchViewController>(), [](LaunchViewController& me) {
                               MainTabBar::showMainTabBar(me.jumpUrl());
                           }));
}

// A failed log-on still leads to the main tab bar, but only the profile is requested: the usage,
// statistics and show flag requests of afterLogon() are skipped.
void LaunchViewController::autoLogonDidFail(const platform::Error&) {
    MainTabBar::requestUserInfo();
    MainTabBar::showMainTabBar(jumpUrl());
}

} // namespace veltrox

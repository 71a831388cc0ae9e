#include "Account/AccountShell.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/UserService.h"
#include "Service/WiFiService.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

std::function<void()>& afterLogonSequence() {
    static std::function<void()> sequence;
    return sequence;
}

std::function<void(bool)>& shakeHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

bool& shakeFlag() {
    static bool flag = false;
    return flag;
}

std::shared_ptr<platform::Window> appWindow() {
    if (auto key = platform::Application::shared().keyWindow()) return key;
    auto windows = platform::Application::shared().windows();
    return windows.empty() ? platform::Window::keyWindow() : windows.front();
}

void makeRoot(const std::shared_ptr<platform::ViewController>& root) {
    auto window = appWindow();
    if (!window || !root) return;
    window->setRootViewController(root);
    window->makeKeyAndVisible();
}

} // namespace

void AccountShell::setAfterLogon(std::function<void()> sequence) {
    afterLogonSequence() = std::move(sequence);
}

void AccountShell::setShakeHandler(std::function<void(bool)> handler) {
    shakeHandler() = std::move(handler);
}

void AccountShell::reset() {
    afterLogonSequence() = nullptr;
    shakeHandler() = nullptr;
    shakeFlag() = false;
}

void AccountShell::afterLogon() {
    if (auto sequence = afterLogonSequence())
        sequence();
    else
        fallbackAfterLogon();
}

void AccountShell::setShake(bool isShake) {
    shakeFlag() = isShake;
    if (auto handler = shakeHandler()) handler(isShake);
}

bool AccountShell::isShake() {
    return shakeFlag();
}

void AccountShell::showLogonScene() {
    makeRoot(platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("logon"));
}

void AccountShell::fallbackAfterLogon() {
    // Only when no application installed its sequence (the account screens on their own, as in
    // their tests): the profile and the month's usage, then the tab bar on the news tab. The app's
    // own sequence (show flag, favourites, today's usage rule) lives with the main tab bar.
    UserService::getUserInfo(nlohmann::json::object(), nullptr,
                             [](const platform::Error& error) { WiFiUtil::showMessage(error.description); });
    WiFiService::getWiFiInfoForMonth(
        {{"date", ""}},
        [](const UsageInfoList& list) {
            if (!list.usageList.empty())
                WiFiUtil::setPlusWiFiTimeForDay(platform::Text::intValue(list.usageList.front().totalTime) *
                                                60);
        },
        nullptr);
    auto main = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("main");
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(main))
        if (tabs->viewControllers().size() > 1) tabs->setSelectedIndex(1);
    makeRoot(main);
}

void AccountShell::refillFavourites() {
    UserService::getFavorList(
        {{"mainType", "0"}},
        [](const FavorListInfo& favours) {
            auto& db = SQLiteUtil::sharedInstance();
            if (!db.openDataBase()) return;
            db.deleFavor();
            for (const auto& favour : favours.favorList)
                db.insertFavor(favour.fId);
            db.closeDataBase();
        },
        nullptr);
}

} // namespace veltrox

/*
 * Runs the requests that follow a log-on and builds the tabbed main screen. afterLogon() issues
 * its requests without waiting for one another; only the show flag's outcome drives the caller's
 * next step, which for a manual log-on is showMainTabBar(). The results land in shared places: the
 * profile in the application delegate and today's online time in WiFiUtil.
 */
#include "app/MainTabBar.h"

#include "Common/Views/ScreenKit.h"
#include "app/AppDelegate.h"
#include "app/PushRouter.h"

#include "Common/Util/ServerDay.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/UpgradeService.h"
#include "Service/UserService.h"
#include "Service/WiFiService.h"
#include "WiFi/WiFiGrant.h"

#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

struct Tab {
    const char* scene;
    const char* title;
    const char* image;
    const char* selectedImage;
    int tag;
};

// The order here is the order of the tabs, and showMainTabBar() selects by position: 1 is news and
// 2 is discover. The tag is separate from the position, as the last entry shows with position 2
// and tag 3.
const Tab kTabs[] = {
    {"wifiController", "上网", "TabBar_WiFi.png", "TabBar_WiFi_Selected", 0},
    {"newsController", "资讯", "TabBar_News.png", "TabBar_News_Selected.png", 1},
    {"findController", "发现", "TabBar_Find.png", "TabBar_Find_Selected.png", 3},
};

} // namespace

void MainTabBar::requestUserInfo() {
    UserService::getUserInfo(
        nlohmann::json::object(),
        [](const UserInfo& info) {
            if (auto delegate = AppDelegate::shared()) delegate->userInfo = std::make_shared<UserInfo>(info);
        },
        [](const platform::Error& error) { WiFiUtil::showMessage(error.description); });
}

void MainTabBar::afterLogon(LogOn logOn, std::function<void()> showFlagAnswered) {
    requestUserInfo();
    WiFiService::getWiFiInfoForMonth(
        {{"date", ""}},
        [](const UsageInfoList& month) {
            if (month.usageList.empty()) return;
            // The first entry is taken as the newest, so this relies on the list arriving newest
            // first.
            const auto& newest = month.usageList.front();
            // Only today's entry is today's online time; an older entry says nothing about today.
            if (!ServerDay::isToday(newest.date)) return;
            WiFiUtil::setPlusWiFiTimeForDay(WiFiGrant::usageSeconds(newest.totalTime));
        },
        nullptr);
    if (logOn == LogOn::Automatic) AppDelegate::uploadCounters();
    // The success and failure handlers share one copy of the callback, and each checks it first
    // because calling an empty std::function throws.
    auto answered = std::make_shared<std::function<void()>>(std::move(showFlagAnswered));
    UpgradeService::getShowFlg(
        nlohmann::json::object(),
        [answered](const nlohmann::json&) {
            if (*answered) (*answered)();
        },
        [answered](const platform::Error&) {
            if (*answered) (*answered)();
        });
}

void MainTabBar::afterManualLogon() {
    afterLogon(LogOn::Manual, [] { showMainTabBar({}, FirstTab::News); });
}

void MainTabBar::showMainTabBar(const std::string& jumpUrl, FirstTab first) {
    auto board = platform::Storyboard::named("Main");
    std::vector<std::shared_ptr<platform::ViewController>> stacks;
    for (const auto& tab : kTabs) {
        auto root = board->instantiateViewControllerWithIdentifier(tab.scene);
        // Each tab gets a navigation stack of its own; opening a page on the selected tab depends
        // on the cast to NavigationController succeeding.
        auto stack = platform::NavigationController::create(root);
        auto item = platform::TabBarItem::create(tab.title, platform::Image::named(tab.image),
                                                 platform::Image::named(tab.selectedImage), tab.tag);
        stack->setTabBarItem(item);
        stacks.push_back(stack);
    }
    auto tabBar = board->instantiate<platform::TabBarController>("main");
    // Without the scene the window keeps its present root.
    if (!tabBar) return;
    tabBar->setViewControllers(stacks);
    tabBar->tabBar()->setTintColor(ScreenKit::green());
    auto delegate = AppDelegate::shared();
    // Discover needs all three: the default FirstTab, a delegate, and pushFlg equal to "1".
    // FirstTab::News therefore wins over a launch push.
    bool discover = first == FirstTab::FollowLaunchPush && delegate && delegate->pushFlg == "1";
    tabBar->setSelectedIndex(discover ? 2 : 1);

    auto window = delegate ? delegate->window() : platform::Window::keyWindow();
    if (!window) return;
    window->setRootViewController(tabBar);
    window->makeKeyAndVisible();

    // Done last, since the page goes onto the stack of the tab selected above.
    if (!jumpUrl.empty())
        PushRouter::openWebPage(
            std::dynamic_pointer_cast<platform::NavigationController>(tabBar->selectedViewController()),
            jumpUrl, false);
}

} // namespace veltrox

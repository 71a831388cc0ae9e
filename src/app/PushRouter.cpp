#include "app/PushRouter.h"

#include "app/AppDelegate.h"

#include "Common/Views/MessageView.h"
#include "News/NewsOpener.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

std::shared_ptr<platform::NavigationController>
selectedStack(const std::shared_ptr<platform::TabBarController>& bar) {
    return bar ? std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController())
               : nullptr;
}

} // namespace

std::string PushRouter::apsText(const nlohmann::json& payload, const char* key) {
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object()) return {};
    const auto& value = payload["aps"][key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

std::optional<std::string> PushRouter::detailType(const nlohmann::json& payload) {
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object() ||
        !payload["aps"].contains("detailType"))
        return std::nullopt;
    return apsText(payload, "detailType");
}

std::shared_ptr<platform::TabBarController> PushRouter::mainTabBar() {
    return std::dynamic_pointer_cast<platform::TabBarController>(AppDelegate::activityViewController());
}

void PushRouter::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, bool animated) {
    NewsOpener::openWebPage(navigation, url, std::nullopt, animated);
}

bool PushRouter::openContent(const nlohmann::json& payload,
                             const std::shared_ptr<platform::NavigationController>& navigation) {
    auto type = detailType(payload);
    if (!type || !navigation) return false;
    if (*type == "0" || *type == "3") {
        openWebPage(navigation, apsText(payload, "url"), true);
    } else if (*type == "1") {
        auto id = apsText(payload, "id");
        NewsOpener::openGallery(navigation, id, NewsOpener::galleryFavor(id));
    } else if (*type == "2") {
        NewsOpener::openSpecial(navigation, apsText(payload, "id"));
    } else {
        return false;
    }
    return true;
}

void PushRouter::route(const nlohmann::json& payload,
                       const std::shared_ptr<platform::TabBarController>& tabBar) {
    auto type = detailType(payload);
    if (!type) return;
    if (*type == "6") {
        markFeedbackReply(tabBar);
        return;
    }
    openContent(payload, selectedStack(tabBar));
}

void PushRouter::showInForeground(const nlohmann::json& payload) {
    auto banner = MessageView::sharedInstanceWithDirection(0);
    if (auto window = AppDelegate::shared() ? AppDelegate::shared()->window() : nullptr) {
        if (banner->superview() != window) window->addSubview(banner);
        window->bringSubviewToFront(banner);
    }
    banner->show(apsText(payload, "alert"));
    banner->pushDict = payload;
    if (detailType(payload) == std::optional<std::string>("6")) markFeedbackReply(mainTabBar());
}

void PushRouter::markFeedbackReply(const std::shared_ptr<platform::TabBarController>& tabBar) {
    if (tabBar && !tabBar->viewControllers().empty() &&
        tabBar->selectedIndex() != tabBar->viewControllers().size() - 1)
        tabBar->viewControllers().back()->tabBarItem()->setBadgeValue("1");
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {"f_p_flg", "s_f_flg", "f_l_flg"})
        defaults.setString(key, "1");
}

} // namespace veltrox

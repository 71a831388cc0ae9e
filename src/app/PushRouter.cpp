/*
 * Turns a payload's kind into a scene pushed on a navigation stack, or into the feedback marker.
 * route() separates the two: a feedback reply goes to markFeedbackReply(), the rest to
 * openContent() with the selected tab's stack. showInForeground() only shows the alert and leaves
 * the payload in the banner's pushDict, though a feedback reply is marked right away.
 */
#include "app/PushRouter.h"

#include "Common/Util/DefaultsKeys.h"
#include "app/AppDelegate.h"
#include "app/PushPayload.h"

#include "Common/Views/MessageView.h"
#include "News/NewsOpener.h"
#include "WiFi/WebViewController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

// Gives nullptr without a tab bar or when the selected tab is not a navigation stack;
// openContent() then opens nothing.
std::shared_ptr<platform::NavigationController>
selectedStack(const std::shared_ptr<platform::TabBarController>& bar) {
    return bar ? std::dynamic_pointer_cast<platform::NavigationController>(bar->selectedViewController())
               : nullptr;
}

} // namespace

std::shared_ptr<platform::TabBarController> PushRouter::mainTabBar() {
    return std::dynamic_pointer_cast<platform::TabBarController>(AppDelegate::activityViewController());
}

void PushRouter::openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                             const std::string& url, bool animated) {
    NewsOpener::openWebPage(navigation, url, std::nullopt, animated);
}

bool PushRouter::openContent(const nlohmann::json& payload,
                             const std::shared_ptr<platform::NavigationController>& navigation) {
    auto kind = PushPayload::kind(payload);
    if (!kind || !navigation) return false;
    switch (*kind) {
    case PushPayload::Kind::WebPage:
        // An empty or absent address is told apart from a refused one: the first opens the empty
        // page and reports whether that worked, the second falls to the return false below.
        if (PushPayload::apsText(payload, "url").empty())
            return WebViewController::openEmptyPage(navigation, true) != nullptr;
        if (auto link = PushPayload::webLink(payload)) {
            openWebPage(navigation, *link, true);
            return true;
        }
        return false;
    // The id is passed on even when it is empty; true here means the opener was called, not that
    // the id was found.
    case PushPayload::Kind::Gallery: {
        auto id = PushPayload::apsText(payload, "id");
        NewsOpener::openGallery(navigation, id, NewsOpener::galleryFavor(id));
        return true;
    }
    case PushPayload::Kind::Special:
        NewsOpener::openSpecial(navigation, PushPayload::apsText(payload, "id"));
        return true;
    case PushPayload::Kind::FeedbackReply:
    case PushPayload::Kind::Other:
        return false;
    }
    return false;
}

void PushRouter::route(const nlohmann::json& payload,
                       const std::shared_ptr<platform::TabBarController>& tabBar) {
    auto kind = PushPayload::kind(payload);
    if (!kind) return;
    // Handled before openContent(), which returns false for this kind and would leave the marker
    // unset.
    if (*kind == PushPayload::Kind::FeedbackReply) {
        markFeedbackReply(tabBar);
        return;
    }
    openContent(payload, selectedStack(tabBar));
}

void PushRouter::showInForeground(const nlohmann::json& payload) {
    auto banner = MessageView::sharedInstanceWithDirection(0);
    // The banner is a shared instance, so it may already be in this window or in none. It is added
    // only when needed, then raised above views added since the last push.
    if (auto window = AppDelegate::shared() ? AppDelegate::shared()->window() : nullptr) {
        if (banner->superview() != window) window->addSubview(banner);
        window->bringSubviewToFront(banner);
    }
    banner->show(PushPayload::apsText(payload, "alert"));
    banner->pushDict = payload;
    if (PushPayload::kind(payload) == PushPayload::Kind::FeedbackReply) markFeedbackReply(mainTabBar());
}

void PushRouter::markFeedbackReply(const std::shared_ptr<platform::TabBarController>& tabBar) {
    // The empty check comes first because size() - 1 and back() need at least one tab. With three
    // tabs the last index is 2, so the badge is set while tab 0 or 1 is selected.
    if (tabBar && !tabBar->viewControllers().empty() &&
        tabBar->selectedIndex() != tabBar->viewControllers().size() - 1)
        tabBar->viewControllers().back()->tabBarItem()->setBadgeValue("1");
    auto& defaults = platform::UserDefaults::standard();
    // The three marks are stored separately, so clearing one leaves the other two set.
    for (const char* key : {DefaultsKey::feedbackMarkOnFind, DefaultsKey::feedbackMarkInSettings,
                            DefaultsKey::feedbackMarkInList})
        defaults.setString(key, "1");
}

} // namespace veltrox

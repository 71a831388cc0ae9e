// Where a push message leads: the routing table by "aps" -> "detailType" (read by PushPayload),
// used for pushes opened from the background, for the in-app banner's tap and for the
// feedback-reply marker.
//
//   "0", "3"  the browser with "aps" -> "url" (only an http(s) page: nothing for a local file or
//             a script); with "url" empty or absent, the browser on an empty page
//   "1"       the picture gallery of "aps" -> "id"
//   "2"       the special topic of "aps" -> "id"
//   "6"       no navigation: the discover tab's badge "1" (unless it is selected) and the red-dot
//             flags "f_p_flg", "s_f_flg", "f_l_flg" = "1"
//   other     nothing
//
// Scenes are pushed with animation onto the navigation stack of the main tab bar's selected tab.
// When the scene on top is not the main tab bar (launch or log-on scene) nothing is opened; the
// flags of "6" are still set.
#pragma once

#include "platform/ui/Forward.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class PushRouter {
public:
    PushRouter() = delete;

    // The main tab bar when it is the scene on top, else nullptr.
    static std::shared_ptr<platform::TabBarController> mainTabBar();
    // Acts on the payload by the routing table.
    static void route(const nlohmann::json& payload,
                      const std::shared_ptr<platform::TabBarController>& tabBar);
    // A push arriving while the app is active: its alert in the in-app banner, whose tap routes the
    // payload; only the feedback-reply marker acts at once.
    static void showInForeground(const nlohmann::json& payload);

    // Opens the content of a payload of type "0" to "3" on top of `navigation`; false (and
    // nothing opened) for any other payload. One rule for the push the app was launched from, the
    // notification opened from the background and the banner's tap.
    static bool openContent(const nlohmann::json& payload,
                            const std::shared_ptr<platform::NavigationController>& navigation);
    // Opens the in-app browser on `url` on top of `navigation`.
    static void openWebPage(const std::shared_ptr<platform::NavigationController>& navigation,
                            const std::string& url, bool animated);

private:
    static void markFeedbackReply(const std::shared_ptr<platform::TabBarController>& tabBar);
};

} // namespace veltrox

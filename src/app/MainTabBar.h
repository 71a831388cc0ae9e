// The end of every log-on: the after-log-on sequence and the main tab bar. The launch scene runs
// both after an automatic log-on; the log-on scene runs them after a manual one.
//
//     MainTabBar::afterLogon(MainTabBar::LogOn::Automatic, [jump] { MainTabBar::showMainTabBar(jump); });
#pragma once

#include <functional>
#include <string>

namespace veltrox {

class MainTabBar {
public:
    MainTabBar() = delete;

    // Who logged on: the launch scene resuming a stored session, or the user on the log-on scene.
    enum class LogOn { Automatic, Manual };
    // Which tab the new tab bar opens on.
    enum class FirstTab { FollowLaunchPush, News };

    // The requests, issued at once: the profile (into the delegate's `userInfo`; a failure is
    // toasted), this month's usage (today's online seconds, when the newest entry is today's), after
    // an automatic log-on only the pending statistics (removed once accepted), and the show flag,
    // whose answer or failure calls `showFlagAnswered`.
    static void afterLogon(LogOn logOn, std::function<void()> showFlagAnswered);
    // Asks for the profile and keeps it in the delegate; toasts a failure.
    static void requestUserInfo();
    // Builds the three tabs ("上网", "资讯", "发现") on the scene "main", selects the news tab (with
    // FollowLaunchPush: the discover tab for a launch from a push without a content kind), makes it
    // the window's root and, when `jumpUrl` is not empty, opens it in the browser on the selected tab.
    static void showMainTabBar(const std::string& jumpUrl = {}, FirstTab first = FirstTab::FollowLaunchPush);
    // The log-on scene's ending: the sequence of a manual log-on, then the tab bar on the news tab.
    static void afterManualLogon();
};

} // namespace veltrox

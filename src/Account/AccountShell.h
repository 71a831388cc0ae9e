// What the account screens need of the app shell, reached through one seam so that the screens do
// not depend on the application delegate's class:
//
// - afterLogon(): the after-log-on sequence of a manual log-on (profile, this month's usage and the
//   show flag, then the main tab bar with the news tab selected). The app installs it with the
//   storyboard (registerMainStoryboard); without it a log-on ends on the log-on scene, with a warning.
// - setShake(): the application delegate's `isShake` flag (log-off sets it), reached through the
//   shake flags the delegate installs (ShakeAndCutter::flags); kept here when none are installed.
// - showLogonScene(): a new "logon" scene of storyboard "Main" as the key window's root.
// - refillFavourites(): the user's favourites from the server replace the local rows.
#pragma once

#include <functional>

namespace veltrox {

class AccountShell {
public:
    AccountShell() = delete;

    static void setAfterLogon(std::function<void()> sequence);
    // Tests: nothing installed.
    static void resetForTesting();

    static void afterLogon();
    static void setShake(bool isShake);
    // Whether shakes are suppressed.
    static bool isShake();
    static void showLogonScene();
    static void refillFavourites();
};

} // namespace veltrox

// The forced re-login: when a raw reply starts with one of the server's re-login codes, the reply
// operation hands the case here instead of calling back.
//
// One flag per case (logged in elsewhere, server lost the key, maintenance): set on the reply queue
// when the case is taken, cleared on the main thread when the user taps the case's button. While it
// is set, further replies of that case are dropped without a second alert. The flags are atomic
// test-and-set flags and independent of each other.
//
// - Logged in elsewhere / server lost the key: alert; on tap, session reset and a new "logon" scene
//   as the window's root.
// - Maintenance: session reset at once, then the alert; on tap, a new "logon" scene as the root.
// The reset also cancels the pending API requests, so that no late answer stores the session again.
//
// The alert and the root change go through a Presenter (the UI layer installs the real one).
#pragma once

#include "Service/ReplyReader.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrox {

class ReloginAlert {
public:
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // An alert with the title, the message and one button; `onTap` runs on the main thread when
        // the button is tapped.
        virtual void showAlert(const std::string& title, const std::string& message,
                               const std::string& button, std::function<void()> onTap) = 0;
        // Instantiates the "logon" scene of storyboard "Main", makes it the window's root and makes
        // the window key and visible.
        virtual void showLogonScene() = 0;
    };

    static void setPresenter(std::shared_ptr<Presenter> presenter);

    // Called on the reply queue for a reply of `kind`. Returns false when the case was already
    // pending (the reply is dropped without an alert).
    static bool handle(ReloginCase kind);
    static bool isPending(ReloginCase kind);
    // The alert text of a case.
    static std::string message(ReloginCase kind);

    // Ends the session: "rsaPubKey", "userAccount", "phoneNo" and "getUserInfo" become the empty
    // text, "wifiTimeSum" "0", "wifiTime" the current date; then the defaults are synchronised.
    // Main thread.
    static void resetSession();

    // Tests: clears every flag.
    static void clearFlags();
    // Tests: no presenter and no flag; run by the test environment (platform::ProcessState).
    static void resetForTesting();
};

} // namespace veltrox

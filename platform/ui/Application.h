// The running app as the phone OS sees it: the delegate and its life cycle, the state, the
// windows, the status bar, incoming and outgoing URLs, remote-notification registration and the
// shake gesture. One per process, on the main thread.
//
//     auto& app = Application::shared();
//     app.setDelegate(AppDelegate::create());
//     app.launch({});               // window from storyboard "Main", delegate told, window shown
//     app.enterBackground();        // resign active, did enter background
//     app.shake();                  // to the first responder or the front controller
#pragma once

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

template <typename T> class NoDestructor;

class ViewController;
class Window;

enum class ApplicationState { Active, Inactive, Background };

class Application {
public:
    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    // Starts the app: a window whose root is the initial scene of storyboard `storyboard` (when it
    // has one), the delegate's didFinishLaunching, then the window made key and visible and the
    // app active. Returns the delegate's answer. The start-up is one WriteBatch: each file its steps
    // change is written once, on the write queue after launch() returns (pending work till then).
    bool launch(const nlohmann::json& options = nlohmann::json::object(),
                const std::string& storyboard = "Main");
    bool isLaunched() const { return m_launched; }
    ApplicationState applicationState() const { return m_state; }
    // The phone's home button and return: resign active and enter background / enter foreground
    // and become active. Each is ignored in the wrong state.
    void enterBackground();
    void enterForeground();
    void terminate();

    // Windows: the key window and every visible window, lowest level first.
    std::shared_ptr<Window> keyWindow() const;
    std::vector<std::shared_ptr<Window>> windows() const;
    // The controller the user looks at: the key window's root, through presented controllers,
    // the selected tab and the top of a navigation stack.
    std::shared_ptr<ViewController> frontViewController() const;

    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    long applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(long number) { m_badge = number; }

    // A URL opened from outside (another app, the payment kit's return) by the app
    // `sourceApplication` (a bundle identifier) with `annotation`: handed to the delegate in the
    // form the phone's system version calls, before 9.0 the one with source application and
    // annotation, from 9.0 the one with options. Returns the delegate's answer.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication = {},
                       const nlohmann::json& annotation = nullptr);
    // Opening a URL of another app: true (and recorded) when an installed app takes its scheme,
    // or for http(s) and the system settings ("prefs:").
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    // The simulated phone's installed apps, by URL scheme ("weixin", "mqq").
    void setSchemeInstalled(const std::string& scheme, bool installed);
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }

    // Remote notifications. Registration answers arrive later through the delegate; the device
    // (the simulated push service) delivers tokens and payloads with the deliver calls. The push
    // service itself lives above this layer: it attaches through setRemoteNotificationService and
    // is then asked for (or told to drop) a token by the two registration calls.
    void registerUserNotificationSettings(uint32_t types);
    uint32_t userNotificationTypes() const { return m_notificationTypes; }
    struct RemoteNotificationService {
        std::function<void(bool registering)> setRegistered;
        std::function<bool()> isRegistered;
    };
    void setRemoteNotificationService(RemoteNotificationService service);
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    // The attached service's answer (a registration can fail there); without one, what was asked.
    bool isRegisteredForRemoteNotifications() const;
    void deliverDeviceToken(const std::vector<uint8_t>& token);
    void deliverRegistrationError(const Error& error);
    void deliverRemoteNotification(const nlohmann::json& payload);
    // The user opened a push's notification: from the background the app comes forward and gets
    // the payload while still inactive, then becomes active; otherwise it is delivered as is.
    void openRemoteNotification(const nlohmann::json& payload);

    // A shake of the phone: motion began and ended at the first responder, or else at the front
    // controller; each passes it up the responder chain unless it handles it.
    void shake();

    // Back to a fresh process: no delegate, windows, key window, first responder, storyboards or
    // appearance defaults (tests).
    void resetForTesting();

private:
    friend class NoDestructor<Application>;
    Application() = default;
    std::shared_ptr<ApplicationDelegate> m_delegate;
    std::shared_ptr<Window> m_mainWindow;
    ApplicationState m_state = ApplicationState::Inactive;
    bool m_launched = false;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    bool m_statusBarHidden = false;
    long m_badge = 0;
    std::set<std::string> m_installedSchemes;
    std::vector<std::string> m_openedURLs;
    uint32_t m_notificationTypes = 0;
    bool m_remoteRegistered = false;
    RemoteNotificationService m_remoteService;
};

} // namespace platform

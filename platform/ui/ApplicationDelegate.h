// What the application tells the app: the life cycle, incoming URLs and remote-notification
// registration. Every method is optional.
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Application;
class Window;

// Launch option keys.
inline constexpr const char* LaunchOptionsRemoteNotificationKey = "remoteNotification";
inline constexpr const char* LaunchOptionsURLKey = "url";
// Open-URL option keys: the bundle identifier of the app that opened the URL and its annotation.
inline constexpr const char* OpenURLOptionsSourceApplicationKey = "sourceApplication";
inline constexpr const char* OpenURLOptionsAnnotationKey = "annotation";

// User-notification types (a set of bits).
enum class NotificationType : uint32_t { None = 0, Badge = 1, Sound = 2, Alert = 4 };

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool application_didFinishLaunchingWithOptions(Application&, const nlohmann::json& /*options*/) {
        return true;
    }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    // A URL opened from outside the app; returns whether it was handled. Systems before 9.0 call
    // the form with the source application and annotation, later ones the form with options
    // (which carry both under the open-URL option keys).
    virtual bool application_openURL_sourceApplication_annotation(Application&, const std::string& /*url*/,
                                                                  const std::string& /*sourceApplication*/,
                                                                  const nlohmann::json& /*annotation*/) {
        return false;
    }
    virtual bool application_openURL_options(Application&, const std::string& /*url*/,
                                             const nlohmann::json& /*options*/) {
        return false;
    }
    virtual void application_didRegisterUserNotificationSettings(Application&, uint32_t /*types*/) {}
    virtual void application_didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                              const std::vector<uint8_t>&) {}
    virtual void application_didFailToRegisterForRemoteNotificationsWithError(Application&, const Error&) {}
    virtual void application_didReceiveRemoteNotification(Application&, const nlohmann::json& /*payload*/) {}

    // The app's main window, when the delegate keeps one (the application sets it at launch).
    virtual std::shared_ptr<Window> window() const { return m_window; }
    virtual void setWindow(std::shared_ptr<Window> window) { m_window = std::move(window); }

private:
    std::shared_ptr<Window> m_window;
};

} // namespace platform

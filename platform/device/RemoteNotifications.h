// The phone's remote-notification (push) service: registration for a device token and delivery
// of push payloads ({"aps": {"alert": ..., ...}, ...}).
//
// By default the answers go to the application object (Application::deliverDeviceToken,
// deliverRegistrationError, deliverRemoteNotification), which hands them to the app's delegate;
// the delegate reads the application's state (active, inactive, background) to tell how a push
// came in. setHandler() replaces that route. A payload is delivered only while the app is
// registered here. Every answer arrives later on the main loop, never inside the call that
// caused it. Which token the service hands out, whether registration fails and which pushes
// arrive is chosen by the simulated side, SimulatedPushService. Main thread.
//
//     RemoteNotifications::shared().registerForRemoteNotifications();   // the delegate gets the token
//     SimulatedPushService::deliver({{"aps", {{"alert", "新消息"}, {"detailType", "6"}}}});
#pragma once

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class RemoteNotifications {
public:
    static constexpr const char* kErrorDomain = "RemoteNotifications";

    struct Handler {
        std::function<void(const std::vector<uint8_t>& deviceToken)> didRegister;
        std::function<void(const Error& error)> didFailToRegister;
        std::function<void(const nlohmann::json& payload)> didReceive;
        // The user tapped the push's notification (the app was in the background).
        std::function<void(const nlohmann::json& payload)> didOpen;
    };

    static RemoteNotifications& shared();

    // Replaces the handler (an empty Handler drops the answers).
    void setHandler(Handler handler);
    // The route to the application object (the default).
    static Handler applicationHandler();
    // Makes the application's registration calls (Application::registerForRemoteNotifications and
    // unregister...) reach this service. The phone does this once at boot.
    static void attachToApplication();
    // Asks the service for a device token: the handler later gets the token, or the failure the
    // simulated side chose. Asking again while registered hands out the token again.
    void registerForRemoteNotifications();
    // No more pushes are delivered until the app registers again.
    void unregisterForRemoteNotifications();
    bool isRegistered() const { return m_registered; }

    // Not registered, the application handler, the default token, registration allowed.
    void resetForTesting();

    // Runs `call` later on the main loop with the handler of the moment it runs (the simulated side).
    void postToHandler(std::function<void(const Handler&)> call);

private:
    template <typename T> friend T& sharedKit();
    RemoteNotifications();
    friend class SimulatedPushService;

    Handler m_handler = applicationHandler();
    bool m_registered = false;
    std::vector<uint8_t> m_token;
    std::optional<Error> m_registrationFailure;
};

// The simulated side: the push service and the pushes that arrive.
class SimulatedPushService {
public:
    // The token handed out from now on (by default 32 fixed bytes, 0x00 to 0x1f).
    static void setDeviceToken(std::vector<uint8_t> token);
    static const std::vector<uint8_t>& deviceToken();
    // Registrations from now on fail with `error` (e.g. no network); nullopt lets them succeed.
    static void setRegistrationFailure(std::optional<Error> error);
    // A push arrives. Returns false, and nothing is delivered, when the app is not registered.
    static bool deliver(const nlohmann::json& payload);
    // A push arrives while the app is in the background and the user taps its notification.
    // False, and nothing happens, when the app is not registered.
    static bool open(const nlohmann::json& payload);
};

} // namespace platform

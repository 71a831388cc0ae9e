/*
 * Simulates push registration and passes the outcomes to a replaceable handler. With the default
 * wiring a request goes from Application through attachToApplication() to this service, and the
 * answer returns to Application through applicationHandler(). Tokens, failures and pushes all pass
 * through postToHandler(), which puts them on the main loop.
 */
#include "platform/device/RemoteNotifications.h"

#include "platform/device/SharedKit.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

std::vector<uint8_t> defaultToken() {
    std::vector<uint8_t> token(32);
    for (size_t i = 0; i < token.size(); ++i)
        token[i] = static_cast<uint8_t>(i);
    return token;
}

} // namespace

RemoteNotifications& RemoteNotifications::shared() {
    return sharedKit<RemoteNotifications>();
}

RemoteNotifications::RemoteNotifications() : m_token(defaultToken()) {}

// The functions look up Application::shared() only when they are called, so building the handler
// along with this service does not touch the application object.
RemoteNotifications::Handler RemoteNotifications::applicationHandler() {
    return {[](const std::vector<uint8_t>& token) { Application::shared().deliverDeviceToken(token); },
            [](const Error& error) { Application::shared().deliverRegistrationError(error); },
            [](const nlohmann::json& payload) { Application::shared().deliverRemoteNotification(payload); },
            [](const nlohmann::json& payload) { Application::shared().openRemoteNotification(payload); }};
}

void RemoteNotifications::attachToApplication() {
    auto setRegistered = [](bool registering) {
        if (registering)
            shared().registerForRemoteNotifications();
        else
            shared().unregisterForRemoteNotifications();
    };
    Application::shared().setRemoteNotificationService(
        {setRegistered, [] { return shared().isRegistered(); }});
}

void RemoteNotifications::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void RemoteNotifications::postToHandler(std::function<void(const Handler&)> call) {
    // The posted call holds a plain this pointer, so the service must still exist when the main
    // loop runs it.
    RunLoop::main().post([this, call = std::move(call)] {
        Handler handler = m_handler; // a handler may replace itself while it runs
        call(handler);
    });
}

void RemoteNotifications::registerForRemoteNotifications() {
    if (m_registrationFailure) {
        // A failed attempt also ends an earlier registration, so pushes are refused from here on.
        m_registered = false;
        // The error is copied now; changing the simulated failure later does not alter an answer
        // already posted.
        postToHandler([error = *m_registrationFailure](const Handler& handler) {
            if (handler.didFailToRegister) handler.didFailToRegister(error);
        });
        return;
    }
    // Registration counts at once, before didRegister has run, so a push that arrives right after
    // this call is accepted.
    m_registered = true;
    postToHandler([token = m_token](const Handler& handler) {
        if (handler.didRegister) handler.didRegister(token);
    });
}

void RemoteNotifications::unregisterForRemoteNotifications() {
    // Calls already posted still run, because postToHandler() does not look at m_registered.
    m_registered = false;
}

void RemoteNotifications::resetForTesting() {
    // Posted calls are not withdrawn; those still queued will find this restored handler.
    m_handler = applicationHandler();
    m_registered = false;
    m_token = defaultToken();
    m_registrationFailure.reset();
}

void SimulatedPushService::setDeviceToken(std::vector<uint8_t> token) {
    // An app that is already registered is not told of the new token until it registers again.
    RemoteNotifications::shared().m_token = std::move(token);
}

const std::vector<uint8_t>& SimulatedPushService::deviceToken() {
    return RemoteNotifications::shared().m_token;
}

void SimulatedPushService::setRegistrationFailure(std::optional<Error> error) {
    RemoteNotifications::shared().m_registrationFailure = std::move(error);
}

namespace {

// A push reaches the handler's `route` later on the main loop, when the app is registered.
bool arrive(RemoteNotifications& service, const nlohmann::json& payload,
            std::function<void(const nlohmann::json&)> RemoteNotifications::Handler::*route) {
    if (!service.isRegistered()) return false;
    // The payload is captured by copy, as the caller's object may be gone when the loop runs. The
    // member pointer selects didReceive or didOpen in the handler of that moment; if that function
    // is unset the push is dropped, although true was returned.
    service.postToHandler([payload, route](const RemoteNotifications::Handler& handler) {
        if (handler.*route) (handler.*route)(payload);
    });
    return true;
}

} // namespace

bool SimulatedPushService::deliver(const nlohmann::json& payload) {
    return arrive(RemoteNotifications::shared(), payload, &RemoteNotifications::Handler::didReceive);
}

bool SimulatedPushService::open(const nlohmann::json& payload) {
    return arrive(RemoteNotifications::shared(), payload, &RemoteNotifications::Handler::didOpen);
}

} // namespace platform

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

RemoteNotifications::Handler RemoteNotifications::applicationHandler() {
    return {[](const std::vector<uint8_t>& token) { Application::shared().deliverDeviceToken(token); },
            [](const Error& error) { Application::shared().deliverRegistrationError(error); },
            [](const nlohmann::json& payload) { Application::shared().deliverRemoteNotification(payload); }};
}

void RemoteNotifications::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void RemoteNotifications::post(std::function<void(const Handler&)> call) {
    RunLoop::main().post([this, call = std::move(call)] {
        Handler handler = m_handler; // a handler may replace itself while it runs
        call(handler);
    });
}

void RemoteNotifications::registerForRemoteNotifications() {
    if (m_registrationFailure) {
        m_registered = false;
        post([error = *m_registrationFailure](const Handler& handler) {
            if (handler.didFailToRegister) handler.didFailToRegister(error);
        });
        return;
    }
    m_registered = true;
    post([token = m_token](const Handler& handler) {
        if (handler.didRegister) handler.didRegister(token);
    });
}

void RemoteNotifications::unregisterForRemoteNotifications() {
    m_registered = false;
}

void RemoteNotifications::resetForTesting() {
    m_handler = applicationHandler();
    m_registered = false;
    m_token = defaultToken();
    m_registrationFailure.reset();
}

void SimulatedPushService::setDeviceToken(std::vector<uint8_t> token) {
    RemoteNotifications::shared().m_token = std::move(token);
}

const std::vector<uint8_t>& SimulatedPushService::deviceToken() {
    return RemoteNotifications::shared().m_token;
}

void SimulatedPushService::setRegistrationFailure(std::optional<Error> error) {
    RemoteNotifications::shared().m_registrationFailure = std::move(error);
}

bool SimulatedPushService::deliver(const nlohmann::json& payload) {
    auto& service = RemoteNotifications::shared();
    if (!service.m_registered) return false;
    service.post([payload](const RemoteNotifications::Handler& handler) {
        if (handler.didReceive) handler.didReceive(payload);
    });
    return true;
}

} // namespace platform

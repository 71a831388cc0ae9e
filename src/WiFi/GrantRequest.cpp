/*
 * Races the service's answer against a one-shot timer. Both service callbacks and the timer's
 * handler go through end(), and only the first to find the request still pending gets to call its
 * callback.
 */
#include "WiFi/GrantRequest.h"

#include "Service/WiFiService.h"

#include "platform/foundation/Error.h"

namespace veltrox {

std::shared_ptr<GrantRequest> GrantRequest::send(const std::string& type, Success<nlohmann::json> success,
                                                 Failure failure) {
    auto request = std::shared_ptr<GrantRequest>(new GrantRequest(std::move(success), std::move(failure)));
    request->m_deadline =
        platform::Timer::scheduled(kDeadline, platform::Repeats::No, request, &GrantRequest::deadlinePassed);
    WiFiService::startWiFi(
        {{"type", type}},
        [request](const nlohmann::json& time) {
            if (request->end() && request->m_success) request->m_success(time);
        },
        [request](const platform::Error& error) {
            if (request->end() && request->m_failure) request->m_failure(error);
        });
    return request;
}

bool GrantRequest::end() {
    if (!m_pending) return false;
    m_pending = false;
    if (m_deadline) m_deadline->invalidate();
    m_deadline = nullptr;
    return true;
}

void GrantRequest::deadlinePassed() {
    // Holds the object until the method returns: end() lets go of the timer, and the failure
    // callback may drop the last reference held outside.
    auto protector = shared_from_this();
    if (end() && m_failure) m_failure(platform::Error{"ERROR DOMAIN", -1000, kDeadlineText});
}

} // namespace veltrox

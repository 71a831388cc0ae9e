// One request for free time (WiFiService::startWiFi) that always ends, and ends once: with the
// server's answer, or, when none has come by kDeadline, with the failure "服务器繁忙，请稍后再试!".
// An answer never comes when the request was cancelled meanwhile: any screen's cancel operation
// cancels every pending API request, whichever screen sent it, and drops its callbacks.
//
// The request keeps itself alive while the service holds its callbacks, so an answer reaches
// `success` (which stores the grant) even when the screen that asked has gone; the screen binds
// its own drawing weakly inside `success`. After the ending, a late answer is dropped.
//
//     m_grant = GrantRequest::send(type, storeAndShow, showFailure);
//     if (m_grant && m_grant->isPending()) ... a grant is on its way ...
#pragma once

#include "Service/ServiceCallbacks.h"

#include "platform/foundation/Timer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox {

class GrantRequest : public std::enable_shared_from_this<GrantRequest> {
public:
    // Longer than the API client's own time-out, so an answer that comes at all comes first.
    static constexpr double kDeadline = 20.0;
    static constexpr const char* kDeadlineText = "服务器繁忙，请稍后再试!";

    // Sends {"type": type}; `success` gets the granted "time" as received.
    static std::shared_ptr<GrantRequest> send(const std::string& type, Success<nlohmann::json> success,
                                              Failure failure);
    // Neither ending has happened yet.
    bool isPending() const { return m_pending; }

protected:
    GrantRequest(Success<nlohmann::json> success, Failure failure)
        : m_success(std::move(success)), m_failure(std::move(failure)) {}

private:
    // True the first time only: the one ending.
    bool end();
    void deadlinePassed();

    Success<nlohmann::json> m_success;
    Failure m_failure;
    std::shared_ptr<platform::Timer> m_deadline;
    bool m_pending = true;
};

} // namespace veltrox

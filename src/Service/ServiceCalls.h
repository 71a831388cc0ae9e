// Making the service frame's calls (ServiceCall, sent with ServiceRequest::send) for the service
// classes: their codes and one operation's call.
//
//     ServiceCall call = ServiceCalls::make(kWiFi, "IF00161004", json::object(), failed);
//     call.accepted = [success](const json& reply) { ... ReplyCheck::body(reply) ... };
//     ServiceRequest::send(std::move(call));
#pragma once

#include "Service/RequestEnvelope.h"
#include "Service/ServiceCallbacks.h"
#include "Service/ServiceRequest.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox {

class ServiceCalls {
public:
    enum class Key { Session, BuiltIn };

    // The codes of a service class: its "rid", the server key it signs with and its "sid".
    static ServiceCode code(std::string rid, Key key = Key::Session, std::string sid = "APP0011");
    // The call of the operation `tid` of `service` with `body`.
    static ServiceCall make(const ServiceCode& service, std::string tid, nlohmann::json body, Failure failed);
};

} // namespace veltrox

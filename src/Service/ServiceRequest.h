// One service operation's request as the service classes describe it: codes, body, transport, and
// what the accepted reply, a rejected reply and a transport failure lead to. send() runs it through
// the service frame (envelope, API or file client, reply check, error log) and calls back on the
// main thread.
//
//     ServiceRequest request = ServiceRequest::api(kWiFi, "IF00161004", json::object(), failed);
//     request.accepted = [success](const json& reply) { ... ReplyCheck::body(reply) ... };
//     request.send();
#pragma once

#include "Service/RequestEnvelope.h"
#include "Service/ServiceCallbacks.h"

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrox {

struct ServiceRequest {
    ServiceCode code;
    nlohmann::json body = nlohmann::json::object();
    // Set for the uploads to the file server: the send-data entries after "json", in order, as
    // (name, bytes); the file client leaves out an entry without bytes.
    std::optional<std::vector<std::pair<std::string, std::string>>> uploadParts;
    // Whether a rejected reply and a transport failure are written to the error log (every service
    // but the shop's).
    bool logsErrors = true;

    // The accepted reply (the whole reply; its body through ReplyCheck::body).
    std::function<void(const nlohmann::json& reply)> accepted;
    // The error of a rejected reply (the reply when there is a JSON value); by default the frame's
    // errorWithMsg of "header"."errMsg".
    std::function<platform::Error(const std::optional<nlohmann::json>& reply)> rejectionError;
    // When set, takes over after a transport failure (already logged) instead of handing the
    // transport error to `failed`: the operations with a stored reply answer from it.
    std::function<void(const platform::Error& error)> transportFallback;
    Failure failed;

    // A request to the API server with the session key.
    static ServiceRequest api(const ServiceCode& service, std::string tid, nlohmann::json body, Failure failed)
    {
        ServiceRequest request;
        request.code = service;
        request.code.tid = std::move(tid);
        request.body = std::move(body);
        request.failed = std::move(failed);
        return request;
    }

    void send();

    // Cancels every queued or running POST of the API client to "/transferconfigif/interfaceCall";
    // a cancelled request calls neither callback.
    static void cancelApiRequests();
    // The same, and every pending upload of the file client to "/filerecsysif/interfaceCall.if".
    static void cancelApiAndFileRequests();
};

} // namespace veltrox

// The frame of every service operation: build the envelope on the main thread, post it through the
// API client (or upload it through the file client), check the reply and call back on the main
// thread.
//
// - Accepted reply (decrypted, "header"."ret" "0"): `accepted` gets the whole reply.
// - Rejected reply: an object is written to the error log; the failure callback gets the error
//   (errorWithMsg of "errMsg", or the operation's own rejectionError).
// - Transport failure: {"tid", "error"} is written to the error log; then `transportFailed` when
//   the operation keeps a stored reply, else the failure callback with the transport error.
// - Unusable server key: nothing is sent; the failure callback gets "发生错误!" on the main thread
//   after send() has returned.
// - Cancelled requests and forced re-login replies call nothing.
// - While OpenSSL's first use runs off the main thread at start-up (CipherWarmUp), calls wait and
//   go out in the order made, in the turn it ends; a cancel of their client drops them.
//
//     ServiceRequest::send({ .code = { "APP0011", "IFAPP0008", "IF00081002" },
//                            .accepted = [success](const nlohmann::json& reply) { ... },
//                            .failed = failed });
#pragma once

#include "Service/HTTPClient.h"
#include "Service/RequestEnvelope.h"

#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace veltrox {

struct ServiceCall {
    ServiceCode code;
    nlohmann::json body = nlohmann::json::object();
    // Set for uploads: the image entries ("head", "img1".."img3"); the envelope goes in as "json".
    std::optional<HTTPClient::SendDictionary> images;
    std::function<void(const nlohmann::json& reply)> accepted;
    std::function<void(const platform::Error&)> failed;
    // The error of a rejected reply when the operation builds its own message.
    std::function<platform::Error(const nlohmann::json& reply)> rejectionError;
    // Called (after the log entry) instead of `failed` on a transport failure.
    std::function<void(const platform::Error&)> transportFailed;
    // Rejected replies and transport failures go to the error log; the shop's calls log nothing.
    bool logsErrors = true;
};

class ServiceRequest {
public:
    static constexpr const char* kAPIPath = "/transferconfigif/interfaceCall";
    static constexpr const char* kUploadPath = "/filerecsysif/interfaceCall.if";

    static void send(ServiceCall call);

    // Stored replies: the whole accepted reply as JSON text in the user defaults under `key`. A reply
    // nested deeper than kStoredReplyDepth or written longer than kStoredReplyBytes is not kept, and
    // neither is the earlier one (a later failure then reports the transport error).
    static constexpr size_t kStoredReplyDepth = 32;
    static constexpr size_t kStoredReplyBytes = 1024 * 1024;
    static void storeReply(const std::string& key, const nlohmann::json& reply);
    static std::optional<nlohmann::json> storedReply(const std::string& key);

    // Every queued or running POST to the API path, whichever service issued it.
    static void cancelAPIRequests();
    // Every queued or running upload of the file client.
    static void cancelUploads();
};

} // namespace veltrox

// The reply operation of both HTTP clients: one per request. When the request has finished it
// decides what the caller gets:
// - nothing: the request was cancelled (also after the reply arrived), or the reply starts with a
//   forced re-login code (handed to ReloginAlert);
// - a transport error: no reply, an HTTP status outside 200-299, or a MIME type outside
//   acceptableContentTypes();
// - the reply decrypted with the request's DES key and parsed as JSON (any value; nothing for an
//   empty body), or the raw reply parsed as JSON when it does not decrypt; or a parse error.
//
// Threads: the re-login check, decryption and parsing run on one serial reply queue shared by every
// reply operation, in the order requests finished; success and failure callbacks run on the main
// thread.
#pragma once

#include "platform/foundation/DispatchQueue.h"
#include "platform/net/HttpOperation.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class JSONRequestOperation : public platform::HttpOperation {
public:
    using Success = std::function<void(JSONRequestOperation&, const std::optional<nlohmann::json>&)>;
    using Failure = std::function<void(JSONRequestOperation&, const platform::Error&)>;

    static std::shared_ptr<JSONRequestOperation> create(platform::HttpRequest request);

    // "application/json", "text/json", "text/javascript", "text/plain", "text/html".
    static const std::vector<std::string>& acceptableContentTypes();
    // True when the URL's path extension is "json" or the "Accept" header names an acceptable type.
    static bool canProcessRequest(const platform::HttpRequest& request);
    // The serial queue every reply is read on.
    static platform::DispatchQueue& replyQueue();
    // The transport error of a finished operation, if any (network failure, status, MIME type).
    static std::optional<platform::Error> transportError(const platform::HttpOperation& operation);

    // Installs the completion. Either callback may be empty. Call before the operation is queued.
    void setCompletionBlockWithSuccess_desKey(Success success, Failure failure, std::string desKey);

    // Marks the operation cancelled for its callbacks too: a reply already on its way to the main
    // thread is dropped. Called by HTTPClient's cancel together with HttpOperation::cancel().
    void cancelCallbacks();
    bool callbacksCancelled() const { return m_callbacksCancelled.load(); }

    // Valid in the callbacks: whether the value came from decrypting the reply (false for a reply the
    // server sent without encryption).
    bool replyWasDecrypted() const { return m_decrypted; }

protected:
    explicit JSONRequestOperation(platform::HttpRequest request);

private:
    void complete();
    // Runs `call` on the main thread with the callbacks, unless the operation was cancelled by then.
    void deliver(std::function<void(JSONRequestOperation&, const Success&, const Failure&)> call);
    void deliverSuccess(std::optional<nlohmann::json> value);
    void deliverFailure(platform::Error error);

    Success m_success;
    Failure m_failure;
    std::string m_desKey;
    bool m_decrypted = false;
    std::atomic<bool> m_callbacksCancelled{false};
};

} // namespace veltrox

// One request on its way: the request, its state, and when it has finished, the response or a
// network error, handed to a completion on the queue the caller named.
//
// States: Waiting (made, or queued behind the client's limit) -> Running (on the network thread)
// -> Finished; cancel() moves any of them to Cancelled until the completion has started.
//
// Guarantees:
// - The completion runs at most once, on its CompletionQueue, after the state is Finished.
// - Once cancel() has returned, the completion never starts, even when the reply had already
//   arrived and the completion was on its way to its queue (the flag is checked at delivery).
//   A completion that had already started runs to its end.
// - An HTTP status outside 200..299 is a response, not an error: error() is set only when no
//   complete reply arrived (no connection, time-out, connection lost, ...).
// - The completion is released after it has run or on cancel, so it may capture the operation.
// - A queued operation counts as PendingWork until its completion has returned, it was cancelled,
//   or it ended with nothing to deliver.
//
// App reply operations derive from it and install their own completion before enqueueing.
//
//     auto op = HttpOperation::create(client->requestWithMethod("GET", "/news"));
//     op->setCompletion([weak = weak_from_this()](HttpOperation& op) {
//         if (auto self = weak.lock()) self->show(op.response().body);
//     });
//     client->enqueue(op);
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PendingWork.h"
#include "platform/net/CompletionQueue.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class HttpClient;

class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
public:
    enum class State { Waiting, Running, Finished, Cancelled };
    using Completion = std::function<void(HttpOperation&)>;

    static std::shared_ptr<HttpOperation> create(HttpRequest request);
    virtual ~HttpOperation() = default;

    const HttpRequest& request() const { return m_request; }
    // The request's method and URL path (percent-decoded), as HttpClient::cancel() matches them.
    const std::string& method() const { return m_request.method(); }
    const std::string& path() const { return m_path; }

    State state() const;
    bool isCancelled() const { return state() == State::Cancelled; }
    bool isFinished() const { return state() == State::Finished; }

    // Sets the completion and where it runs (by default the main run loop). Set it before the
    // operation is enqueued.
    void setCompletion(Completion completion, CompletionQueue queue = CompletionQueue::main());

    // Valid once finished: the response, or the network error when no reply arrived.
    const HttpResponse& response() const { return m_response; }
    const std::optional<Error>& error() const { return m_error; }

    // Stops the operation wherever it is; see the guarantees above. Thread-safe.
    void cancel();

protected:
    explicit HttpOperation(HttpRequest request);

private:
    friend class HttpClient;
    // Waiting -> Running. False when the operation was cancelled meanwhile.
    bool markRunning();
    // Called once by the transport with what it got; delivers the completion unless cancelled.
    void finish(Result<HttpResponse> result);
    void deliver();
    // Cancelled, or its completion has started (or there was none to run): nothing left to stop.
    bool isSettled() const;
    // Ties the operation to the client that queues it. False when it was queued before.
    bool attach(const std::shared_ptr<HttpClient>& client);

    HttpRequest m_request;
    std::string m_path;
    mutable std::mutex m_mutex;
    State m_state = State::Waiting;
    bool m_completionStarted = false;
    bool m_attached = false;
    Completion m_completion;
    CompletionQueue m_queue = CompletionQueue::main();
    std::weak_ptr<HttpClient> m_client;
    HttpResponse m_response;
    std::optional<Error> m_error;
    PendingWork::Token m_pending;
};

} // namespace platform

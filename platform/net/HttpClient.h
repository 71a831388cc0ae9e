// The HTTP client kind: a base URL, default headers and an operation queue with a limit of
// concurrent requests, on the one network thread that every client shares.
//
// Guarantees:
// - At most maxConcurrentOperationCount() operations of a client run at once (by default 4);
//   the others wait and start in the order they were enqueued.
// - cancel(method, path) stops every waiting or running operation of this client whose method
//   matches and whose URL path equals the path; their completions never run. That includes an
//   operation whose reply has arrived but whose completion has not started yet.
// - Every method is thread-safe. Completions run where each operation names (main loop by default).
// - Destroying a client cancels the operations it still holds.
//
//     auto client = HttpClient::create("http://api.example:8000");
//     client->setDefaultHeader("Accept", "application/json");
//     HttpRequest request = client->requestWithMethod("POST", "/call");
//     request.setJSONBody(text);
//     auto op = HttpOperation::create(request);
//     op->setCompletion([](HttpOperation& op) { ... });
//     client->enqueue(op);
#pragma once

#include "platform/foundation/Error.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static constexpr size_t defaultMaxConcurrentOperationCount = 4;

    static std::shared_ptr<HttpClient> create(std::string baseURL);
    ~HttpClient();

    const std::string& baseURL() const { return m_baseURL; }

    // Headers every request made by requestWithMethod() starts with. None by default.
    void setDefaultHeader(std::string name, std::string value);
    void removeDefaultHeader(std::string_view name);
    HttpHeaders defaultHeaders() const;

    // The time-out of requests made by requestWithMethod(); by default 60 seconds.
    void setDefaultTimeout(TimeInterval seconds);
    TimeInterval defaultTimeout() const;

    // By default 4; values below 1 count as 1. Raising it starts waiting operations at once.
    void setMaxConcurrentOperationCount(size_t count);
    size_t maxConcurrentOperationCount() const;

    // A request for `path` resolved against the base URL, with the default headers and time-out.
    // A path that does not resolve is kept as given; sending it fails with HttpErrorCode::BadURL.
    HttpRequest requestWithMethod(const std::string& method, const std::string& path) const;

    // Queues the operation; it starts when fewer than the limit are running. An operation that
    // was queued before (here or elsewhere) or was cancelled is ignored.
    void enqueue(const std::shared_ptr<HttpOperation>& operation);
    // Shorthand: wraps the request in an operation with this completion and queues it.
    std::shared_ptr<HttpOperation> enqueue(HttpRequest request, HttpOperation::Completion completion,
                                           CompletionQueue queue = CompletionQueue::main());

    // Cancels every operation not yet delivered (waiting, running, or finished with its completion
    // still on its way) whose method equals `method` (any method when empty) and whose URL path
    // equals `path` resolved against the base URL.
    void cancel(const std::string& method, const std::string& path);
    void cancelAll();

    size_t runningCount() const;
    size_t waitingCount() const;
    // The operations the client holds: waiting ones in queue order, then the running ones.
    std::vector<std::shared_ptr<HttpOperation>> operations() const;

    // A blocking GET for background threads: no cache, redirects followed, `timeout` seconds of
    // idle time-out and as many for the whole request (a server trickling a byte now and then
    // cannot hold the caller for ever), a reply body of at most syncGetMaxBody bytes; the URL is
    // percent-escaped where needed. It blocks the calling thread, so keep it off the main thread.
    // Called on the network thread itself (from a completion delivered there) it fails at once
    // instead of deadlocking. `check`, when given, sees the body as it comes (HttpRequest::setBodyCheck).
    static constexpr size_t syncGetMaxBody = 16u << 20;
    static Result<HttpResponse> syncGet(const std::string& url, TimeInterval timeout,
                                        HttpRequest::BodyCheck check = {});

private:
    explicit HttpClient(std::string baseURL) : m_baseURL(std::move(baseURL)) {}
    friend class HttpOperation;
    void operationCancelledWhileWaiting(const HttpOperation* operation);
    // The transfer ended: frees the slot; the operation stays cancellable until delivered.
    void operationEnded(const std::shared_ptr<HttpOperation>& operation);
    // Waiting, running and finished-but-undelivered operations.
    std::vector<std::shared_ptr<HttpOperation>> undelivered() const;
    // Moves waiting operations to running while there is room, then sends them (outside the lock).
    void startWaiting();

    const std::string m_baseURL;
    mutable std::mutex m_mutex;
    HttpHeaders m_defaultHeaders;
    TimeInterval m_defaultTimeout = HttpRequest::defaultTimeout;
    size_t m_maxConcurrent = defaultMaxConcurrentOperationCount;
    std::deque<std::shared_ptr<HttpOperation>> m_waiting;
    std::vector<std::shared_ptr<HttpOperation>> m_running;
    // Finished, completion not yet started: still reachable by cancel().
    std::vector<std::weak_ptr<HttpOperation>> m_delivering;
};

} // namespace platform

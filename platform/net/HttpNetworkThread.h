// The one network thread of the HTTP client kind: a libcurl multi handle driven by
// curl_multi_poll, shared by every HttpClient and by the blocking GET. Internal to platform/net.
//
// Guarantees:
// - start() and stop() are thread-safe and return at once; the thread picks them up at its next
//   turn (curl_multi_wakeup).
// - `done` runs exactly once per start(), on the network thread: with the response, with a
//   network error, or with HttpErrorCode::Cancelled after stop(). Connections are kept alive
//   and reused across requests to the same host.
// - As the process exits (BackgroundThreads) the thread ends: every request under way or waiting
//   gets HttpErrorCode::Cancelled, and one started later gets it at once on the caller's thread.
// - The idle time-out of each request is measured here, in real (steady) time.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"
#include "platform/net/HttpResponse.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

class HttpOperation;

class HttpNetworkThread {
public:
    using Done = std::function<void(Result<HttpResponse>)>;

    static HttpNetworkThread& shared();

    // Sends the operation's request; the operation is kept alive until `done` has run.
    void start(std::shared_ptr<HttpOperation> operation, Done done);
    // Ends the transfer of `operation` if it is still running.
    void stop(const HttpOperation* operation);
    // True on the network thread itself.
    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

    HttpNetworkThread(const HttpNetworkThread&) = delete;
    HttpNetworkThread& operator=(const HttpNetworkThread&) = delete;

private:
    friend class NoDestructor<HttpNetworkThread>;
    HttpNetworkThread();
    ~HttpNetworkThread() = default;
    struct Transfer;
    struct Command {
        std::shared_ptr<HttpOperation> start;
        Done done;
        const HttpOperation* stop = nullptr;
    };

    void run();
    void apply(Command& command);
    void add(std::shared_ptr<HttpOperation> operation, Done done);
    // Removes the transfer from the multi handle and calls its `done` with `result`.
    void end(void* easy, Result<HttpResponse> result);
    void endTimedOut();
    // Answers every waiting command and transfer with "cancelled" (the thread is ending).
    void endAll(std::vector<Command>& waiting);
    int pollTimeoutMs() const;

    void* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<Command> m_commands;
    bool m_quit = false;
    bool m_ended = false;                                             // the thread has left its loop
    std::unordered_map<void*, std::unique_ptr<Transfer>> m_transfers; // network thread only
    std::thread m_thread;
};

} // namespace platform

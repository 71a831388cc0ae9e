/*
 * Takes one request from waiting to a settled end. The client ties the operation to itself and
 * marks it running, the network thread hands its result to finish(), and deliver() passes the
 * completion to its queue. State, completion and pending-work token change only under m_mutex, so
 * cancel() can cut in from another thread between these steps. Each path that settles the
 * operation moves the token out, which ends its count as pending work.
 */
#include "platform/net/HttpOperation.h"

#include "platform/net/HttpClient.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpNetworkThread.h"

namespace platform {

std::shared_ptr<HttpOperation> HttpOperation::create(HttpRequest request) {
    return std::shared_ptr<HttpOperation>(new HttpOperation(std::move(request)));
}

// m_path is read from m_request, not from the moved-from parameter, so m_request must stay
// declared before m_path.
HttpOperation::HttpOperation(HttpRequest request) : m_request(std::move(request)), m_path(m_request.path()) {}

HttpOperation::State HttpOperation::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

void HttpOperation::setCompletion(Completion completion, CompletionQueue queue) {
    std::lock_guard lock(m_mutex);
    m_completion = std::move(completion);
    m_queue = queue;
}

bool HttpOperation::attach(const std::shared_ptr<HttpClient>& client) {
    std::lock_guard lock(m_mutex);
    // The flag is never reset, so an operation can be queued only once, even after it has finished
    // or been cancelled.
    if (m_attached) return false;
    m_client = client;
    m_attached = true;
    m_pending = PendingWork::begin();
    return true;
}

bool HttpOperation::markRunning() {
    std::lock_guard lock(m_mutex);
    // A cancel() may have come while the operation was queued; the caller must not start it then.
    if (m_state != State::Waiting) return false;
    m_state = State::Running;
    return true;
}

void HttpOperation::cancel() {
    State previous;
    Completion dropped;
    PendingWork::Token pending;
    std::weak_ptr<HttpClient> client;
    {
        std::lock_guard lock(m_mutex);
        // Finished is not refused here: a completion still on its way to its queue can be
        // cancelled until m_completionStarted is set.
        if (m_state == State::Cancelled || m_completionStarted) return;
        previous = m_state;
        m_state = State::Cancelled;
        dropped = std::move(m_completion);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        m_completion = nullptr;
        pending = std::move(m_pending);
        client = m_client;
    }
    // The completion (and whatever it captured) is released outside the lock.
    dropped = nullptr;
    // m_state already says Cancelled, so the earlier state decides who must be told. After
    // Finished nobody is: the queued delivery sees Cancelled and returns. Both calls are made
    // without the lock.
    if (previous == State::Waiting) {
        if (auto c = client.lock()) c->operationCancelledWhileWaiting(this);
    } else if (previous == State::Running) {
        HttpNetworkThread::shared().stop(this);
    }
}

void HttpOperation::finish(Result<HttpResponse> result) {
    Completion dropped; // released outside the lock
    // Declared before the guard, so on an early return the mutex is unlocked before the token is
    // destroyed.
    PendingWork::Token pending;
    {
        std::lock_guard lock(m_mutex);
        // After cancel() the transport still reports an end; that result is dropped, as cancel()
        // has already taken the completion and the token.
        if (m_state != State::Running) return;
        if (!result.ok() && HttpError::is(result.error(), HttpErrorCode::Cancelled)) {
            // Ended by the transport itself (shutting down): a cancel, so nothing is delivered.
            m_state = State::Cancelled;
            dropped = std::move(m_completion);
            m_completion = nullptr;
            pending = std::move(m_pending);
            return;
        }
        if (result.ok())
            m_response = std::move(result).value();
        else
            m_error = result.error();
        m_state = State::Finished;
        if (!m_completion) {
            m_completionStarted = true; // nothing to deliver
            pending = std::move(m_pending);
            return;
        }
    }
    deliver();
}

bool HttpOperation::isSettled() const {
    std::lock_guard lock(m_mutex);
    return m_state == State::Cancelled || m_completionStarted;
}

void HttpOperation::deliver() {
    CompletionQueue queue = CompletionQueue::main();
    auto pending = std::make_shared<PendingWork::Token>();
    {
        std::lock_guard lock(m_mutex);
        queue = m_queue;
        *pending = std::move(m_pending);
    }
    // The operation counts as pending until its completion has returned.
    queue.dispatch([self = shared_from_this(), pending] {
        Completion completion;
        {
            std::lock_guard lock(self->m_mutex);
            // A cancel that came after the reply but before this point wins.
            if (self->m_state != State::Finished || self->m_completionStarted) return;
            // Set under the same lock that cancel() takes: a cancel comes either before this and
            // wins, or after it and changes nothing.
            self->m_completionStarted = true;
            completion = std::move(self->m_completion);
            self->m_completion = nullptr;
        }
        // Runs unlocked, so the completion may call state() or cancel() on the operation. The
        // local copy dies on return, which breaks the cycle if it captured the operation.
        if (completion) completion(*self);
    });
}

} // namespace platform

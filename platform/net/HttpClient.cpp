/*
 * Keeps a client's operations in three lists under m_mutex and feeds them to the shared network
 * thread. enqueue() puts an operation in m_waiting, startWaiting() moves it to m_running while
 * there is room and sends it, and operationEnded() moves it on to m_delivering, which holds it
 * weakly. Cancelling an operation, marking it running and sending it happen with the mutex
 * released, because those calls can come back into the client and lock it again. syncGet() uses
 * none of these lists.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/HttpError.h"
#include "platform/net/HttpNetworkThread.h"
#include "platform/net/HttpURL.h"

#include <algorithm>
#include <future>

namespace platform {

std::shared_ptr<HttpClient> HttpClient::create(std::string baseURL) {
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(baseURL)));
}

HttpClient::~HttpClient() {
    // The operations' back pointers are already dead, so cancelling calls nothing back here.
    for (auto& operation : m_waiting)
        operation->cancel();
    for (auto& operation : m_running)
        operation->cancel();
    for (auto& weak : m_delivering) {
        if (auto operation = weak.lock()) operation->cancel();
    }
}

void HttpClient::setDefaultHeader(std::string name, std::string value) {
    std::lock_guard lock(m_mutex);
    m_defaultHeaders.set(std::move(name), std::move(value));
}

void HttpClient::removeDefaultHeader(std::string_view name) {
    std::lock_guard lock(m_mutex);
    m_defaultHeaders.remove(name);
}

HttpHeaders HttpClient::defaultHeaders() const {
    std::lock_guard lock(m_mutex);
    return m_defaultHeaders;
}

void HttpClient::setDefaultTimeout(TimeInterval seconds) {
    std::lock_guard lock(m_mutex);
    m_defaultTimeout = seconds;
}

TimeInterval HttpClient::defaultTimeout() const {
    std::lock_guard lock(m_mutex);
    return m_defaultTimeout;
}

void HttpClient::setMaxConcurrentOperationCount(size_t count) {
    {
        std::lock_guard lock(m_mutex);
        // A limit of 0 would leave waiting operations queued for ever. Lowering the limit stops
        // nothing: with 4 running and a new limit of 2, the next operation starts once only 1 is
        // left.
        m_maxConcurrent = std::max<size_t>(count, 1);
    }
    // Called after the block has released m_mutex, since startWaiting() locks it again and the
    // mutex is not recursive.
    startWaiting();
}

size_t HttpClient::maxConcurrentOperationCount() const {
    std::lock_guard lock(m_mutex);
    return m_maxConcurrent;
}

HttpRequest HttpClient::requestWithMethod(const std::string& method, const std::string& path) const {
    Result<std::string> url = HttpURL::resolve(m_baseURL, path);
    HttpRequest request(method, url.ok() ? url.value() : path);
    // Locked only from here on: m_baseURL is const and needs no lock, while the default headers
    // and time-out can change on another thread.
    std::lock_guard lock(m_mutex);
    for (const auto& [name, value] : m_defaultHeaders.fields())
        request.headers().add(name, value);
    request.setTimeout(m_defaultTimeout);
    return request;
}

void HttpClient::enqueue(const std::shared_ptr<HttpOperation>& operation) {
    // attach() comes last in the test, so an operation that is null or no longer waiting is never
    // tied to this client, and one that attach() refuses never enters m_waiting.
    if (!operation || operation->state() != HttpOperation::State::Waiting ||
        !operation->attach(shared_from_this()))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(operation);
    }
    startWaiting();
}

std::shared_ptr<HttpOperation> HttpClient::enqueue(HttpRequest request, HttpOperation::Completion completion,
                                                   CompletionQueue queue) {
    auto operation = HttpOperation::create(std::move(request));
    operation->setCompletion(std::move(completion), queue);
    enqueue(operation);
    return operation;
}

void HttpClient::startWaiting() {
    std::vector<std::shared_ptr<HttpOperation>> starting;
    {
        std::lock_guard lock(m_mutex);
        // Checking for room and taking the slot happen under one lock, so two threads cannot both
        // take the last one. With a limit of 4, 3 running and 2 waiting, one operation moves and
        // the other stays.
        while (m_running.size() < m_maxConcurrent && !m_waiting.empty()) {
            m_running.push_back(m_waiting.front());
            starting.push_back(m_waiting.front());
            m_waiting.pop_front();
        }
    }
    // Held weakly so that a transfer does not keep its client alive; the operation is captured
    // strongly, so finish() still has its object when the client is gone.
    std::weak_ptr<HttpClient> weakSelf = weak_from_this();
    for (auto& operation : starting) {
        if (!operation->markRunning()) {
            // The operation already took a slot above. Ending it here gives the slot back and lets
            // the next waiting operation start.
            operationEnded(operation);
            continue;
        }
        // The slot is freed before the completion is on its way, so a completion never sees its
        // own operation counted as running.
        HttpNetworkThread::shared().start(operation, [weakSelf, operation](Result<HttpResponse> result) {
            if (auto self = weakSelf.lock()) self->operationEnded(operation);
            operation->finish(std::move(result));
        });
    }
}

void HttpClient::operationCancelledWhileWaiting(const HttpOperation* operation) {
    std::shared_ptr<HttpOperation> removed; // released outside the lock
    // Taken after `removed` is declared, so it is released first. Dropping the last reference
    // under the lock could destroy objects captured by the completion, whose destructors might
    // call this client and deadlock.
    std::lock_guard lock(m_mutex);
    auto it = std::ranges::find_if(m_waiting, [&](const auto& op) { return op.get() == operation; });
    if (it != m_waiting.end()) {
        removed = std::move(*it);
        m_waiting.erase(it);
    }
}

void HttpClient::operationEnded(const std::shared_ptr<HttpOperation>& operation) {
    std::vector<std::shared_ptr<HttpOperation>> seen; // released outside the lock
    {
        std::lock_guard lock(m_mutex);
        auto it = std::ranges::find(m_running, operation);
        // An operation not in m_running has given its slot back already, so nothing is counted
        // twice.
        if (it == m_running.end()) return;
        m_running.erase(it);
        // Each end also sweeps m_delivering, dropping entries that are destroyed or settled, so
        // the list does not grow with every request. `seen` keeps the locked references until the
        // mutex is released.
        std::erase_if(m_delivering, [&](const auto& weak) {
            auto op = weak.lock();
            if (!op) return true;
            seen.push_back(op);
            return op->isSettled();
        });
        m_delivering.push_back(operation);
    }
    startWaiting();
}

void HttpClient::cancel(const std::string& method, const std::string& path) {
    Result<std::string> url = HttpURL::resolve(m_baseURL, path);
    std::string wanted = url.ok() ? HttpURL::path(url.value()) : path;
    // Works on a snapshot, so cancel() runs without m_mutex held.
    for (auto& operation : undelivered()) {
        if ((method.empty() || operation->method() == method) && operation->path() == wanted)
            operation->cancel();
    }
}

void HttpClient::cancelAll() {
    for (auto& operation : undelivered())
        operation->cancel();
}

size_t HttpClient::runningCount() const {
    std::lock_guard lock(m_mutex);
    return m_running.size();
}

size_t HttpClient::waitingCount() const {
    std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

std::vector<std::shared_ptr<HttpOperation>> HttpClient::operations() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<HttpOperation>> all(m_waiting.begin(), m_waiting.end());
    all.insert(all.end(), m_running.begin(), m_running.end());
    return all;
}

std::vector<std::shared_ptr<HttpOperation>> HttpClient::undelivered() const {
    // operations() locks for itself, so it must run before the lock below. An operation moves from
    // waiting to running to delivering, and the lists are read in that order, so one that ends
    // between the two locks is listed twice rather than missed.
    auto all = operations();
    std::lock_guard lock(m_mutex);
    for (const auto& weak : m_delivering) {
        if (auto operation = weak.lock()) all.push_back(std::move(operation));
    }
    return all;
}

Result<HttpResponse> HttpClient::syncGet(const std::string& url, TimeInterval timeout,
                                         HttpRequest::BodyCheck check) {
    HttpNetworkThread& network = HttpNetworkThread::shared();
    // The network thread would wait on a future that only it can fulfil.
    if (network.isCurrent())
        return HttpError::make(HttpErrorCode::Unknown, "a blocking GET cannot run on the network thread");
    HttpRequest request("GET", HttpURL::escape(url));
    request.setTimeout(timeout);
    // The idle time-out starts afresh with each byte, so it alone would not bound the call; the
    // deadline counts from the start of the transfer.
    request.setDeadline(timeout);
    request.setMaxBodySize(syncGetMaxBody);
    request.setBodyCheck(std::move(check));
    auto operation = HttpOperation::create(std::move(request));
    std::promise<Result<HttpResponse>> promise;
    auto future = promise.get_future();
    network.start(operation,
                  [&promise](Result<HttpResponse> result) { promise.set_value(std::move(result)); });
    return future.get();
}

} // namespace platform

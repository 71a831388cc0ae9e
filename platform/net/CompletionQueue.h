// Where an asynchronous completion of the network layer runs: on the main run loop (the default),
// on a serial DispatchQueue of the caller's, or directly on the network thread.
//
// WARNING: the DispatchQueue must outlive every operation that names it (app queues are static).
// A completion on the network thread must be short and must not block: it holds up every transfer.
#pragma once

#include <functional>

namespace platform {

class DispatchQueue;

class CompletionQueue {
public:
    static CompletionQueue main() { return CompletionQueue(Kind::Main, nullptr); }
    static CompletionQueue on(DispatchQueue& queue) { return CompletionQueue(Kind::Dispatch, &queue); }
    static CompletionQueue networkThread() { return CompletionQueue(Kind::Network, nullptr); }

    // Runs `block` there: posted to the main loop, submitted to the queue, or called now.
    void dispatch(std::function<void()> block) const;

    bool isMain() const { return m_kind == Kind::Main; }
    bool isNetworkThread() const { return m_kind == Kind::Network; }
    DispatchQueue* dispatchQueue() const { return m_queue; }

private:
    enum class Kind { Main, Dispatch, Network };
    CompletionQueue(Kind kind, DispatchQueue* queue) : m_kind(kind), m_queue(queue) {}
    Kind m_kind;
    DispatchQueue* m_queue;
};

} // namespace platform

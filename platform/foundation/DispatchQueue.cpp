#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/NoDestructor.h"

#include <pthread.h>

namespace platform {

namespace {
thread_local DispatchQueue* t_current = nullptr;
}

DispatchQueue::DispatchQueue(std::string label) : m_label(std::move(label)) {}

DispatchQueue::~DispatchQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void DispatchQueue::start() {
    // Called with m_mutex held.
    if (m_started) return;
    m_started = true;
    m_thread = std::thread([this] { runLoop(); });
    m_threadId = m_thread.get_id();
}

void DispatchQueue::runLoop() {
    t_current = this;
    pthread_setname_np(pthread_self(), m_label.substr(0, 15).c_str());
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] { return !m_busy && (m_stopping || !m_blocks.empty()); });
        if (m_blocks.empty()) break; // stopping, and everything submitted has run
        Block block = std::move(m_blocks.front());
        m_blocks.pop_front();
        m_busy = true;
        lock.unlock();
        block();
        block = nullptr; // release captures outside the lock
        lock.lock();
        m_busy = false;
    }
}

void DispatchQueue::async(Block block) {
    {
        std::lock_guard lock(m_mutex);
        start();
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
}

void DispatchQueue::sync(const Block& block) {
    if (isCurrent()) {
        block();
        return;
    }
    {
        // An idle queue runs the block on the calling thread, as a serial queue may: nothing else
        // runs on the queue meanwhile, and no thread switch is paid.
        std::unique_lock lock(m_mutex);
        if (!m_busy && m_blocks.empty()) {
            m_busy = true;
            lock.unlock();
            DispatchQueue* previous = t_current;
            t_current = this;
            block();
            t_current = previous;
            lock.lock();
            m_busy = false;
            lock.unlock();
            m_wake.notify_all();
            return;
        }
    }
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    bool done = false;
    async([&] {
        block();
        std::lock_guard lock(doneMutex);
        done = true;
        doneCondition.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneCondition.wait(lock, [&] { return done; });
}

bool DispatchQueue::isCurrent() const {
    return t_current == this;
}

void DispatchQueue::drain() {
    sync([] {});
}

DispatchQueue& DispatchQueue::global() {
    static NoDestructor<DispatchQueue> queue("global");
    return *queue;
}

DispatchQueue* DispatchQueue::current() {
    return t_current;
}

void DispatchQueue::detachThread(Block block) {
    std::thread(std::move(block)).detach();
}

} // namespace platform

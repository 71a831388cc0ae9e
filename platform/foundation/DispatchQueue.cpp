#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/NoDestructor.h"

#include <pthread.h>

namespace platform {

namespace {
thread_local DispatchQueue* t_current = nullptr;
}

// NOTE: as the process exits (BackgroundThreads) a queue's thread ends like a destroyed queue's,
// after the blocks submitted so far; a block submitted while it ends runs before it is joined,
// and one submitted once it has been joined (or to a queue that never started) runs on the caller.
DispatchQueue::DispatchQueue(std::string label) : m_label(std::move(label)) {
    BackgroundThreads::enter(
        this,
        [this] {
            { std::lock_guard lock(m_mutex); } // the thread waits, or sees the exit at its next check
            m_wake.notify_all();
        },
        [this] {
            std::thread thread;
            {
                std::lock_guard lock(m_mutex);
                if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id()) return;
                thread = std::move(m_thread);
            }
            thread.join();
            // What came in while the thread ended, on this thread, in order.
            std::unique_lock lock(m_mutex);
            while (!m_blocks.empty()) {
                m_wake.wait(lock, [&] { return !m_busy; });
                Block block = std::move(m_blocks.front());
                m_blocks.pop_front();
                m_busy = true;
                lock.unlock();
                DispatchQueue* previous = t_current;
                t_current = this;
                block();
                block = nullptr;
                t_current = previous;
                lock.lock();
                m_busy = false;
                m_wake.notify_all();
            }
        });
}

DispatchQueue::~DispatchQueue() {
    BackgroundThreads::leave(this);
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
    if (m_started || BackgroundThreads::isExiting()) return;
    m_started = true;
    m_thread = std::thread([this] { runLoop(); });
    m_threadId = m_thread.get_id();
}

void DispatchQueue::runLoop() {
    t_current = this;
    pthread_setname_np(pthread_self(), m_label.substr(0, 15).c_str());
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] {
            return !m_busy && (m_stopping || BackgroundThreads::isExiting() || !m_blocks.empty());
        });
        if (m_blocks.empty()) break; // stopping or exiting, and everything submitted has run
        Block block = std::move(m_blocks.front());
        m_blocks.pop_front();
        m_busy = true;
        lock.unlock();
        block();
        block = nullptr; // release captures outside the lock
        lock.lock();
        m_busy = false;
    }
    lock.unlock();
    m_wake.notify_all(); // a caller of sync() at exit runs its block itself now
}

void DispatchQueue::async(Block block) {
    {
        std::unique_lock lock(m_mutex);
        start();
        if (m_thread.joinable() || !BackgroundThreads::isExiting()) {
            m_blocks.push_back(std::move(block));
            lock.unlock();
            m_wake.notify_one();
            return;
        }
    }
    sync(block); // exiting, and no thread any more: the caller runs it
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
        if (!m_thread.joinable() && BackgroundThreads::isExiting()) // no thread: one caller at a time
            m_wake.wait(lock, [&] { return !m_busy && m_blocks.empty(); });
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
    BackgroundThreads::start("detached", std::move(block)); // waited for at exit after all
}

} // namespace platform

// Serial dispatch queues: named work queues with one thread each, and a global background queue.
//
// Guarantees:
// - A serial queue runs its blocks one at a time, in the order they were submitted.
// - sync() runs the block on the queue and returns when it is done. When the queue is idle the
//   block runs on the calling thread (still one at a time with the queue's other blocks). A sync()
//   issued from inside the same queue runs the block inline instead of deadlocking (callbacks that
//   already hold "SQLQUEUE" may use it again).
// - A queue's thread starts on first use and ends when the queue is destroyed, after the blocks
//   already submitted have run.
//
//     static DispatchQueue queue("SQLQUEUE");
//     queue.sync([&] { rows = readRows(); });
//     queue.async([] { writeLog(); });
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class DispatchQueue {
public:
    using Block = std::function<void()>;

    explicit DispatchQueue(std::string label);
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const { return m_label; }

    void async(Block block);
    void sync(const Block& block);
    // True when called from a block running on this queue.
    bool isCurrent() const;
    // Blocks until every block submitted before the call has run.
    void drain();

    // A process-wide serial queue for background work.
    static DispatchQueue& global();
    // The queue whose block is running on this thread, or nullptr.
    static DispatchQueue* current();
    // Runs `block` on a new detached thread.
    static void detachThread(Block block);

private:
    void start();
    void runLoop();

    std::string m_label;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Block> m_blocks;
    std::thread m_thread;
    std::thread::id m_threadId;
    bool m_started = false;
    bool m_stopping = false;
    bool m_busy = false; // a block is running, on the queue's thread or inline in sync()
};

} // namespace platform

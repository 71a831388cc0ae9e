#include "platform/foundation/WriteBatch.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Held {
    std::string name;
    std::function<void()> write;
};

struct ThreadBatch {
    int depth = 0;
    WriteBatch::End end = WriteBatch::End::RunHere; // the outermost batch's
    std::vector<Held> held;
};

ThreadBatch& threadBatch() {
    thread_local ThreadBatch batch;
    return batch;
}

// The write queue and the names of the writes on it.
struct WriteQueue {
    DispatchQueue queue{"writes"};
    std::mutex mutex;
    std::map<std::string, size_t> queued; // name -> writes waiting or running
};

// Made on the first queued write; lives as long as the process (drained at its end).
std::atomic<WriteQueue*> g_queue{nullptr};

WriteQueue& writeQueue() {
    static WriteQueue* const queue = [] {
        auto* made = new WriteQueue();
        g_queue.store(made, std::memory_order_release);
        std::atexit([] { WriteBatch::drain(); });
        ProcessState::addResetForTesting([] { WriteBatch::drain(); });
        return made;
    }();
    return *queue;
}

void enqueue(const std::string& name, std::function<void()> write) {
    WriteQueue& queue = writeQueue();
    {
        std::lock_guard lock(queue.mutex);
        ++queue.queued[name];
    }
    auto pending = std::make_shared<PendingWork::Token>(PendingWork::begin());
    queue.queue.async([&queue, name, write = std::move(write), pending]() mutable {
        write();
        write = nullptr; // what the write holds goes before it counts as done
        {
            std::lock_guard lock(queue.mutex);
            if (--queue.queued[name] == 0) queue.queued.erase(name);
        }
        pending.reset();
    });
}

// Whether a write of `name` given now on this thread must go behind a queued one.
bool mustQueue(const std::string& name) {
    WriteQueue* queue = g_queue.load(std::memory_order_acquire);
    return queue && !queue->queue.isCurrent() && WriteBatch::isQueued(name);
}

void runOrQueue(const std::string& name, std::function<void()> write) {
    if (mustQueue(name))
        enqueue(name, std::move(write));
    else
        write();
}

} // namespace

WriteBatch::WriteBatch(End end) {
    ThreadBatch& batch = threadBatch();
    if (batch.depth++ == 0) batch.end = end;
}

WriteBatch::~WriteBatch() {
    ThreadBatch& batch = threadBatch();
    if (--batch.depth > 0) return;
    const End end = batch.end;
    // Taken out first: a write that writes again runs at once instead of growing this list.
    std::vector<Held> held = std::move(batch.held);
    batch.held.clear();
    for (auto& entry : held) {
        if (end == End::OnTheWriteQueue)
            enqueue(entry.name, std::move(entry.write));
        else
            runOrQueue(entry.name, std::move(entry.write));
    }
}

void WriteBatch::write(const std::string& name, std::function<void()> write) {
    ThreadBatch& batch = threadBatch();
    if (batch.depth == 0) {
        runOrQueue(name, std::move(write));
        return;
    }
    auto same =
        std::find_if(batch.held.begin(), batch.held.end(), [&](const Held& h) { return h.name == name; });
    if (same != batch.held.end())
        same->write = std::move(write);
    else
        batch.held.push_back({name, std::move(write)});
}

void WriteBatch::writeNow(const std::string& name, const std::function<void()>& write) {
    if (mustQueue(name))
        writeQueue().queue.sync(write); // after everything queued so far
    else
        write();
}

bool WriteBatch::isOpen() {
    return threadBatch().depth > 0;
}

bool WriteBatch::isQueued(const std::string& name) {
    WriteQueue* queue = g_queue.load(std::memory_order_acquire);
    if (!queue) return false;
    std::lock_guard lock(queue->mutex);
    return queue->queued.contains(name);
}

void WriteBatch::drain() {
    if (WriteQueue* queue = g_queue.load(std::memory_order_acquire)) queue->queue.drain();
}

} // namespace platform

#include "platform/foundation/WriteBatch.h"

#include <algorithm>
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
    std::vector<Held> held;
};

ThreadBatch& threadBatch() {
    thread_local ThreadBatch batch;
    return batch;
}

} // namespace

WriteBatch::WriteBatch() {
    ++threadBatch().depth;
}

WriteBatch::~WriteBatch() {
    ThreadBatch& batch = threadBatch();
    if (--batch.depth > 0) return;
    // Taken out first: a write that writes again runs at once instead of growing this list.
    std::vector<Held> held = std::move(batch.held);
    batch.held.clear();
    for (auto& entry : held)
        entry.write();
}

void WriteBatch::write(const std::string& name, std::function<void()> write) {
    ThreadBatch& batch = threadBatch();
    if (batch.depth == 0) {
        write();
        return;
    }
    auto same =
        std::find_if(batch.held.begin(), batch.held.end(), [&](const Held& h) { return h.name == name; });
    if (same != batch.held.end())
        same->write = std::move(write);
    else
        batch.held.push_back({name, std::move(write)});
}

bool WriteBatch::isOpen() {
    return threadBatch().depth > 0;
}

} // namespace platform

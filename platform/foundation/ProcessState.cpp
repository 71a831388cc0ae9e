#include "platform/foundation/ProcessState.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>>& resets() {
    static auto* list = new std::vector<std::function<void()>>();
    return *list;
}
} // namespace

bool ProcessState::addResetForTesting(std::function<void()> reset) {
    std::lock_guard lock(g_mutex);
    resets().push_back(std::move(reset));
    return true;
}

void ProcessState::resetForTesting() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(g_mutex);
        copy = resets();
    }
    // A reset may touch another object for the first time, which then registers itself: it is
    // picked up by the next call.
    for (auto& reset : copy)
        reset();
}

} // namespace platform

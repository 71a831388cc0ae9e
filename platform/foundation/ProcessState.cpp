/*
 * Keeps two process-wide lists of callbacks, resets and leftover checks, behind one mutex. Running
 * a list copies it under the lock and calls the copies in order without it, so a callback may
 * register another without deadlocking.
 */
#include "platform/foundation/ProcessState.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex g_mutex;
// Created on first use, so registering works even during static initialisation, and never freed.
// Callers hold g_mutex while they use the reference.
std::vector<std::function<void()>>& resets() {
    static auto* list = new std::vector<std::function<void()>>();
    return *list;
}
std::vector<std::function<std::string()>>& leftoverChecks() {
    static auto* list = new std::vector<std::function<std::string()>>();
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

bool ProcessState::addLeftoverCheckForTesting(std::function<std::string()> check) {
    std::lock_guard lock(g_mutex);
    leftoverChecks().push_back(std::move(check));
    return true;
}

std::vector<std::string> ProcessState::leftoversForTesting() {
    std::vector<std::function<std::string()>> copy;
    {
        std::lock_guard lock(g_mutex);
        copy = leftoverChecks();
    }
    std::vector<std::string> left;
    // Empty answers are dropped: checks answering "", "1 view" and "" yield one entry.
    for (auto& check : copy)
        if (std::string found = check(); !found.empty()) left.push_back(std::move(found));
    return left;
}

} // namespace platform

/*
 * Hands out scripted answers and makes server threads wait, all under one mutex. A held request
 * takes a numbered ticket and sleeps on a condition variable shared by all keys, so a wake-up goes
 * to every waiter and each checks its own reason to go on.
 */
#include "peer/Gate.h"

#include <algorithm>

namespace peer {

void Gate::script(const std::string& key, Script s) {
    std::lock_guard lock(mutex);
    if (s.sticky)
        sticky[key] = std::move(s);
    else
        oneShot[key].push_back(std::move(s));
}

void Gate::clearScripts(const std::string& key) {
    std::lock_guard lock(mutex);
    oneShot.erase(key);
    sticky.erase(key);
}

void Gate::clearScripts() {
    std::lock_guard lock(mutex);
    oneShot.clear();
    sticky.clear();
}

std::optional<Script> Gate::takeScript(const std::string& key) {
    std::lock_guard lock(mutex);
    // The deque stays in the map after its last script is taken, hence the test for empty.
    if (auto it = oneShot.find(key); it != oneShot.end() && !it->second.empty()) {
        Script s = std::move(it->second.front());
        it->second.pop_front();
        return s;
    }
    if (auto it = sticky.find(key); it != sticky.end()) return it->second;
    return std::nullopt;
}

void Gate::hold(const std::string& key) {
    std::lock_guard lock(mutex);
    held.insert(key);
}

void Gate::release(const std::string& key) {
    {
        std::lock_guard lock(mutex);
        held.erase(key);
    }
    released.notify_all();
}

bool Gate::releaseOne(const std::string& key, Pick pick) {
    {
        std::lock_guard lock(mutex);
        auto it = queued.find(key);
        if (it == queued.end()) return false;
        // Tickets already let go are still in the line until their request wakes up.
        std::optional<uint64_t> chosen;
        // With tickets 3, 5 and 7 waiting and 7 already let go, Oldest stops at 3 and Newest runs
        // on to 5.
        for (uint64_t ticket : it->second)
            if (!letGo.count(ticket)) {
                chosen = ticket;
                if (pick == Pick::Oldest) break;
            }
        if (!chosen) return false;
        letGo.insert(*chosen);
    }
    released.notify_all();
    return true;
}

size_t Gate::waiting() const {
    std::lock_guard lock(mutex);
    return waitingNow;
}

void Gate::waitWhileHeld(const std::string& key) {
    std::unique_lock lock(mutex);
    if (!held.count(key)) return;
    uint64_t ticket = nextTicket++;
    queued[key].push_back(ticket);
    ++waitingNow;
    released.wait(lock, [&] { return !held.count(key) || letGo.count(ticket) || closed; });
    --waitingNow;
    letGo.erase(ticket);
    auto& line = queued[key];
    // The ticket is surely found: this call queued it and nothing else removes it.
    line.erase(std::find(line.begin(), line.end(), ticket));
}

void Gate::open() {
    std::lock_guard lock(mutex);
    closed = false;
}

void Gate::close() {
    {
        std::lock_guard lock(mutex);
        closed = true;
        // Emptied as well, so a waiter that wakes after open() has reset closed still gets
        // through.
        held.clear();
    }
    released.notify_all();
}

} // namespace peer

#include "platform/foundation/BackgroundThreads.h"

#include "platform/foundation/NoDestructor.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Entry {
    const void* id = nullptr; // the owner
    std::function<void()> stop;
    std::function<void()> join;
    bool inUse = false; // endAll() is calling its stop or join, outside the lock
};

// A thread of start()'s; `ended` is set as its body returns, so that a later start() reaps it.
struct Started {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable idle; // an entry stopped being in use
    std::vector<Entry> entries;
    std::vector<Started> started;
    std::thread::id endingThread;
};

std::atomic<bool> g_exiting{false};

// NOTE: exit() runs the exiting thread's thread_local destructors before any atexit handler or
// static destructor, whatever the order they were registered in. The main thread's guard ends the
// threads there, before a library registered later (OpenSSL, from a worker) tears down under one.
struct MainThreadGuard {
    ~MainThreadGuard() { BackgroundThreads::endAll(); }
};

Registry& registry() {
    static NoDestructor<Registry> shared;
    // A fallback for an exit() from another thread.
    [[maybe_unused]] static const bool atExit = std::atexit(&BackgroundThreads::endAll) == 0;
    return *shared;
}

// The registry, with the main thread's guard in place when called on the main thread.
Registry& registryGuarded() {
    if (::gettid() == ::getpid()) {
        thread_local MainThreadGuard guard;
        (void)guard;
    }
    return registry();
}

// Joins and forgets the threads of start() whose bodies have returned. Called with the lock held.
void reapEnded(Registry& r) {
    std::erase_if(r.started, [](Started& s) {
        if (!s.ended->load()) return false;
        s.thread.join();
        return true;
    });
}

} // namespace

void BackgroundThreads::start(std::string name, std::function<void()> body) {
    Registry& r = registryGuarded();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> dropped; // destroyed after the lock is given back
    std::lock_guard lock(r.mutex);
    if (g_exiting) { // too late: nothing would wait for it
        dropped = std::move(body);
        return;
    }
    reapEnded(r);
    std::thread thread([name = std::move(name), body = std::move(body), ended]() mutable {
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        body();
        body = nullptr; // what the body holds goes before it counts as ended
        ended->store(true);
    });
    r.started.push_back(Started{std::move(thread), std::move(ended)});
}

void BackgroundThreads::enter(const void* owner, std::function<void()> stop, std::function<void()> join) {
    Registry& r = registryGuarded();
    std::lock_guard lock(r.mutex);
    r.entries.push_back(Entry{owner, std::move(stop), std::move(join)});
}

void BackgroundThreads::leave(const void* id) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    auto it = std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == r.entries.end()) return;
    if (it->inUse && r.endingThread != std::this_thread::get_id()) {
        r.idle.wait(lock, [&] {
            auto found =
                std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
            return found == r.entries.end() || !found->inUse;
        });
        it = std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == r.entries.end()) return;
    }
    r.entries.erase(it);
}

bool BackgroundThreads::isExiting() {
    return g_exiting.load();
}

void BackgroundThreads::endAll() {
    Registry& r = registry();
    std::vector<const void*> ids;
    {
        std::lock_guard lock(r.mutex);
        if (g_exiting.exchange(true)) return;
        r.endingThread = std::this_thread::get_id();
        for (const Entry& e : r.entries)
            ids.push_back(e.id);
    }
    // Runs one part of an entry outside the lock (a stop takes its owner's lock, which its owner may
    // hold while it enters another thread); the owner's leave() waits meanwhile.
    auto call = [&r](const void* id, std::function<void()> Entry::*part) {
        std::function<void()> work;
        {
            std::lock_guard lock(r.mutex);
            auto it =
                std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == r.entries.end()) return;
            it->inUse = true;
            work = (*it).*part;
        }
        if (work) work();
        {
            std::lock_guard lock(r.mutex);
            auto it =
                std::find_if(r.entries.begin(), r.entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it != r.entries.end()) it->inUse = false;
        }
        r.idle.notify_all();
    };
    for (const void* id : ids)
        call(id, &Entry::stop);
    std::vector<Started> started;
    {
        std::lock_guard lock(r.mutex);
        started = std::move(r.started);
        r.started.clear();
    }
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
        if (it->thread.get_id() == std::this_thread::get_id())
            it->thread.detach(); // exit() called by the thread itself
        else
            it->thread.join();
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        call(*it, &Entry::join);
}

} // namespace platform

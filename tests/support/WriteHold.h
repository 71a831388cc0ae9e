// Holds work back so that a test sees who waits for it and who does not.
//
// A Gate stops each thread that calls wait() until the test opens it. A thread that has waited
// kCap without the gate opening goes on and the gate records that it gave up: something the test
// expected to go on without the held work waited for it instead (the test fails, and never hangs).
// Copies share one gate, so a copy can be captured by the work it holds.
//
// A DiskHold holds every atomic write of the files given at its last step, just before the rename (the
// Files hook), on whichever thread makes it, until open() or its end.
//
//     DiskHold disk(defaults.path());
//     std::thread writer([&] { (void)defaults.synchronize(); });
//     ASSERT_TRUE(disk.waitForArrival());        // the write is on the disk
//     EXPECT_EQ(defaults.stringForKey("SSID"), "Veltrox");   // a read does not wait for it
//     disk.open();
#pragma once

#include "platform/foundation/Files.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {

class Gate {
public:
    static constexpr std::chrono::seconds kCap{5};

    // Blocks until the gate is open; false when it gave up after kCap.
    bool wait() const {
        std::unique_lock lock(m_state->mutex);
        ++m_state->arrivals;
        m_state->changed.notify_all();
        if (m_state->changed.wait_for(lock, kCap, [&] { return m_state->open; })) return true;
        m_state->gaveUp = true;
        return false;
    }
    void open() const {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->open = true;
        }
        m_state->changed.notify_all();
    }
    // Blocks until `count` threads have come to the gate in all; false after kCap.
    bool waitForArrival(int count = 1) const {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_for(lock, kCap, [&] { return m_state->arrivals >= count; });
    }
    int arrivals() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->arrivals;
    }
    // Whether a thread waited kCap at the gate without it opening.
    bool gaveUp() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->gaveUp;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool gaveUp = false;
        int arrivals = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class DiskHold {
public:
    explicit DiskHold(std::string path) : DiskHold(std::vector<std::string>{std::move(path)}) {}
    explicit DiskHold(std::vector<std::string> paths) {
        Files::setBeforeRenameHookForTesting(
            [gate = m_gate, paths = std::move(paths)](const std::string& target) -> Result<void> {
                if (std::find(paths.begin(), paths.end(), target) != paths.end()) gate.wait();
                return {};
            });
    }
    ~DiskHold() {
        m_gate.open();
        Files::setBeforeRenameHookForTesting(nullptr);
    }
    DiskHold(const DiskHold&) = delete;
    DiskHold& operator=(const DiskHold&) = delete;

    bool waitForArrival(int count = 1) const { return m_gate.waitForArrival(count); }
    int arrivals() const { return m_gate.arrivals(); }
    void open() const { m_gate.open(); }
    bool gaveUp() const { return m_gate.gaveUp(); }

private:
    Gate m_gate;
};

} // namespace platform::test

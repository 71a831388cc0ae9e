/*
 * Yields the base clock's time plus a shift while running, and a fixed value while held. One mutex
 * guards that state; advanceTo, resume and standStill notify the condition variable after
 * releasing it, so a sleeper rechecks its target against the changed time. A sleep begun while
 * held lasts until a jump or a resume lets time reach its target, or until the background threads
 * are exiting.
 */
#include "sim/SimulatorClock.h"

#include "platform/foundation/BackgroundThreads.h"

#include <algorithm>
#include <chrono>

namespace veltrox::sim {

SimulatorClock::SimulatorClock(std::shared_ptr<platform::Clock> base) : m_base(std::move(base)) {}

platform::TimeInterval SimulatorClock::now() const {
    std::lock_guard lock(m_mutex);
    return m_held ? m_heldAt : m_base->now() + m_shift;
}

void SimulatorClock::advanceTo(platform::TimeInterval time) {
    {
        std::lock_guard lock(m_mutex);
        if (m_held)
            m_heldAt = std::max(m_heldAt, time);
        else
            m_base->advanceTo(time - m_shift);
    }
    m_changed.notify_all();
}

void SimulatorClock::sleepFor(platform::TimeInterval seconds) {
    // Read before the lock is taken, since now() locks the same non-recursive mutex.
    const platform::TimeInterval target = now() + seconds;
    std::unique_lock lock(m_mutex);
    while (true) {
        const platform::TimeInterval left = target - (m_held ? m_heldAt : m_base->now() + m_shift);
        if (left <= 0 || platform::BackgroundThreads::isExiting()) return;
        // The base may move without telling this clock (the wall clock): look again now and then.
        m_changed.wait_for(lock, std::chrono::duration<double>(std::min(left, 0.05)));
    }
}

void SimulatorClock::hold() {
    std::lock_guard lock(m_mutex);
    if (m_held) return;
    m_heldAt = m_base->now() + m_shift;
    m_held = true;
}

void SimulatorClock::resume() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_held || m_still) return;
        // Held at 100 while the base reached 107, the shift becomes -7 and now() goes on from 100.
        m_shift = m_heldAt - m_base->now();
        m_held = false;
    }
    m_changed.notify_all();
}

bool SimulatorClock::isHeld() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

void SimulatorClock::standStill(platform::TimeInterval time) {
    {
        std::lock_guard lock(m_mutex);
        m_heldAt = time;
        m_held = true;
        m_still = true;
    }
    m_changed.notify_all();
}

} // namespace veltrox::sim

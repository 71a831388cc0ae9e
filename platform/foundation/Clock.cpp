/*
 * Implements a clock that follows the system time plus an offset, and one that moves only when
 * told to. In both, a mutex guards the time state, and whoever moves it notifies the condition
 * variable so that sleepers compare against their target again. Sleepers also wake every
 * kExitCheck to look for process exit, which nothing here notifies them of.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/BackgroundThreads.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// How often a sleeper looks whether the process is exiting (BackgroundThreads): it then returns,
// so that the thread can end.
constexpr std::chrono::milliseconds kExitCheck{50};

} // namespace

TimeInterval SystemClock::wallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TimeInterval SystemClock::now() const {
    std::lock_guard lock(m_mutex);
    return wallNow() + m_offset;
}

void SystemClock::advanceTo(TimeInterval time) {
    {
        std::lock_guard lock(m_mutex);
        TimeInterval current = wallNow() + m_offset;
        if (time <= current) return;
        // With the wall at 1000 and an offset of 5, advanceTo(1065) sees 1005 and raises the
        // offset by 60 to 65.
        m_offset += time - current;
    }
    m_changed.notify_all();
}

void SystemClock::sleepFor(TimeInterval seconds) {
    std::unique_lock lock(m_mutex);
    const TimeInterval target = wallNow() + m_offset + seconds;
    while (true) {
        TimeInterval left = target - (wallNow() + m_offset);
        if (left <= 0 || BackgroundThreads::isExiting()) return;
        // Wakes early when the offset jumps (the simulator skipping time).
        m_changed.wait_for(
            lock, std::min<std::chrono::duration<double>>(std::chrono::duration<double>(left), kExitCheck));
    }
}

TimeInterval ManualClock::now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

void ManualClock::advanceTo(TimeInterval time) {
    {
        std::lock_guard lock(m_mutex);
        if (time <= m_now) return;
        m_now = time;
    }
    m_changed.notify_all();
}

void ManualClock::setNow(TimeInterval time) {
    {
        std::lock_guard lock(m_mutex);
        // A sleeper keeps the target it computed, so setting the clock back prolongs its sleep.
        m_now = time;
    }
    m_changed.notify_all();
}

void ManualClock::sleepFor(TimeInterval seconds) {
    std::unique_lock lock(m_mutex);
    const TimeInterval target = m_now + seconds;
    // Counted under the lock that wait_for releases, so a test that sees the count knows the
    // target is already fixed.
    ++m_sleepers;
    while (!m_changed.wait_for(lock, kExitCheck, [&] { return m_now >= target; }))
        if (BackgroundThreads::isExiting()) break;
    --m_sleepers;
}

int ManualClock::sleepingThreads() const {
    std::lock_guard lock(m_mutex);
    return m_sleepers;
}

} // namespace platform

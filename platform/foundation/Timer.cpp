/*
 * Runs a block after a delay or at a steady interval on the main run loop. A timer is built, given
 * a fire date and handed to the loop, which calls back at the deadline; the return value of that
 * callback says whether the timer stays scheduled. Validity is the shared state: once cleared it
 * is not set again here, and scheduling, firing and date changes then do nothing.
 */
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr TimeInterval kMinimumInterval = 0.001;

// Tells a pointer that never had an owner from one whose owner has died; expired() is true for
// both.
bool isEmpty(const std::weak_ptr<const void>& p) {
    std::weak_ptr<const void> empty;
    return !p.owner_before(empty) && !empty.owner_before(p);
}
} // namespace

Timer::Timer(TimeInterval interval, Repeats repeats, std::weak_ptr<const void> owner, Block block)
    : m_interval(interval), m_repeats(repeats), m_owner(std::move(owner)), m_hasOwner(!isEmpty(m_owner)),
      m_block(std::move(block)) {
    // Keeps the interval above zero, because fireFromLoop() divides by it.
    if (m_repeats == Repeats::Yes) m_interval = std::max(m_interval, kMinimumInterval);
}

std::shared_ptr<Timer> Timer::create(TimeInterval interval, Repeats repeats, std::weak_ptr<const void> owner,
                                     Block block) {
    return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(owner), std::move(block)));
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, Repeats repeats,
                                        std::weak_ptr<const void> owner, Block block, RunLoopMode mode) {
    auto timer = create(interval, repeats, std::move(owner), std::move(block));
    timer->schedule(mode);
    return timer;
}

void Timer::schedule(RunLoopMode mode) {
    if (!m_valid) return;
    RunLoop& loop = RunLoop::main();
    if (m_scheduled) loop.removeTimer(this);
    m_mode = mode;
    // A negative one-shot interval counts as zero, so the timer is due at once.
    m_fireDate = loop.now() + std::max(0.0, m_interval);
    loop.addTimer(shared_from_this());
}

void Timer::setFireDate(TimeInterval date) {
    if (!m_valid) return;
    m_fireDate = date;
    if (m_scheduled) {
        RunLoop& loop = RunLoop::main();
        loop.removeTimer(this);
        loop.addTimer(shared_from_this());
    }
}

void Timer::invalidate() {
    if (!m_valid) return;
    m_valid = false;
    if (m_scheduled) RunLoop::main().removeTimer(this);
    m_block = nullptr; // releases what the block captured; a running block keeps its own copy
}

void Timer::fire() {
    if (!m_valid) return;
    auto keepOwner = m_owner.lock();
    if (m_hasOwner && !keepOwner) {
        invalidate();
        return;
    }
    // Keeps the timer alive if the block drops the last outside reference to it.
    auto self = shared_from_this();
    Block block = m_block;
    if (block) block(*this);
    if (m_repeats == Repeats::No) invalidate();
}

bool Timer::fireFromLoop(bool skipMissed) {
    // The loop has popped this timer's entry; it counts as scheduled until we decide below.
    if (!m_valid) {
        m_scheduled = false;
        return false;
    }
    // Held until return, so the owner cannot die while the block runs.
    auto keepOwner = m_owner.lock();
    if (m_hasOwner && !keepOwner) {
        invalidate();
        return false;
    }
    const uint64_t generation = m_generation;
    const TimeInterval deadline = m_fireDate;
    Block block = m_block;
    if (block) block(*this);
    if (!m_valid) return false;
    if (m_repeats == Repeats::No) {
        invalidate();
        return false;
    }
    // The block rescheduled the timer itself (setFireDate / schedule): that schedule stands.
    if (m_generation != generation) return false;
    // Counts from the deadline, not from now, so a late firing does not shift later ones.
    TimeInterval next = deadline + m_interval;
    const TimeInterval now = RunLoop::main().now();
    if (skipMissed && next <= now && !RunLoop::main().clock().isManual()) {
        // Fell behind in real time: skip the missed firings.
        next += std::ceil((now - next) / m_interval) * m_interval;
        // With deadline 10, interval 1 and now 13, next goes from 11 to 13, which is not yet in
        // the future, so one more step gives 14.
        if (next <= now) next += m_interval;
    }
    m_fireDate = next;
    return true;
}

} // namespace platform

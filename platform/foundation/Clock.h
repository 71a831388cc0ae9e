// Clocks. Every timer, delayed call, animation and date of the app reads time from the main
// run loop's Clock, so tests can replace real time with virtual time.
//
// Time is seconds since 1970-01-01 UTC as a double (the phone OS's NSTimeInterval).
//
// - SystemClock: the wall clock plus an offset that only grows. advanceTo() moves the offset, so
//   the simulator's `wait 60` can skip a minute without sleeping.
// - ManualClock: stands still until a test advances it.
//
// sleepFor() blocks the calling (background) thread until the clock has moved `seconds` past the
// moment of the call; on a ManualClock that happens when a test advances virtual time.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

using TimeInterval = double;

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeInterval now() const = 0;
    // Moves the clock forward to `time`; earlier times are ignored.
    virtual void advanceTo(TimeInterval time) = 0;
    // Blocks until now() >= (now() at the call) + seconds.
    virtual void sleepFor(TimeInterval seconds) = 0;
    // True when time passes only through advanceTo (tests).
    virtual bool isManual() const = 0;
};

class SystemClock final : public Clock {
public:
    TimeInterval now() const override;
    void advanceTo(TimeInterval time) override;
    void sleepFor(TimeInterval seconds) override;
    bool isManual() const override { return false; }

private:
    static TimeInterval wallNow();
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimeInterval m_offset = 0;
};

class ManualClock final : public Clock {
public:
    // Starts at `start`; by default 2026-12-14 09:00:00 UTC.
    explicit ManualClock(TimeInterval start = 1797238800.0) : m_now(start) {}
    TimeInterval now() const override;
    void advanceTo(TimeInterval time) override;
    void sleepFor(TimeInterval seconds) override;
    bool isManual() const override { return true; }
    // Sets the clock to any time, also backwards (a user setting the phone's clock back).
    void setNow(TimeInterval time);
    // Threads blocked in sleepFor() right now; lets a test wait until a worker is asleep before
    // it moves time.
    int sleepingThreads() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimeInterval m_now;
    int m_sleepers = 0;
};

} // namespace platform

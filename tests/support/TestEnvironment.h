// The first member of every test fixture that touches the main run loop.
//
// It installs a ManualClock on RunLoop::main() (virtual time: nothing moves until the test calls
// advance()), and on destruction drops every pending task, timer and notification observer so the
// next test starts clean. It also gives the test a fresh temporary sandbox (removed afterwards),
// the built bundle ($VELTROX_BUNDLE_DIR), standard user defaults reloaded from that empty sandbox
// and the default simulated device. At set-up and at tear-down it puts every process-wide object
// back (ProcessState::resetForTesting: the application, screen, keyboard, storyboards, named
// images, the app's shared views...): fixtures never reset globals themselves.
//
//     TEST(Launch, TicksOncePerSecond) {
//         TestEnvironment env;
//         ...
//         env.advance(1.0);
//     }
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"

#include <functional>
#include <memory>

namespace platform::test {

class TestEnvironment {
public:
    // Starts the manual clock at `start` (seconds since 1970; 2026-12-14 09:00:00 UTC by default).
    explicit TestEnvironment(TimeInterval start = 1797238800.0);
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    RunLoop& loop() { return RunLoop::main(); }
    ManualClock& clock() { return *m_clock; }
    TimeInterval now() const { return m_clock->now(); }
    Sandbox sandbox() const { return Sandbox(m_sandboxRoot); }

    // Fast-forwards virtual time (RunLoop::advance).
    void advance(TimeInterval seconds) { loop().advance(seconds); }
    // The phone lying asleep for `seconds`: the clock moves on at once, then each timer that fell
    // due meanwhile fires once (a repeating one skips the beats it missed and keeps its beat from
    // now on), as on a phone that wakes; advance() would deliver every beat.
    void leap(TimeInterval seconds);
    // The longest a test waits for real I/O (the peer's threads, the web process), in real seconds.
    // A wait ends as soon as its event has come, so the cap costs nothing while things work; it is
    // set for a machine loaded to twice its cores, where the events behind many waits include a
    // first web page (the web module's bind, the web process's start) that takes tens of seconds
    // in a sanitized program.
    static constexpr double kRealTimeWait = 90.0;
    // The wait for a web page: the same cap, named where a page is waited for.
    static constexpr double kWebWait = kRealTimeWait;

    // Waits up to `realTimeout` real seconds for real I/O to make `done` true.
    bool runUntil(const std::function<bool()>& done, double realTimeout = kRealTimeWait) {
        return loop().runUntil(done, realTimeout);
    }
    // Waits (up to `realTimeout` real seconds) until no request, reply or posted task is pending;
    // virtual time does not move. True when everything has settled.
    bool runUntilIdle(double realTimeout = kRealTimeWait);

private:
    std::shared_ptr<ManualClock> m_clock;
    std::string m_sandboxRoot;
};

} // namespace platform::test

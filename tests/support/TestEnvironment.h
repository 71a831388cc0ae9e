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
// Its tear-down ends every test with the same check (expectLeftIdle): the loop at rest, nothing
// pending, nothing left that a module checks for (no web view alive). A fixture gets it by holding
// the environment, without asking.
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

    // The end check: once the process-wide state is put back (the windows go, and the screens and
    // views they held), the loop comes to rest within `realTimeout` real seconds (no request, reply,
    // bind or posted task pending), and no module's check finds anything left
    // (ProcessState::leftoversForTesting: no web view alive). Work a test leaves in flight would
    // otherwise arrive in the next test. Fails the running test (ADD_FAILURE) with what was left.
    // Made once: the destructor makes it unless the fixture made it first, as one does that must
    // check before it takes down what its test used (a peer, whose held answers end with it).
    //
    // A case's time limit (CASE_TIMEOUT in cmake/Veltrox.cmake) holds a wait of the test's own
    // that ran out its cap and this check's wait after it, so a case that hangs is reported with
    // what it left in flight instead of being cut short by the watchdog.
    void expectLeftIdle(double realTimeout = kRealTimeWait);

private:
    std::shared_ptr<ManualClock> m_clock;
    std::string m_sandboxRoot;
    bool m_checked = false;
};

} // namespace platform::test

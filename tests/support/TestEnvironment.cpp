/*
 * Puts the process-wide run loop, sandbox and device state into a known condition when a test
 * begins, then checks and resets it when the test ends. The environment and the loop share one
 * manual clock, and leap() lends the loop a wrapper over it for a single run. The end check has to
 * come before the loop is reset, which would drop the very work it looks for.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace platform::test {

TestEnvironment::TestEnvironment(TimeInterval start) : m_clock(std::make_shared<ManualClock>(start)) {
    RunLoop::main().resetForTesting();
    RunLoop::main().setClock(m_clock);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/veltrox-sandbox-XXXXXX";
    // mkdtemp() replaces the six X's in place, so `pattern` holds the real folder's path
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("TestEnvironment: cannot make a sandbox in " + pattern);
    m_sandboxRoot = pattern;
    // Has to precede the reset of the user defaults below, which reload from the current sandbox.
    Sandbox::setCurrent(m_sandboxRoot);
    if (const char* bundle = std::getenv("VELTROX_BUNDLE_DIR")) Bundle::setMainRoot(bundle);
    SimulatedDevice::resetForTesting();
    UserDefaults::resetForTesting();
    ProcessState::resetForTesting();
}

namespace {

// The test's clock, read as a running one: the loop skips the beats a repeating timer missed, as it
// does on a phone's clock, where a manual one would have every beat delivered.
class WakingClock final : public Clock {
public:
    explicit WakingClock(std::shared_ptr<ManualClock> clock) : m_clock(std::move(clock)) {}
    TimeInterval now() const override { return m_clock->now(); }
    void advanceTo(TimeInterval time) override { m_clock->advanceTo(time); }
    void sleepFor(TimeInterval seconds) override { m_clock->sleepFor(seconds); }
    bool isManual() const override { return false; }

private:
    std::shared_ptr<ManualClock> m_clock;
};

} // namespace

void TestEnvironment::leap(TimeInterval seconds) {
    // The clock jumps before the loop runs: after leap(10), a timer repeating each second is ten
    // beats late and fires once.
    m_clock->advanceTo(m_clock->now() + seconds);
    loop().setClock(std::make_shared<WakingClock>(m_clock));
    loop().runUntilIdle();
    // With the manual clock back, a later advance() delivers every beat again.
    loop().setClock(m_clock);
}

bool TestEnvironment::runUntilIdle(double realTimeout) {
    return loop().runUntil([this] { return PendingWork::count() == 0 && loop().pendingTaskCount() == 0; },
                           realTimeout);
}

void TestEnvironment::expectLeftIdle(double realTimeout) {
    // Marked before the check runs, so the destructor doesn't repeat a fixture's own check, even
    // one that failed.
    if (std::exchange(m_checked, true)) return;
    ProcessState::resetForTesting();
    if (!runUntilIdle(realTimeout))
        ADD_FAILURE() << "the test ended with work in flight: " << PendingWork::count()
                      << " piece(s) of pending work, " << loop().describeTasks();
    for (const auto& left : ProcessState::leftoversForTesting())
        ADD_FAILURE() << "the test ended with " << left;
}

TestEnvironment::~TestEnvironment() {
    expectLeftIdle();
    ProcessState::resetForTesting();
    SimulatedDevice::resetForTesting();
    RunLoop::main().resetForTesting();
    NotificationCenter::defaultCenter().resetForTesting();
    // Otherwise the loop would go on sharing this test's manual clock.
    RunLoop::main().setClock(std::make_shared<SystemClock>());
    (void)Files::remove(m_sandboxRoot);
}

} // namespace platform::test

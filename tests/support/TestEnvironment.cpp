#include "tests/support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/SimulatedDevice.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdlib>
#include <stdexcept>

namespace platform::test {

TestEnvironment::TestEnvironment(TimeInterval start) : m_clock(std::make_shared<ManualClock>(start)) {
    RunLoop::main().resetForTesting();
    RunLoop::main().setClock(m_clock);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/veltrox-sandbox-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("TestEnvironment: cannot make a sandbox in " + pattern);
    m_sandboxRoot = pattern;
    Sandbox::setCurrent(m_sandboxRoot);
    if (const char* bundle = std::getenv("VELTROX_BUNDLE_DIR")) Bundle::setMainRoot(bundle);
    SimulatedDevice::resetForTesting();
    UserDefaults::resetForTesting();
    ProcessState::resetForTesting();
}

bool TestEnvironment::runUntilIdle(double realTimeout) {
    return loop().runUntil([this] { return PendingWork::count() == 0 && loop().pendingTaskCount() == 0; },
                           realTimeout);
}

TestEnvironment::~TestEnvironment() {
    ProcessState::resetForTesting();
    SimulatedDevice::resetForTesting();
    RunLoop::main().resetForTesting();
    NotificationCenter::defaultCenter().resetForTesting();
    RunLoop::main().setClock(std::make_shared<SystemClock>());
    (void)Files::remove(m_sandboxRoot);
}

} // namespace platform::test

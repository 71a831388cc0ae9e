#include "tests/support/TestEnvironment.h"

#include "platform/foundation/NotificationCenter.h"

namespace platform::test {

TestEnvironment::TestEnvironment(TimeInterval start) : m_clock(std::make_shared<ManualClock>(start)) {
    RunLoop::main().reset();
    RunLoop::main().setClock(m_clock);
}

TestEnvironment::~TestEnvironment() {
    RunLoop::main().reset();
    NotificationCenter::defaultCenter().reset();
    RunLoop::main().setClock(std::make_shared<SystemClock>());
}

} // namespace platform::test

#include "tests/support/LeftIdle.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"

#include <gtest/gtest.h>

namespace platform::test {

void expectLoopAtRest(TestEnvironment& env, double realTimeout) {
    ProcessState::resetForTesting(); // the windows go, and the screens and views they held
    if (!env.runUntilIdle(realTimeout))
        ADD_FAILURE() << "the test ended with work in flight: " << PendingWork::count()
                      << " piece(s) of pending work, " << env.loop().describeTasks();
}

} // namespace platform::test

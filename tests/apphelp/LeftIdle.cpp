#include "tests/apphelp/LeftIdle.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

namespace veltrox::test {

void expectLeftIdle(platform::test::TestEnvironment& env) {
    platform::ProcessState::resetForTesting(); // the windows go, and the screens and views they held
    if (!env.runUntilIdle())
        ADD_FAILURE() << "the test ended with work in flight: " << platform::PendingWork::count()
                      << " piece(s) of pending work, " << env.loop().describeTasks();
    if (const size_t views = platform::WebView::liveCount())
        ADD_FAILURE() << "the test ended with " << views << " web view(s) alive";
}

} // namespace veltrox::test

/*
 * Requires the loop to come to rest, then counts the live web views and fails the test with their
 * number if there are some.
 */
#include "tests/apphelp/LeftIdle.h"

#include "tests/support/LeftIdle.h"

#include "platform/web/WebView.h"

#include <gtest/gtest.h>

namespace veltrox::test {

void expectLeftIdle(platform::test::TestEnvironment& env, double realTimeout) {
    platform::test::expectLoopAtRest(env, realTimeout);
    if (const size_t views = platform::WebView::liveCount())
        ADD_FAILURE() << "the test ended with " << views << " web view(s) alive";
}

} // namespace veltrox::test

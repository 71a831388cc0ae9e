/*
 * Tests that posts reach observers by name, that an observer lasts only as long as its owner, and
 * that a post for the main loop waits until the loop runs.
 */
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::TestEnvironment;

TEST(NotificationCenter, ObserverGoesAwayWithItsOwner) {
    TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    center.addObserver(owner, "wifiNotification", [&](const Notification&) { ++calls; });
    center.post("wifiNotification");
    center.post("otherNotification");
    owner.reset();
    center.post("wifiNotification");
    // Only the first post counts: the second has another name, and the third comes after the owner
    // has gone.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount("wifiNotification"), 0u);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierObserverIsNotCalled) {
    TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    auto owner = std::make_shared<int>(0);
    int second = 0;
    // Both observers share owner and name, so this removes the running observer and the one still
    // to be called in the same post.
    center.addObserver(owner, "n", [&](const Notification&) { center.removeObserver(owner, "n"); });
    center.addObserver(owner, "n", [&](const Notification&) { ++second; });
    center.post("n");
    EXPECT_EQ(second, 0);
}

TEST(NotificationCenter, PostOnMainDeliversOnTheNextIteration) {
    TestEnvironment env;
    auto& center = NotificationCenter::defaultCenter();
    std::string got;
    auto owner = std::make_shared<int>(0);
    center.addObserver(owner, "push", [&](const Notification& n) { got = n.userInfo.value("id", ""); });
    center.postOnMain({"push", {}, {{"id", "42"}}});
    // Nothing is delivered inside postOnMain itself, even when called on the main thread.
    EXPECT_EQ(got, "");
    env.loop().runUntilIdle();
    EXPECT_EQ(got, "42");
}

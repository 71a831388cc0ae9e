/*
 * Checks that callbacks bound to a receiver through bindWeak, timers, delayed calls and
 * notification observers reach it while it lives and do nothing once it is gone. The receiver
 * writes its calls into a list, so one comparison covers both what was called and in what order.
 * Time moves only when a test advances the environment.
 */
#include "platform/foundation/Bind.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using platform::test::TestEnvironment;

namespace {

struct Receiver {
    std::vector<std::string> calls;
    void plain() { calls.push_back("plain"); }
    void withValue(int value) { calls.push_back("value " + std::to_string(value)); }
    void tick(Timer&) { calls.push_back("tick"); }
    void noticed(const Notification& n) { calls.push_back(n.name); }
};

} // namespace

TEST(Bind, CallsTheLivingReceiverWithTheArgumentsItTakes) {
    auto receiver = std::make_shared<Receiver>();
    std::function<void(int)> value = bindWeak(receiver, &Receiver::withValue);
    // Arguments the target does not take are dropped from the end: plain() takes none, so the 8
    // below goes nowhere, and the lambda gets the 9 without the string.
    std::function<void(int)> dropped = bindWeak(receiver, &Receiver::plain);
    std::function<void(int, std::string)> lambda =
        bindWeak(receiver, [](Receiver& r, int v) { r.calls.push_back("lambda " + std::to_string(v)); });
    value(7);
    dropped(8);
    lambda(9, "ignored");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"value 7", "plain", "lambda 9"}));
}

TEST(Bind, GoneReceiverIsNeverCalled) {
    TestEnvironment env;
    auto receiver = std::make_shared<Receiver>();
    std::weak_ptr<Receiver> weak = receiver;
    int reached = 0;
    auto direct = bindWeak(receiver, [&](Receiver&) { ++reached; });
    auto timer = Timer::scheduled(1.0, Repeats::Yes, receiver, &Receiver::tick);
    auto delayed = RunLoop::main().performAfter(2.0, receiver, [&](Receiver&) { ++reached; });
    NotificationCenter::defaultCenter().addObserver(receiver, "wifiNotification",
                                                    [&](Receiver&, const Notification&) { ++reached; });
    receiver.reset();
    // Holds only if none of the four registrations above owns the receiver; a strong reference in
    // one of them would keep it alive.
    ASSERT_TRUE(weak.expired());

    direct();
    // Five seconds go past both the timer's first second and the delayed call's two, so both had
    // their chance to run.
    env.advance(5);
    NotificationCenter::defaultCenter().post("wifiNotification");
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(timer->isValid());
}

TEST(Bind, ReceiverFormsOfTimersDelayedCallsAndObservers) {
    TestEnvironment env;
    auto receiver = std::make_shared<Receiver>();
    auto timer = Timer::scheduled(1.0, Repeats::Yes, receiver, &Receiver::tick);
    auto delayed = RunLoop::main().performAfter(1.5, receiver, &Receiver::plain);
    NotificationCenter::defaultCenter().addObserver(receiver, "wifiNotification", &Receiver::noticed);
    // The timer is due at 1.0 and 2.0 and the delayed call at 1.5, which gives tick, plain, tick;
    // a timer due exactly at the end of the advance still fires.
    env.advance(2.0);
    NotificationCenter::defaultCenter().post("wifiNotification");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"tick", "plain", "tick", "wifiNotification"}));
}

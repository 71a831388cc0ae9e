/*
 * Tests the main loop with its timers, clock and posted tasks, and the serial queues that feed it
 * from other threads. Most timer tests move a virtual clock with advance(), so deadlines are exact
 * and nothing waits; two put a system clock in its place and push it forward by hand. The
 * threading tests post from real threads, and they join them or run the loop until a condition
 * holds before looking at the results. Tasks run on the thread that runs the loop, so what they
 * write needs no lock.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using platform::test::TestEnvironment;

TEST(RunLoop, TimersFireInDeadlineOrderThenSchedulingOrder) {
    TestEnvironment env;
    std::vector<std::string> fired;
    auto owner = std::make_shared<int>(0);
    // The returned block holds its own copy of the name, as the parameter is gone by the time the
    // timer fires.
    auto record = [&](std::string name) { return [&fired, name](Timer&) { fired.push_back(name); }; };
    // Scheduled first but due last, so plain scheduling order would fail the test; b1 and b2 share
    // a deadline and test the tie.
    auto c = Timer::scheduled(3.0, Repeats::No, owner, record("c"));
    auto a = Timer::scheduled(1.0, Repeats::No, owner, record("a"));
    auto b1 = Timer::scheduled(2.0, Repeats::No, owner, record("b1"));
    auto b2 = Timer::scheduled(2.0, Repeats::No, owner, record("b2"));
    env.advance(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b1", "b2", "c"}));
    EXPECT_EQ(env.loop().pendingTimerCount(), 0u);
}

TEST(RunLoop, ClockStandsAtEachDeadlineWhileATimerFires) {
    TestEnvironment env;
    const TimeInterval start = env.now();
    std::vector<double> seen;
    auto t = Timer::scheduled(1.5, Repeats::Yes, {}, [&](Timer&) { seen.push_back(env.now() - start); });
    env.advance(5);
    // The block sees its own deadline, not the end of the advance. The next tick would be due at
    // 6, so after the last one the clock still moves on from 4.5 to 5.
    EXPECT_EQ(seen, (std::vector<double>{1.5, 3.0, 4.5}));
    EXPECT_DOUBLE_EQ(env.now() - start, 5.0);
}

TEST(RunLoop, BothSidesOfADeadline) {
    TestEnvironment env;
    int fired = 0;
    auto t = Timer::scheduled(1.0, Repeats::No, {}, [&](Timer&) { ++fired; });
    env.advance(0.999);
    EXPECT_EQ(fired, 0);
    // Rescheduling restarts the full interval.
    t->schedule();
    // Rescheduled at 0.999, the timer is now due at 1.999. This step ends at 1.998, past the first
    // deadline but short of the new one, and the last millisecond reaches it.
    env.advance(0.999);
    EXPECT_EQ(fired, 0);
    env.advance(0.001);
    EXPECT_EQ(fired, 1);
}

TEST(RunLoop, RepeatingTimerInvalidatedInsideItsCallbackStops) {
    TestEnvironment env;
    int fired = 0;
    auto t = Timer::scheduled(1.0, Repeats::Yes, {}, [&](Timer& timer) {
        // Invalidating from inside the block must also cancel the next tick, so nothing is left
        // pending afterwards.
        if (++fired == 3) timer.invalidate();
    });
    env.advance(10);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(t->isValid());
    EXPECT_EQ(env.loop().pendingTimerCount(), 0u);
}

TEST(RunLoop, TimerWhoseOwnerDiedIsNotCalled) {
    TestEnvironment env;
    int fired = 0;
    auto owner = std::make_shared<int>(1);
    auto t = Timer::scheduled(1.0, Repeats::Yes, owner, [&](Timer&) { ++fired; });
    env.advance(1);
    // The owner dies between two ticks. The timer must then stop by itself, although `t` still
    // holds it and nobody invalidated it.
    owner.reset();
    env.advance(5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->isValid());

    auto owner2 = std::make_shared<int>(2);
    // A delayed call follows the same rule as a timer, so the count stays at 1.
    env.loop().performAfter(2.0, owner2, [&] { ++fired; });
    owner2.reset();
    env.advance(3);
    EXPECT_EQ(fired, 1);
}

TEST(RunLoop, ModesDecideWhichTimersFire) {
    TestEnvironment env;
    int common = 0, normal = 0;
    auto c = Timer::scheduled(
        1.0, Repeats::Yes, {}, [&](Timer&) { ++common; }, RunLoopMode::Common);
    auto d = Timer::scheduled(1.0, Repeats::No, {}, [&](Timer&) { ++normal; });
    // While tracking, only the timer scheduled for the common modes fires; the other one stays
    // pending and is not lost.
    env.loop().enterTrackingMode();
    env.advance(3);
    EXPECT_EQ(common, 3);
    EXPECT_EQ(normal, 0);
    env.loop().leaveTrackingMode();
    env.advance(0); // the default-mode timer was due during tracking and fires now
    EXPECT_EQ(normal, 1);
}

TEST(RunLoop, TimerRescheduledFromItsOwnBlockKeepsTheNewDate) {
    TestEnvironment env;
    const TimeInterval start = env.now();
    std::vector<double> seen;
    auto t = Timer::scheduled(1.0, Repeats::Yes, {}, [&](Timer& timer) {
        seen.push_back(env.now() - start);
        // The new date replaces the regular next tick at 2, and the interval then counts from it:
        // 1 + 5 = 6, then 7 and 8.
        if (seen.size() == 1) timer.setFireDate(env.now() + 5);
    });
    env.advance(8);
    EXPECT_EQ(seen, (std::vector<double>{1, 6, 7, 8}));
}

// On the wall clock (the simulator), each tick costs real time. The tick's cost is played by
// moving the clock inside the block, so nothing waits for real.
TEST(RunLoop, OnTheWallClockAFastForwardDeliversEveryTickHoweverLongEachTakes) {
    TestEnvironment env;
    auto wall = std::make_shared<SystemClock>();
    env.loop().setClock(wall);
    // The costs lie below, just above and far above the interval of one second. At 4 s a tick, ten
    // ticks cost 40 s, and all ten deadlines must still be served.
    for (const double cost : {0.2, 1.5, 4.0}) {
        std::vector<double> deadlines;
        const TimeInterval start = wall->now();
        auto t = Timer::scheduled(1.0, Repeats::Yes, {}, [&](Timer& timer) {
            // During the block fireDate() is still the deadline being served. Rounding removes the
            // small amount of real time that passes on this clock.
            deadlines.push_back(std::round(timer.fireDate() - start));
            wall->advanceTo(wall->now() + cost);
        });
        env.advance(10);
        // The time the ticks took is real time: the loop may catch up on it afterwards.
        deadlines.resize(std::min<size_t>(deadlines.size(), 10));
        EXPECT_EQ(deadlines, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
            << "each tick costing " << cost << " s";
        // The block writes to `deadlines` of this round, so the timer must be stopped before that
        // goes out of scope.
        t->invalidate();
    }
}

TEST(RunLoop, OnTheWallClockALoopThatFellBehindSkipsTheMissedTicks) {
    TestEnvironment env;
    auto wall = std::make_shared<SystemClock>();
    env.loop().setClock(wall);
    int ticks = 0;
    auto t = Timer::scheduled(1.0, Repeats::Yes, {}, [&](Timer&) { ++ticks; });
    wall->advanceTo(wall->now() + 3.5); // the loop was busy elsewhere for 3.5 s
    env.loop().runUntilIdle();
    // The deadlines at 1, 2 and 3 have all passed, yet they give a single tick, and the next one
    // lies in the future. This differs from a fast-forward, which delivers each of them.
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(t->fireDate(), wall->now());
}
TEST(RunLoop, BackgroundSleepWakesWithVirtualTime) {
    TestEnvironment env;
    std::atomic<bool> woke = false;
    std::thread sleeper([&] {
        env.clock().sleepFor(3);
        woke = true;
    });
    // The thread must already be asleep before the clock moves. If it began its sleep after the
    // advance, its 3 seconds would start too late and the join below would never return.
    ASSERT_TRUE(env.runUntil([&] { return env.clock().sleepingThreads() == 1; }));
    env.advance(2.9);
    // Give the sleeper real time to (wrongly) wake; it must not.
    env.runUntil([&] { return woke.load(); }, 0.05);
    EXPECT_FALSE(woke);
    env.advance(0.1);
    // Joining waits until the flag has been set, so the check below does not depend on how fast
    // the thread wakes.
    sleeper.join();
    EXPECT_TRUE(woke);
}

TEST(RunLoop, PostFromManyThreadsLosesNothingAndKeepsEachThreadsOrder) {
    TestEnvironment env;
    constexpr int kThreads = 8, kPerThread = 2000;
    // Each list is filled by tasks on the main loop, not by the posting threads.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                RunLoop::main().post([&, t, i] { seen[t].push_back(i); });
        });
    for (auto& th : threads)
        th.join();
    // All threads have been joined, so every post is already queued and one run delivers the lot.
    env.loop().runUntilIdle();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread));
        // Order is checked within one thread only, as posts of different threads may interleave in
        // any way.
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

TEST(RunLoop, PostsOfTheMainThreadAndOfOthersRunInTheOrderTheyWereMade) {
    TestEnvironment env;
    std::vector<std::string> ran;
    // Joining the helper thread at once gives all posts one definite order, whichever thread made
    // them.
    auto postFrom = [&](bool mainThread, const std::string& name) {
        auto task = [&ran, name] { ran.push_back(name); };
        if (mainThread)
            RunLoop::main().post(task);
        else
            std::thread([&] { RunLoop::main().post(task); }).join(); // done before the next post
    };
    postFrom(true, "main 1");
    postFrom(false, "other 1");
    postFrom(false, "other 2");
    postFrom(true, "main 2");
    // A task posts again from each side: those run in the next batch, in their order.
    RunLoop::main().post([&] {
        postFrom(false, "other 3");
        postFrom(true, "main 3");
        postFrom(false, "other 4");
    });
    // Posted before the loop runs, so it belongs to the first batch and comes ahead of "other 3",
    // which is only posted while that batch is running.
    postFrom(false, "other 5");
    env.loop().runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"main 1", "other 1", "other 2", "main 2", "other 5", "other 3",
                                             "main 3", "other 4"}));
    EXPECT_EQ(env.loop().pendingTaskCount(), 0u);
}

// What a task holds goes with it: when it has run, and when a reset drops it unrun. Its going may
// post (a picture that asks for a later clean-up as it is freed).
TEST(RunLoop, WhatATaskHoldsGoesWhenItHasRunOrIsDroppedAndMayPostAsItGoes) {
    TestEnvironment env;
    struct PostsAsItGoes {
        PostsAsItGoes(std::vector<std::string>* events, std::string name)
            : events(events), name(std::move(name)) {}
        std::vector<std::string>* events;
        std::string name;
        ~PostsAsItGoes() {
            events->push_back(name + " gone");
            // The pointer is copied into the task, because the object itself no longer exists when
            // the task runs.
            RunLoop::main().post([events = events] { events->push_back("posted by a going task"); });
        }
    };
    std::vector<std::string> events;
    auto first = std::make_shared<PostsAsItGoes>(&events, "first");
    auto second = std::make_shared<PostsAsItGoes>(&events, "second");
    // The reference is moved in, which leaves the task as the sole holder, so the destructor runs
    // exactly when the loop lets go of the task.
    RunLoop::main().post([held = std::move(first), &events] { events.push_back("first ran"); });
    RunLoop::main().post([held = std::move(second), &events] { events.push_back("second ran"); });
    env.loop().runUntilIdle();
    // Each held object goes right after its own task and before the next one. What the destructors
    // post waits behind the tasks already queued.
    EXPECT_EQ(events, (std::vector<std::string>{"first ran", "first gone", "second ran", "second gone",
                                                "posted by a going task", "posted by a going task"}));

    // Dropped unrun by a reset, from the main thread's queue and from another thread's.
    events.clear();
    RunLoop::main().post([held = std::make_shared<PostsAsItGoes>(&events, "main's")] {});
    std::thread([&events] {
        RunLoop::main().post([held = std::make_shared<PostsAsItGoes>(&events, "other's")] {});
    }).join();
    env.loop().resetForTesting();
    // Neither task ran, yet both objects were freed, and their posts did not run during the reset.
    EXPECT_EQ(events, (std::vector<std::string>{"main's gone", "other's gone"}));
    // What their going posted runs while `events` lives, not in the end check.
    env.loop().runUntilIdle();
}

TEST(RunLoop, RunUntilWaitsForWorkPostedByABackgroundThread) {
    TestEnvironment env;
    bool arrived = false;
    DispatchQueue queue("test.worker");
    // The worker only posts; the flag itself is set on the main loop, so it needs no atomic.
    queue.async([&] { RunLoop::main().post([&] { arrived = true; }); });
    EXPECT_TRUE(env.runUntil([&] { return arrived; }));
}

TEST(RunLoop, NestedRunUntilInsideATaskStillRunsTasks) {
    TestEnvironment env;
    bool inner = false, outer = false;
    RunLoop::main().post([&] {
        RunLoop::main().post([&] { inner = true; });
        // The outer task is still running here, and the inner one sits in the queue behind it. The
        // wait can end only if the nested run takes up new tasks.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return inner; }, TestEnvironment::kRealTimeWait));
        outer = true;
    });
    EXPECT_TRUE(env.runUntil([&] { return outer; }));
}

TEST(DispatchQueue, RunsInOrderAndReentrantSyncRunsInline) {
    DispatchQueue queue("SQLQUEUE");
    std::vector<int> order;
    for (int i = 0; i < 100; ++i)
        queue.async([&, i] { order.push_back(i); });
    bool innerRan = false;
    // The queue is serial, so this block starts after the 100 blocks above have finished. That is
    // why `order` can be read below without a lock.
    queue.sync([&] {
        EXPECT_TRUE(queue.isCurrent());
        queue.sync([&] { innerRan = true; }); // would deadlock if not inline
    });
    EXPECT_TRUE(innerRan);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(DispatchQueue, SyncNeverOverlapsTheQueuesOwnBlocks) {
    DispatchQueue queue("test.exclusive");
    std::atomic<int> inside = 0, overlaps = 0;
    auto body = [&] {
        // fetch_add returns the count before the addition, so anything but 0 means another block
        // was inside at that moment.
        if (inside.fetch_add(1) != 0) ++overlaps;
        for (int i = 0; i < 2000; ++i)
            std::atomic_signal_fence(std::memory_order_seq_cst); // keeps the busy loop from being folded away
        inside.fetch_sub(1);
    };
    // Blocks arrive from two sides at once: this thread queues them while the main thread runs its
    // own through sync.
    std::thread poster([&] {
        for (int i = 0; i < 300; ++i)
            queue.async(body);
    });
    for (int i = 0; i < 300; ++i)
        queue.sync(body);
    // The poster is joined first so that no block is queued after the drain. The blocks use the
    // counters of this test, so they must be done before the counters are read and go away.
    poster.join();
    queue.drain();
    EXPECT_EQ(overlaps, 0);
}

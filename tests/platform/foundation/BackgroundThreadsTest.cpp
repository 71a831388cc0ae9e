// The process's background threads at exit (BackgroundThreads): the order they are stopped and
// waited for, an owner that leaves while they are, and a queue that gets work once they have.
//
// endAll() happens once per process, so every case runs in a child process of its own (a death
// test that starts the program anew for it) and tells its outcome by its exit code and what it
// writes to stderr.
#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/DispatchQueue.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace platform::test {
namespace {

// What the parts of a case did, in the order they did it; thread-safe.
class Record {
public:
    void add(const std::string& step) {
        std::lock_guard lock(m_mutex);
        m_steps += (m_steps.empty() ? "" : " ") + step;
    }
    std::string steps() const {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }
    // Writes the steps to stderr, where the death test's pattern reads them.
    void print() const { std::fprintf(stderr, "steps: %s.\n", steps().c_str()); }

private:
    mutable std::mutex m_mutex;
    std::string m_steps;
};

// A one-way flag a thread can wait for.
class Latch {
public:
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Owners of entered threads: only their addresses count.
struct Owner {
    char name;
};

// Three owners entered, one gone again, two threads started; then the exit.
[[noreturn]] void stopsAndWaits() {
    Record record;
    // Threads of start() end once they see the exit; they are waited for after the stops
    // and before the joins. One that asks for the end itself meanwhile returns at once.
    std::atomic<int> ended{0};
    for (const char* name : {"first", "second"})
        BackgroundThreads::start(name, [&ended] {
            while (!BackgroundThreads::isExiting())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            BackgroundThreads::endAll();
            ++ended;
        });
    static const Owner a{'A'}, b{'B'}, c{'C'};
    auto enter = [&](const Owner& owner) {
        const std::string name(1, owner.name);
        BackgroundThreads::enter(
            &owner,
            [&record, name] { record.add("stop" + name + (BackgroundThreads::isExiting() ? "" : "?")); },
            [&record, &ended, name] { record.add("join" + name + "/" + std::to_string(ended.load())); });
    };
    enter(a);
    enter(b);
    enter(c);
    BackgroundThreads::leave(&b); // gone before the exit: neither stopped nor waited for
    BackgroundThreads::endAll();
    BackgroundThreads::endAll(); // a second call does nothing
    // Started once the exit has begun: dropped unrun, and what it holds with it.
    auto held = std::make_shared<int>(0);
    BackgroundThreads::start("late", [&record, held] { record.add("late"); });
    if (held.use_count() != 1) record.add("late-kept");
    record.print();
    std::exit(0);
}

TEST(BackgroundThreadsDeathTest, StopsInTheOrderEnteredThenWaitsNewestFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stopsAndWaits(), testing::ExitedWithCode(0), "steps: stopA stopC joinC/2 joinA/2\\.");
}

// Whether thread `tid` of this process sleeps (state S in /proc: it waits on a lock or a
// condition); a thread that runs or is ready to run is R.
bool sleeps(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto name = line.rfind(')'); // the state follows the thread's name, which may hold anything
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

// An owner leaves on one thread while the exit, on another, waits for its thread.
[[noreturn]] void leavesDuringTheJoin() {
    Record record;
    Latch joining, release;
    static const Owner queue{'Q'};
    BackgroundThreads::enter(
        &queue, [] {},
        [&] {
            record.add("joining");
            joining.open();
            release.wait();
            record.add("joined");
        });
    std::thread exiting([] { BackgroundThreads::endAll(); });
    joining.wait();
    // The owner goes (on another thread) while its join runs: its leave waits for the join.
    std::atomic<bool> left{false};
    std::atomic<pid_t> leaver{0};
    std::thread leaving([&] {
        leaver = ::gettid();
        BackgroundThreads::leave(&queue);
        left = true; // before the record's lock, the only other place this thread could wait
        record.add("left");
    });
    // The leave is seen waiting once its thread sleeps, which it can only do inside leave(); a
    // leave that did not wait comes back instead, however slow the machine.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(TestEnvironment::kRealTimeWait);
    while (!left && !(leaver != 0 && sleeps(leaver)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (left)
        record.add("left-early");
    else if (!sleeps(leaver))
        record.add("never-seen-waiting");
    release.open();
    leaving.join();
    exiting.join();
    record.print();
    std::exit(0);
}

TEST(BackgroundThreadsDeathTest, ALeaveWaitsWhileTheExitIsCallingItsOwner) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(leavesDuringTheJoin(), testing::ExitedWithCode(0), "steps: joining joined left\\.");
}

// Queues given work before, during and after the exit.
[[noreturn]] void givesQueuesWorkAfterTheExit() {
    Record record;
    const auto caller = std::this_thread::get_id();
    auto where = [caller] { return std::this_thread::get_id() == caller ? "caller" : "queue"; };
    DispatchQueue started("started"), idle("idle");
    started.sync([] {});
    Latch held;
    started.async([&] { held.wait(); });
    // Submitted while the queue's thread still runs: it runs there before the thread ends.
    started.async([&] { record.add(std::string("before-") + where()); });
    std::thread exiting([] { BackgroundThreads::endAll(); });
    while (!BackgroundThreads::isExiting())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    held.open();
    exiting.join();
    // The thread has been waited for: a block given now runs before async() returns, here,
    // as does one given to a queue that never had a thread; nothing is lost.
    started.async([&] { record.add(std::string("after-") + where()); });
    idle.async([&] { record.add(std::string("idle-") + where()); });
    idle.sync([&] { record.add(std::string("sync-") + where()); });
    record.print();
    std::exit(0);
}

TEST(BackgroundThreadsDeathTest, AQueueGivenWorkOnceTheExitHasBegunRunsItOnTheCaller) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(givesQueuesWorkAfterTheExit(), testing::ExitedWithCode(0),
                "steps: before-queue after-caller idle-caller sync-caller\\.");
}

// The process's own exit ends the threads before any exit-time cleanup registered after the first
// thread was entered runs (a library's, such as the crypto library's, registered from a worker).
[[noreturn]] void exitsWithALaterCleanup() {
    static Record record;
    static const Owner owner{'W'};
    BackgroundThreads::enter(
        &owner, [] { record.add("stopW"); }, [] { record.add("joinW"); });
    std::thread([] {
        std::atexit([] {
            record.add(BackgroundThreads::isExiting() ? "cleanup" : "cleanup-first");
            record.print();
        });
    }).join();
    std::exit(0);
}

TEST(BackgroundThreadsDeathTest, ExitEndsTheThreadsBeforeLaterCleanups) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitsWithALaterCleanup(), testing::ExitedWithCode(0), "steps: stopW joinW cleanup\\.");
}

} // namespace
} // namespace platform::test

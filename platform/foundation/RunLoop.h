// The main run loop: one per process, iterated on the main thread.
//
// It is built on GLib's default main context (the web engine needs that context iterated on the
// main thread) and adds what the app expects of the phone OS's run loop: tasks posted from any
// thread, timers against the loop's Clock, and modes.
//
// Guarantees:
// - post() is thread-safe. Tasks run on the main thread in the order they were posted; tasks
//   posted by one thread keep that thread's order.
// - Timers fire in deadline order; timers with equal deadlines fire in the order they were
//   scheduled. A timer fires only in a mode it was scheduled for (Common: every mode).
// - While the loop is in Tracking mode (a scroll view is being dragged), Default-mode timers wait
//   and fire once the loop is back in Default mode.
// - advance(seconds) is "fast forward": every posted task runs and every timer due within
//   `seconds` fires in deadline order with the clock set to its deadline, then the clock stands
//   at now + seconds. Timers and tasks scheduled during the advance take part if they fall due.
//   WARNING: a repeating timer keeps advance() busy for (seconds / interval) firings; a timer
//   with an interval of 0 would never end, so intervals below 1 ms are raised to 1 ms.
//
//     RunLoop& loop = RunLoop::main();
//     auto clock = std::make_shared<ManualClock>();
//     loop.setClock(clock);
//     auto timer = Timer::scheduled(1.0, Repeats::Yes, owner, [](Timer&) { tick(); });
//     loop.advance(3.0);   // tick() ran three times
#pragma once

#include "platform/foundation/Bind.h"

#include "platform/foundation/Clock.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

template <typename T> class NoDestructor;

class Timer;

enum class RunLoopMode { Default, Tracking, Common };

class RunLoop {
public:
    using Task = std::function<void()>;

    // The process's main loop. The first call binds it to the calling thread as the main thread.
    static RunLoop& main() {
        RunLoop* loop = s_main.load(std::memory_order_acquire);
        return loop ? *loop : makeMain();
    }
    // True on the thread that iterates the main loop.
    static bool isMainThread() { return t_isMainThread; }

    // Runs `task` on the main thread at the next iteration. Safe from any thread.
    void post(Task task) {
        // Behind tasks already waiting, none from other threads: an append, with no wake-up (the
        // loop was woken for the first).
        if (t_isMainThread && !m_tasks.empty() && !m_otherThreadsPosted.load(std::memory_order_acquire)) {
            m_tasks.push_back(std::move(task));
            return;
        }
        postWithWake(std::move(task));
    }
    // Runs `task` after `delay` seconds of the loop's clock, unless `owner` has died by then.
    // Returns the timer, which may be invalidated to cancel the call.
    std::shared_ptr<Timer> performAfter(TimeInterval delay, std::weak_ptr<const void> owner, Task task,
                                        RunLoopMode mode = RunLoopMode::Default);

    // The same, calling `method` on the receiver unless it has died by then:
    //     RunLoop::main().performAfter(2.0, self<T>(), &T::showIdle);
    template <typename T, typename M>
    std::shared_ptr<Timer>
    performAfter(TimeInterval delay, const std::shared_ptr<T>& receiver, M method,
                 RunLoopMode mode = RunLoopMode::Default) requires ReceiverMethod<M, T> {
        return performAfter(delay, std::weak_ptr<const void>(receiver),
                            Task(bindWeak(receiver, std::move(method))), mode);
    }

    Clock& clock() const { return *m_clock; }
    std::shared_ptr<Clock> clockPtr() const { return m_clock; }
    TimeInterval now() const { return m_clock->now(); }
    // Replaces the clock. Tests install a ManualClock; pending timers keep their deadlines.
    void setClock(std::shared_ptr<Clock> clock);

    RunLoopMode mode() const { return m_mode; }
    // Enters or leaves tracking mode (scroll views call these while dragging).
    void enterTrackingMode();
    void leaveTrackingMode();

    // Iterates until quit() is called.
    void run();
    void quit();
    // Handles whatever is ready (posted tasks, due timers, GLib sources) without blocking.
    // Returns true when something ran.
    bool runOnce();
    // Iterates, blocking as needed, until `done()` is true or `realTimeout` real seconds passed.
    // Returns done(). Use it to wait for real I/O (sockets, threads); virtual time does not move.
    // `done` is checked after every iteration and at least every 10 ms.
    bool runUntil(const std::function<bool()>& done, double realTimeout);
    // Fast-forwards the loop's clock by `seconds` (see the guarantees above).
    void advance(TimeInterval seconds);
    // Runs posted tasks and timers due now until none is left. Does not move the clock.
    void runUntilIdle();

    // Harness helpers, main thread only.
    size_t pendingTaskCount() const;
    size_t pendingTimerCount() const;
    // Seconds until the next timer that can fire in the current mode, if any.
    std::optional<TimeInterval> nextDelay() const;
    // One line per pending timer ("in 2.000s repeating 1.000s [default]") for failure messages.
    std::string describeTasks() const;
    // Drops every task and timer; tests call this between cases.
    void resetForTesting();

    // Internal: used by Timer.
    void addTimer(const std::shared_ptr<Timer>& timer);
    void removeTimer(Timer* timer);

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    friend class NoDestructor<RunLoop>;
    RunLoop();
    ~RunLoop();
    struct Source;
    struct TimerEntry {
        TimeInterval deadline;
        uint64_t sequence;
        uint64_t generation; // the timer's schedule generation when queued; stale entries are skipped
        std::shared_ptr<Timer> timer;
    };
    // One min-heap per scheduling mode, so the earliest timer that may fire in the current mode is
    // found in O(log n). Invalidated and rescheduled timers leave stale entries that are dropped
    // when they reach the top.
    using TimerHeap = std::vector<TimerEntry>;
    static constexpr int kModeCount = 3;

    static RunLoop& makeMain();
    // post() for the first task of a batch or from another thread.
    void postWithWake(Task task);
    bool runPostedTasks();
    // Moves the tasks other threads posted to the end of the main thread's queue.
    void takeOtherThreadsTasks();
    // Fires the earliest eligible timer due at or before `limit`. Returns false when none is.
    bool fireNextTimer(TimeInterval limit, bool moveClock);
    // The heap holding the earliest eligible live timer, or nullptr.
    TimerHeap* earliestEligibleHeap();
    const TimerEntry* earliestEligible() const;
    bool hasReadyWork();
    int prepareTimeoutMs();
    friend struct SourceFuncs;

    // The main loop once made, and whether this thread is the one that made it: read inline, as a
    // post asks on every task.
    static inline std::atomic<RunLoop*> s_main = nullptr;
    static inline constinit thread_local bool t_isMainThread = false;

    std::shared_ptr<Clock> m_clock;
    // Tasks the main thread posted, in posting order: main thread only, so a post from it takes no
    // lock. A deque: a post and a run cost O(1) however many are waiting (a growing vector moved
    // every task at each doubling).
    std::deque<Task> m_tasks;
    // Other threads post here, under the mutex; the main thread moves these tasks to the end of
    // m_tasks before its next post and before each batch, so every thread's order and the order
    // between threads are kept. The flag says the queue is not empty, read without the lock.
    mutable std::mutex m_taskMutex;
    std::deque<Task> m_otherThreadsTasks;
    std::atomic<bool> m_otherThreadsPosted = false;
    TimerHeap m_heaps[kModeCount]; // main thread only
    uint64_t m_sequence = 0;
    RunLoopMode m_mode = RunLoopMode::Default;
    int m_trackingDepth = 0;
    std::atomic<bool> m_quit = false;
    double m_realWakeLimit = 0; // steady-clock seconds; 0 = none (runUntil bounds blocking with it)
    Source* m_source = nullptr;
};

} // namespace platform

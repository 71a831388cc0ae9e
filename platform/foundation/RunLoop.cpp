/*
 * Serves posted tasks and timers through one custom GSource attached to GLib's default main
 * context. GLib asks that source how long it may block and whether work is ready, then has it run
 * a batch of tasks followed by the timers that are due. advance() and runUntilIdle() bypass the
 * source and call the same two steps, runPostedTasks() and fireNextTimer(), directly. Cancelled
 * timers stay in their heaps as stale entries, recognised by generation, until they surface. Apart
 * from the mutex-guarded queue and the atomics, the state belongs to the main thread and has no
 * lock.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/Timer.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Real time, independent of m_clock, so runUntil() still times out while a manual clock stands
// still.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// std heap functions build a max-heap; invert for the earliest deadline, then the lowest sequence.
struct LaterThan {
    // With deadlines 2.0 and 1.0 this returns true for (2.0, 1.0), which puts 1.0 on top; at equal
    // deadlines, sequence 4 comes before 7.
    template <typename E> bool operator()(const E& a, const E& b) const {
        if (a.deadline != b.deadline) return a.deadline > b.deadline;
        return a.sequence > b.sequence;
    }
};

int modeIndex(RunLoopMode mode) {
    return static_cast<int>(mode);
}

} // namespace

// `base` must stay the first member: GLib allocates the block and passes it around as a GSource*,
// and the callbacks cast that pointer back.
struct RunLoop::Source {
    GSource base;
    RunLoop* loop;
};

struct SourceFuncs {
    static gboolean prepare(GSource* source, gint* timeout) {
        RunLoop* loop = reinterpret_cast<RunLoop::Source*>(source)->loop;
        if (loop->hasReadyWork()) {
            *timeout = 0;
            return TRUE;
        }
        *timeout = loop->prepareTimeoutMs();
        return FALSE;
    }
    // Asked after the poll, as a post may have arrived or a deadline passed while the loop was
    // blocked.
    static gboolean check(GSource* source) {
        return reinterpret_cast<RunLoop::Source*>(source)->loop->hasReadyWork();
    }
    static gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
        RunLoop* loop = reinterpret_cast<RunLoop::Source*>(source)->loop;
        loop->runPostedTasks();
        // Read once, after the tasks: a timer they schedule for no later than this fires in the
        // same dispatch, while one re-armed for later waits for another, however long the
        // callbacks take.
        const TimeInterval now = loop->now();
        while (loop->fireNextTimer(now, false)) {
        }
        return G_SOURCE_CONTINUE;
    }
};

static GSourceFuncs g_sourceFuncs = {
    SourceFuncs::prepare, SourceFuncs::check, SourceFuncs::dispatch, nullptr, nullptr, nullptr};

RunLoop& RunLoop::makeMain() {
    // Never destroyed: background threads may still post while the process exits.
    static NoDestructor<RunLoop> loop;
    // Pairs with the acquire load in main(), so a thread that sees the pointer also sees the
    // constructed loop.
    s_main.store(&*loop, std::memory_order_release);
    return *loop;
}

RunLoop::RunLoop() : m_clock(std::make_shared<SystemClock>()) {
    t_isMainThread = true;
    GSource* source = g_source_new(&g_sourceFuncs, sizeof(Source));
    reinterpret_cast<Source*>(source)->loop = this;
    g_source_set_can_recurse(source, TRUE); // nested loops (sync JavaScript, runUntil in a task)
    g_source_set_name(source, "platform::RunLoop");
    g_source_attach(source, g_main_context_default());
    m_source = reinterpret_cast<Source*>(source);
}

// Destroying detaches the source from the context; the unref gives back the reference
// g_source_new() returned.
RunLoop::~RunLoop() {
    g_source_destroy(&m_source->base);
    g_source_unref(&m_source->base);
}

void RunLoop::takeOtherThreadsTasks() {
    if (!m_otherThreadsPosted.load(std::memory_order_acquire)) return;
    std::lock_guard lock(m_taskMutex);
    for (auto& task : m_otherThreadsTasks)
        m_tasks.push_back(std::move(task));
    m_otherThreadsTasks.clear();
    // Cleared while the mutex is held, so a post cannot land between emptying the queue and
    // lowering the flag and then go unnoticed.
    m_otherThreadsPosted.store(false, std::memory_order_relaxed);
}

void RunLoop::postWithWake(Task task) {
    if (t_isMainThread) {
        // What other threads posted before this post (as far as this thread can know) runs first.
        takeOtherThreadsTasks();
        const bool wasEmpty = m_tasks.empty();
        m_tasks.push_back(std::move(task));
        if (wasEmpty) g_main_context_wakeup(g_main_context_default());
        return;
    }
    bool wasEmpty;
    {
        std::lock_guard lock(m_taskMutex);
        wasEmpty = m_otherThreadsTasks.empty();
        m_otherThreadsTasks.push_back(std::move(task));
        m_otherThreadsPosted.store(true, std::memory_order_release);
    }
    // A non-empty queue has already woken the loop, which looks at the queue before it blocks.
    if (wasEmpty) g_main_context_wakeup(g_main_context_default());
}

std::shared_ptr<Timer> RunLoop::performAfter(TimeInterval delay, std::weak_ptr<const void> owner, Task task,
                                             RunLoopMode mode) {
    return Timer::scheduled(
        delay, Repeats::No, std::move(owner), [task = std::move(task)](Timer&) { task(); }, mode);
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    m_clock = std::move(clock);
}

void RunLoop::enterTrackingMode() {
    ++m_trackingDepth;
    // Calls nest: after two enters, the first leave keeps Tracking and the second restores
    // Default. A surplus leave is ignored.
    m_mode = RunLoopMode::Tracking;
}

void RunLoop::leaveTrackingMode() {
    if (m_trackingDepth > 0 && --m_trackingDepth == 0) m_mode = RunLoopMode::Default;
}

void RunLoop::run() {
    m_quit = false;
    while (!m_quit)
        g_main_context_iteration(g_main_context_default(), TRUE);
    // A nested run() clears the flag on its way out, so one quit() ends the innermost run() and
    // the outer one carries on.
    m_quit = false;
}

void RunLoop::quit() {
    // Set before the wake-up, so that a run() blocked in GLib finds it when the iteration returns.
    m_quit = true;
    g_main_context_wakeup(g_main_context_default());
}

bool RunLoop::runOnce() {
    bool any = false;
    while (g_main_context_iteration(g_main_context_default(), FALSE))
        any = true;
    return any;
}

// `done` is called before each iteration and once more at the end, so it must bear repeated calls.
// With a timeout of 0.025 the waits are cut at about 10, 20 and 25 ms.
bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeout) {
    const double deadline = steadySeconds() + realTimeout;
    const double saved = m_realWakeLimit;
    while (!done()) {
        if (steadySeconds() >= deadline) break;
        // Wake at least every 10 ms: `done` may depend on state another thread changes without
        // posting to the loop.
        const double slice = std::min(deadline, steadySeconds() + 0.010);
        // Inside another runUntil() the earlier limit wins, and the outer one is put back
        // afterwards.
        m_realWakeLimit = saved > 0 ? std::min(saved, slice) : slice;
        g_main_context_iteration(g_main_context_default(), TRUE);
    }
    m_realWakeLimit = saved;
    return done();
}

// From 10, advance(3) with timers at 11 and 12.5 sets the clock to 11, 12.5 and finally 13. Tasks
// get a turn before each timer, so what the first timer posts runs while the clock still reads 11.
// Negative seconds count as 0.
void RunLoop::advance(TimeInterval seconds) {
    const TimeInterval target = m_clock->now() + std::max(0.0, seconds);
    while (true) {
        runPostedTasks();
        if (!fireNextTimer(target, true)) break;
    }
    m_clock->advanceTo(target);
    runPostedTasks();
    // Let other GLib sources (the web engine, I/O watches) see the new state.
    for (int i = 0; i < 8 && g_main_context_iteration(g_main_context_default(), FALSE); ++i) {
    }
}

void RunLoop::runUntilIdle() {
    while (true) {
        bool ran = runPostedTasks();
        // The call stands left of ||, since short-circuiting would otherwise skip the timers
        // whenever a task ran.
        ran = fireNextTimer(m_clock->now(), false) || ran;
        if (!ran) break;
    }
}

bool RunLoop::runPostedTasks() {
    // The tasks posted so far; those they post run in the next batch.
    takeOtherThreadsTasks();
    if (m_tasks.empty()) return false;
    std::deque<Task> batch;
    // Posts made by a running task go to the emptied m_tasks, so they neither disturb the batch
    // nor prolong it: a task that reposts itself cannot trap this call.
    batch.swap(m_tasks);
    // Each task, and what it holds, goes as soon as it has run, while it is still in the cache.
    while (!batch.empty()) {
        batch.front()();
        batch.pop_front();
    }
    return true;
}

RunLoop::TimerHeap* RunLoop::earliestEligibleHeap() {
    TimerHeap* best = nullptr;
    for (int m = 0; m < kModeCount; ++m) {
        auto mode = static_cast<RunLoopMode>(m);
        if (mode != RunLoopMode::Common && mode != m_mode) continue;
        TimerHeap& heap = m_heaps[m];
        // Drop stale entries (invalidated or rescheduled timers) from the top.
        while (!heap.empty()) {
            const TimerEntry& top = heap.front();
            // An entry queued at generation 3 is stale once removeTimer() has raised the timer to
            // 4, even if the timer has since been scheduled again.
            if (top.timer->m_valid && top.timer->m_scheduled && top.generation == top.timer->m_generation)
                break;
            std::pop_heap(heap.begin(), heap.end(), LaterThan{});
            heap.pop_back();
        }
        if (heap.empty()) continue;
        // Sequence numbers are shared by the heaps, so equal deadlines keep scheduling order
        // across modes too.
        if (!best || LaterThan{}(best->front(), heap.front())) best = &heap;
    }
    return best;
}

// The cast lets stale entries be dropped, which leaves the set of live timers unchanged. The
// pointer holds only until the heap next changes.
const RunLoop::TimerEntry* RunLoop::earliestEligible() const {
    auto* heap = const_cast<RunLoop*>(this)->earliestEligibleHeap();
    return heap ? &heap->front() : nullptr;
}

bool RunLoop::fireNextTimer(TimeInterval limit, bool moveClock) {
    TimerHeap* heap = earliestEligibleHeap();
    if (!heap || heap->front().deadline > limit) return false;
    // Taken off the heap before firing, because the callback may add timers and so move the heap's
    // storage.
    std::pop_heap(heap->begin(), heap->end(), LaterThan{});
    TimerEntry entry = std::move(heap->back());
    heap->pop_back();
    if (moveClock) m_clock->advanceTo(entry.deadline);
    std::shared_ptr<Timer> protector = entry.timer;
    // A timer that asks to go on is queued with a new sequence number, behind those already
    // waiting for the same deadline.
    if (protector->fireFromLoop(!moveClock)) addTimer(protector);
    return true;
}

bool RunLoop::hasReadyWork() {
    if (!m_tasks.empty() || m_otherThreadsPosted.load(std::memory_order_acquire)) return true;
    const TimerEntry* next = earliestEligible();
    // Inclusive, like the limit in fireNextTimer(); if the two differed, GLib could dispatch again
    // and again with nothing to fire.
    return next && next->deadline <= m_clock->now();
}

int RunLoop::prepareTimeoutMs() {
    double timeout = -1; // block until woken
    const TimerEntry* next = earliestEligible();
    // Waiting does not move a manual clock, so its deadlines set no timeout.
    if (next && !m_clock->isManual()) timeout = std::max(0.0, next->deadline - m_clock->now());
    if (m_realWakeLimit > 0) {
        double left = std::max(0.0, m_realWakeLimit - steadySeconds());
        timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    // Rounded up: 12.3 ms left gives 13. Rounding down would wake the loop before the deadline and
    // have it poll with a zero timeout until then.
    return timeout < 0 ? -1 : static_cast<int>(std::ceil(timeout * 1000));
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    timer->m_scheduled = true;
    TimerHeap& heap = m_heaps[modeIndex(timer->m_mode)];
    // The fire date is copied, so changing it later does not move the entry. Adding a queued timer
    // again without removeTimer() would leave two live entries.
    heap.push_back({timer->m_fireDate, m_sequence++, timer->m_generation, timer});
    std::push_heap(heap.begin(), heap.end(), LaterThan{});
    g_main_context_wakeup(g_main_context_default());
}

void RunLoop::removeTimer(Timer* timer) {
    timer->m_scheduled = false;
    // The entry stays in the heap and keeps its reference to the timer until it is dropped.
    ++timer->m_generation; // its heap entry becomes stale
}

size_t RunLoop::pendingTaskCount() const {
    std::lock_guard lock(m_taskMutex);
    return m_tasks.size() + m_otherThreadsTasks.size();
}

size_t RunLoop::pendingTimerCount() const {
    size_t count = 0;
    // Entries are checked one by one, as the heap sizes would include stale ones.
    for (const auto& heap : m_heaps)
        for (const auto& e : heap)
            if (e.timer->m_valid && e.timer->m_scheduled && e.generation == e.timer->m_generation) ++count;
    return count;
}

std::optional<TimeInterval> RunLoop::nextDelay() const {
    const TimerEntry* next = earliestEligible();
    if (!next) return std::nullopt;
    return std::max(0.0, next->deadline - m_clock->now());
}

std::string RunLoop::describeTasks() const {
    // Indexed by mode, so the order must match RunLoopMode.
    static const char* names[] = {"default", "tracking", "common"};
    std::string out;
    char line[128];
    std::snprintf(line, sizeof line, "%zu posted task(s)\n", pendingTaskCount());
    out += line;
    for (int m = 0; m < kModeCount; ++m) {
        // Lines follow the heap's storage order, which need not be firing order; an overdue timer
        // shows a negative delay.
        for (const auto& e : m_heaps[m]) {
            if (!(e.timer->m_valid && e.timer->m_scheduled && e.generation == e.timer->m_generation))
                continue;
            if (e.timer->repeats())
                std::snprintf(line, sizeof line, "timer in %.3fs repeating %.3fs [%s]\n", e.deadline - now(),
                              e.timer->interval(), names[m]);
            else
                std::snprintf(line, sizeof line, "timer in %.3fs [%s]\n", e.deadline - now(), names[m]);
            out += line;
        }
    }
    return out;
}

void RunLoop::resetForTesting() {
    std::deque<Task> dropped, droppedOfOthers;
    {
        std::lock_guard lock(m_taskMutex);
        droppedOfOthers.swap(m_otherThreadsTasks);
        m_otherThreadsPosted.store(false, std::memory_order_relaxed);
    }
    dropped.swap(m_tasks);
    // Destroyed off the queues and outside the lock: what a task holds may post as it goes.
    dropped.clear();
    droppedOfOthers.clear();
    for (auto& heap : m_heaps) {
        for (auto& e : heap)
            e.timer->m_valid = false;
        heap.clear();
    }
    m_mode = RunLoopMode::Default;
    m_trackingDepth = 0;
    m_quit = false;
    m_realWakeLimit = 0;
}

} // namespace platform

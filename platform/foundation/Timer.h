// Timers on the main run loop, timed by the loop's Clock.
//
// The run loop keeps a scheduled timer alive until it is invalidated (or, for a one-shot timer,
// has fired). The timer holds its owner weakly: once the owner has died the timer invalidates
// itself instead of calling into a discarded screen.
//
//     m_timer = Timer::scheduled(1.0, Repeats::Yes, self<Screen>(), &Screen::tick);
//     ...
//     m_timer->invalidate();   // e.g. when the screen disappears
//
// Repeating timers are scheduled for (previous deadline + interval); when the loop falls behind,
// missed firings are skipped rather than delivered in a burst, as the phone OS does. Under
// RunLoop::advance() every deadline within the advanced span is delivered.
#pragma once

#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"

#include <functional>
#include <memory>

namespace platform {

enum class Repeats { No, Yes };

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // Creates a timer and schedules it on the main run loop.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, Repeats repeats,
                                            std::weak_ptr<const void> owner, Block block,
                                            RunLoopMode mode = RunLoopMode::Default);
    // The same, calling `method` (`void tick()` or `void tick(Timer&)`) on the receiver, which the
    // timer holds weakly:  m_timer = Timer::scheduled(1.0, Repeats::Yes, self<T>(), &T::tick);
    template <typename T, ReceiverMethod<T, Timer&> M>
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, Repeats repeats,
                                            const std::shared_ptr<T>& receiver, M method,
                                            RunLoopMode mode = RunLoopMode::Default) {
        return scheduled(interval, repeats, std::weak_ptr<const void>(receiver),
                         Block(bindWeak(receiver, std::move(method))), mode);
    }
    // Creates an unscheduled timer; schedule() puts it on the main loop later.
    static std::shared_ptr<Timer> create(TimeInterval interval, Repeats repeats,
                                         std::weak_ptr<const void> owner, Block block);
    void schedule(RunLoopMode mode = RunLoopMode::Default);

    // Stops the timer for good. Safe inside its own block.
    void invalidate();
    bool isValid() const { return m_valid; }
    // Calls the block now, without changing the schedule; a one-shot timer is then invalidated.
    void fire();

    TimeInterval interval() const { return m_interval; }
    bool repeats() const { return m_repeats == Repeats::Yes; }
    RunLoopMode mode() const { return m_mode; }
    // When the timer will fire next (loop clock seconds).
    TimeInterval fireDate() const { return m_fireDate; }
    void setFireDate(TimeInterval date);

private:
    Timer(TimeInterval interval, Repeats repeats, std::weak_ptr<const void> owner, Block block);
    friend class RunLoop;
    // Called by the run loop at the deadline. Returns true when the timer stays scheduled.
    // `skipMissed`: the loop runs in real time, so firings it fell behind on are dropped; a
    // fast-forward (RunLoop::advance) passes false and gets every one.
    bool fireFromLoop(bool skipMissed);

    TimeInterval m_interval;
    Repeats m_repeats;
    std::weak_ptr<const void> m_owner;
    bool m_hasOwner;
    Block m_block;
    RunLoopMode m_mode = RunLoopMode::Default;
    TimeInterval m_fireDate = 0;
    bool m_valid = true;
    bool m_scheduled = false;
    uint64_t m_generation = 0;
};

} // namespace platform

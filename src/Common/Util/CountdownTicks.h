// The beat of a countdown the app shows: a one-second timer on the main loop that hands its
// receiver, at each tick, the whole seconds that have passed on the loop's clock since the last
// tick (or the start). On a running phone that is 1 every second; after the phone slept or the loop
// fell behind it is all the time that went by, so a countdown taking it off is right on the first
// tick after the wake and reaches its end then, where one that took a fixed second per tick would
// have lost the whole sleep.
//
// Guarantees (CountdownBeat): the seconds handed over add up to the whole seconds between the start
// and the tick (a tick that runs late takes nothing from the next one); a clock that went back hands
// over 0 and counts on from where it stands. The timer belongs to the receiver: it holds it weakly, stops
// calling once it has gone, and stops when this object goes. Main thread.
//
//     class Screen { void tick(int64_t seconds); CountdownTicks m_ticks; };
//     m_ticks.start(self<Screen>(), &Screen::tick);          // restarts a running beat
//     void Screen::tick(int64_t seconds) { left = std::max<int64_t>(0, left - seconds); ... }
#pragma once

#include "Common/Util/CountdownBeat.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/RunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace veltrox {

class CountdownTicks {
public:
    CountdownTicks() = default;
    ~CountdownTicks();
    CountdownTicks(const CountdownTicks&) = delete;
    CountdownTicks& operator=(const CountdownTicks&) = delete;

    // Starts the beat from now, replacing one that runs: `tick` is called on `receiver` each second.
    template <typename T>
    void start(const std::shared_ptr<T>& receiver, void (T::*tick)(int64_t seconds),
               platform::RunLoopMode mode = platform::RunLoopMode::Default) {
        begin(
            receiver,
            [weak = std::weak_ptr<T>(receiver), tick](int64_t seconds) {
                if (auto target = weak.lock()) ((*target).*tick)(seconds);
            },
            mode);
    }
    // Stops the beat; safe inside a tick.
    void stop();
    bool isRunning() const { return m_timer != nullptr; }

private:
    void begin(std::weak_ptr<const void> owner, std::function<void(int64_t)> tick,
               platform::RunLoopMode mode);
    std::shared_ptr<platform::Timer> m_timer;
    CountdownBeat m_beat;
};

} // namespace veltrox

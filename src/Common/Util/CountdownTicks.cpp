#include "Common/Util/CountdownTicks.h"

#include "platform/foundation/Timer.h"

#include <utility>

namespace veltrox {

CountdownTicks::~CountdownTicks() {
    stop();
}

void CountdownTicks::begin(std::weak_ptr<const void> owner, std::function<void(int64_t)> tick,
                           platform::RunLoopMode mode) {
    stop();
    m_beat = CountdownBeat(platform::RunLoop::main().now());
    // The timer calls only while its owner lives, and this object is a part of the owner.
    m_timer = platform::Timer::scheduled(
        1.0, platform::Repeats::Yes, std::move(owner),
        [this, tick = std::move(tick)](platform::Timer&) {
            tick(m_beat.secondsPassed(platform::RunLoop::main().now()));
        },
        mode);
}

void CountdownTicks::stop() {
    // Invalidated through a local: the timer may be the one whose tick is running.
    if (auto timer = std::exchange(m_timer, nullptr)) timer->invalidate();
}

} // namespace veltrox

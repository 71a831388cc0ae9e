#include "Common/Util/CountdownTicks.h"

#include "platform/foundation/Timer.h"

#include <cmath>
#include <utility>

namespace veltrox {

namespace {
// A tick never comes before its deadline, but the deadlines are sums of doubles: a tick on its
// second may read a hair less.
constexpr platform::TimeInterval kSlack = 1e-6;
} // namespace

CountdownTicks::~CountdownTicks() {
    stop();
}

void CountdownTicks::begin(std::weak_ptr<const void> owner, std::function<void(int64_t)> tick,
                           platform::RunLoopMode mode) {
    stop();
    m_last = platform::RunLoop::main().now();
    // The timer calls only while its owner lives, and this object is a part of the owner.
    m_timer = platform::Timer::scheduled(
        1.0, platform::Repeats::Yes, std::move(owner),
        [this, tick = std::move(tick)](platform::Timer&) {
            tick(secondsPassed(platform::RunLoop::main().now()));
        },
        mode);
}

void CountdownTicks::stop() {
    // Invalidated through a local: the timer may be the one whose tick is running.
    if (auto timer = std::exchange(m_timer, nullptr)) timer->invalidate();
}

int64_t CountdownTicks::secondsPassed(platform::TimeInterval now) {
    if (now < m_last) {
        m_last = now;
        return 0;
    }
    // Counted on the beat (start + whole seconds), so a late tick's extra fraction goes to the next.
    const auto seconds = static_cast<int64_t>(std::floor(now - m_last + kSlack));
    m_last += double(seconds);
    return seconds;
}

} // namespace veltrox

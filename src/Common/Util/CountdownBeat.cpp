#include "Common/Util/CountdownBeat.h"

#include <cmath>

namespace veltrox {

namespace {
// A tick never comes before its deadline, but the deadlines are sums of doubles: a tick on its
// second may read a hair less.
constexpr platform::TimeInterval kSlack = 1e-6;
} // namespace

int64_t CountdownBeat::secondsPassed(platform::TimeInterval now) {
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

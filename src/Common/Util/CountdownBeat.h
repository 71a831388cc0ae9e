// The arithmetic of a countdown's beat (CountdownTicks), apart from its timer: from the moment it
// starts, each reading of the clock takes the whole seconds that have passed since the last
// reading that took any, and the beat moves on by exactly as many. So the seconds taken add up to
// the whole seconds between the start and the latest reading: a late reading keeps the fraction
// past its second for the next one. A clock that went back (the phone's clock set earlier) gives 0
// and the beat counts on from where the clock stands, so a countdown holds instead of going up.
//
//     CountdownBeat beat(now);
//     left -= beat.secondsPassed(clock.now());
#pragma once

#include "platform/foundation/Clock.h"

#include <cstdint>

namespace veltrox {

class CountdownBeat {
public:
    explicit CountdownBeat(platform::TimeInterval start = 0) : m_last(start) {}

    // The whole seconds from the beat to `now` (0 when `now` lies before it).
    int64_t secondsPassed(platform::TimeInterval now);

private:
    platform::TimeInterval m_last; // the beat: the start plus the whole seconds taken
};

} // namespace veltrox

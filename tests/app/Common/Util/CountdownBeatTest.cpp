// The beat every countdown the app shows takes its seconds from, read against a row of clock
// readings: what each reading hands over, and that they add up to the time that passed.
#include "Common/Util/CountdownBeat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace veltrox {
namespace {

TEST(CountdownBeat, HandsOverTheWholeSecondsThatPassedAndHoldsWhenTheClockGoesBack) {
    constexpr platform::TimeInterval kStart = 1797238800.0; // the clock's seconds since 1970
    struct Case {
        const char* what;
        std::vector<double> readings; // seconds after the start
        std::vector<int64_t> seconds; // handed over at each
    };
    const Case cases[] = {
        {"on each second", {1, 2, 3}, {1, 1, 1}},
        {"a reading a hair before its second", {0.9999999, 2}, {1, 1}},
        {"late readings keep their fractions", {1.5, 2, 3.7, 4}, {1, 1, 1, 1}},
        {"two late readings make up a second", {1.6, 3.2}, {1, 2}},
        {"a sleep of an hour", {1, 3600.4, 3601}, {1, 3599, 1}},
        {"the clock set back an hour", {1, 2, -3598, -3597.5, -3597}, {1, 1, 0, 0, 1}},
        {"the clock set back within a second", {1, 0.5, 1.5, 2.5}, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountdownBeat beat(kStart);
        std::vector<int64_t> seconds;
        for (double reading : c.readings)
            seconds.push_back(beat.secondsPassed(kStart + reading));
        EXPECT_EQ(seconds, c.seconds);
    }
}

} // namespace
} // namespace veltrox

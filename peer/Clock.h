// The time the peer runs on: the system clock unless its owner gives another (a test gives its
// virtual clock, so that the dates the peer hands out follow the app's). Dates are the process's
// local time. Copies share the source.
//
// It also reads the date markers of the fixtures, which keep the data's dates relative to now:
//
//     {{day:-1}}             yesterday, "2026-12-13"
//     {{day:2|%-m月%-d日}}   the day after tomorrow in a strftime format, "12月16日"
//     {{ms:-1 08:30}}        08:30 yesterday, in milliseconds since 1970
//     {{ms:h-9}}             the start of the current hour, nine hours back, in milliseconds
//     {{day:m-2|%H:%M}}      the start of the current minute, two minutes back, "09:15"
//     {{msUntil:h+1}}        milliseconds from now until the start of the next hour (0 once past)
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace peer {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    explicit Clock(Source source = {});
    // A source reading another clock that counts seconds since 1970 (the app's virtual clock).
    static Source fromSeconds(std::function<double()> seconds);

    TimePoint now() const;
    // Now in a strftime `format`.
    std::string format(const char* format) const;
    // A time in milliseconds since 1970 in a strftime `format`.
    static std::string format(int64_t ms, const char* format);
    // Now in milliseconds since 1970, and as text.
    int64_t nowMs() const;
    std::string epochMs() const;
    // The value of one marker's inside ("day:-1", "ms:h-9"...); nothing when it is not a date marker
    // or is malformed.
    std::optional<std::string> marker(const std::string& inside) const;

private:
    Source source;
};

} // namespace peer

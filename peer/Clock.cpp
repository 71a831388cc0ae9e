/*
 * Reads the time from a replaceable source and turns it into local-time text, milliseconds or the
 * value of a date marker. For a marker, the part before the colon picks the kind of result, and
 * moment works out the time by shifting the local calendar fields of now. Each marker reads the
 * clock once, so its parts cannot straddle two instants.
 */
#include "peer/Clock.h"

#include <cstdio>
#include <ctime>

namespace peer {

namespace {

using std::chrono::system_clock;

std::tm local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string strftime(const std::tm& tm, const char* format) {
    char out[128];
    // strftime returns 0 when the text does not fit the buffer, so an overlong result comes back
    // empty.
    size_t n = std::strftime(out, sizeof out, format, &tm);
    return std::string(out, n);
}

// A signed whole number filling `text`.
std::optional<int> integer(const std::string& text) {
    int value = 0, used = 0;
    // %n gives the number of characters read, which must cover the whole text: "-1" reads 2 of 2
    // and passes, "3x" reads 1 of 2 and is refused.
    if (text.empty() || std::sscanf(text.c_str(), "%d%n", &value, &used) != 1 || size_t(used) != text.size())
        return std::nullopt;
    return value;
}

// The moment a marker names: "h±N" (the start of the current hour, N hours on), "m±N" (the start
// of the current minute, N minutes on) or "D" or "D HH:MM" (local midnight or that time of day, D
// days from today).
std::optional<std::time_t> moment(std::time_t now, const std::string& marker) {
    std::tm tm = local(now);
    tm.tm_sec = 0;
    // A lone "h" or "m" falls through to the day branch, where it fails as a number.
    if (marker.size() > 1 && (marker[0] == 'h' || marker[0] == 'm')) {
        auto steps = integer(marker.substr(1));
        if (!steps) return std::nullopt;
        if (marker[0] == 'h') {
            tm.tm_min = 0;
            tm.tm_hour += *steps;
        } else {
            tm.tm_min += *steps;
        }
    } else {
        const size_t space = marker.find(' ');
        auto days = integer(marker.substr(0, space));
        if (!days) return std::nullopt;
        int hour = 0, minute = 0, used = 0;
        // For "-1 08:30" the space is at 2 and 5 characters are read, so 2 + 1 + 5 matches the
        // length of 8. Trailing text breaks the match.
        if (space != std::string::npos &&
            (std::sscanf(marker.c_str() + space + 1, "%d:%d%n", &hour, &minute, &used) != 2 ||
             space + 1 + size_t(used) != marker.size()))
            return std::nullopt;
        tm.tm_mday += *days;
        tm.tm_hour = hour;
        tm.tm_min = minute;
    }
    // The shifted date may lie across a daylight saving change, so mktime has to work out the flag
    // itself. It also carries fields out of range: hour 25 becomes 01:00 the next day.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

} // namespace

Clock::Clock(Source s) : source(std::move(s)) {}

Clock::Source Clock::fromSeconds(std::function<double()> seconds) {
    return [seconds = std::move(seconds)] {
        return TimePoint(
            std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds())));
    };
}

Clock::TimePoint Clock::now() const {
    // An empty source means the system clock.
    return source ? source() : system_clock::now();
}

std::string Clock::format(const char* format) const {
    return strftime(local(system_clock::to_time_t(now())), format);
}

std::string Clock::format(int64_t ms, const char* format) {
    return strftime(local(std::time_t(ms / 1000)), format);
}

int64_t Clock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

std::string Clock::epochMs() const {
    return std::to_string(nowMs());
}

std::optional<std::string> Clock::marker(const std::string& inside) const {
    // Only the first colon splits, so the one in "ms:-1 08:30" stays in the body.
    const size_t colon = inside.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = inside.substr(0, colon);
    std::string body = inside.substr(colon + 1);
    const TimePoint at = now();
    const std::time_t seconds = system_clock::to_time_t(at);
    if (kind == "day") {
        std::string format = "%Y-%m-%d";
        if (size_t bar = body.find('|'); bar != std::string::npos) {
            format = body.substr(bar + 1);
            body.resize(bar);
        }
        // Checked after the format is cut off, so a format may hold spaces but a "day" marker may
        // not name a time of day.
        if (body.find(' ') != std::string::npos) return std::nullopt;
        auto day = moment(seconds, body);
        if (!day) return std::nullopt;
        return strftime(local(*day), format.c_str());
    }
    if (kind != "ms" && kind != "msUntil") return std::nullopt;
    auto when = moment(seconds, body);
    if (!when) return std::nullopt;
    const int64_t ms = int64_t(*when) * 1000;
    if (kind == "ms") return std::to_string(ms);
    const int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // At 10:59:59.250, "h+1" gives 750; a moment already past gives 0 rather than a negative wait.
    return std::to_string(ms > nowMs ? ms - nowMs : 0);
}

} // namespace peer

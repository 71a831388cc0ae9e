/*
 * Builds keyed animations and computes their value for an elapsed time without keeping any running
 * state. valueAt limits the time to the active duration, folds it into one cycle, turns that into
 * a fraction of the forward run and interpolates between the two neighbouring values.
 */
#include "platform/ui/LayerAnimation.h"

#include <algorithm>
#include <cmath>

namespace platform {

LayerAnimation LayerAnimation::basic(std::string keyPath, double from, double to, TimeInterval duration) {
    LayerAnimation a;
    a.keyPath = std::move(keyPath);
    a.values = {from, to};
    a.duration = duration;
    return a;
}

LayerAnimation LayerAnimation::keyframes(std::string keyPath, std::vector<double> values,
                                         TimeInterval duration) {
    LayerAnimation a;
    a.keyPath = std::move(keyPath);
    a.values = std::move(values);
    a.duration = duration;
    return a;
}

TimeInterval LayerAnimation::activeDuration() const {
    if (repeatDuration > 0) return repeatDuration;
    if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
    return cycleDuration() * std::max(1.0, repeatCount);
}

double LayerAnimation::valueAt(TimeInterval elapsed) const {
    if (values.empty()) return 0;
    if (values.size() == 1 || duration <= 0) return values.back();
    TimeInterval active = activeDuration();
    TimeInterval t = std::clamp(elapsed, 0.0, active);
    TimeInterval cycle = cycleDuration();
    TimeInterval inCycle = std::fmod(t, cycle);
    // fmod gives 0 at a cycle's end, which would snap a finished 0-to-10 run back to 0 instead of
    // holding 10.
    if (t >= active && inCycle == 0) inCycle = cycle; // ended exactly at a cycle's end
    double f = inCycle / duration;
    // With a duration of 1 and auto-reverse, 1.5 seconds gives f = 1.5, which folds to 0.5 on the
    // way back.
    if (f > 1) f = 2 - f; // the reverse half
    f = std::clamp(f, 0.0, 1.0);
    size_t n = values.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        double t0 = keyTimes.size() == n ? keyTimes[i] : double(i) / (n - 1);
        double t1 = keyTimes.size() == n ? keyTimes[i + 1] : double(i + 1) / (n - 1);
        // The last segment takes whatever is left, so a fraction past the final key time holds the
        // last value.
        if (f <= t1 || i + 2 == n) {
            double span = t1 - t0;
            double local = span > 0 ? std::clamp((f - t0) / span, 0.0, 1.0) : 1.0;
            return values[i] + (values[i + 1] - values[i]) * local;
        }
    }
    return values.back();
}

} // namespace platform

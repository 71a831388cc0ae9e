// A keyed animation of one layer property ("transform.rotation.z", "opacity", "position.y", ...):
// from/to or key-frame values, optional auto-reverse and repetition. Added to a view under a key
// (View::addAnimation), it can be looked up and removed by that key; its current value is
// computed from the run loop's clock. It changes no model property of the view.
//
//     auto rock = LayerAnimation::basic("transform.rotation.z", -0.3, 0.3, 0.1);
//     rock.autoreverses = true;
//     rock.repeatDuration = 5.0;
//     shakeImg->addAnimation(rock, "shakeImage");
#pragma once

#include "platform/foundation/Clock.h"

#include <limits>
#include <string>
#include <vector>

namespace platform {

struct LayerAnimation {
    std::string keyPath;
    // Two values for a basic animation, any number for key frames.
    std::vector<double> values;
    // Key-frame times in 0...1, one per value; empty spreads the values evenly.
    std::vector<double> keyTimes;
    TimeInterval duration = 0.25;
    bool autoreverses = false;
    // Number of cycles; infinity() repeats for ever. 0 means once.
    double repeatCount = 0;
    // When > 0, the animation repeats until this much time has passed (instead of repeatCount).
    TimeInterval repeatDuration = 0;
    // When false the animation stays on the view (holding its last value) after it has ended.
    bool removedOnCompletion = true;

    static LayerAnimation basic(std::string keyPath, double from, double to, TimeInterval duration);
    static LayerAnimation keyframes(std::string keyPath, std::vector<double> values, TimeInterval duration);
    static constexpr double forever() { return std::numeric_limits<double>::infinity(); }

    // The time one run takes including its reverse, then all repetitions; infinity for ever.
    TimeInterval cycleDuration() const { return autoreverses ? 2 * duration : duration; }
    TimeInterval activeDuration() const;
    // The value `elapsed` seconds after the animation began (the last value once it has ended).
    double valueAt(TimeInterval elapsed) const;
};

} // namespace platform

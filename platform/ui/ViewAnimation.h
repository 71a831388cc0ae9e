// Block animations of view properties, timed by the main run loop's clock.
//
// The animations block sets the end state at once (model values change immediately, as on the
// phone OS); the completion runs when delay + duration have passed on the loop's clock, with
// finished == true, or with finished == false as soon as one of the animated views has its
// animations removed. When an owner is given and has died by then, the completion is dropped.
//
//     View::animate({.duration = 0.2, .curve = AnimationCurve::Linear},
//         [&] { overlay->setAlpha(0); },
//         [weak = weak_from_this()](bool) { if (auto self = weak.lock()) self->removeOverlay(); });
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/WeakTarget.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Timer;
class View;

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
    TimeInterval duration = 0.25;
    TimeInterval delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    // A spring when damping > 0 (0...1), with the given initial velocity.
    double springDamping = 0;
    double initialVelocity = 0;
    bool allowUserInteraction = false;
};

class ViewAnimation : public std::enable_shared_from_this<ViewAnimation> {
public:
    using Completion = std::function<void(bool finished)>;

    // Runs `animations` now and schedules `completion`. Returns the animation (kept alive by the loop).
    static std::shared_ptr<ViewAnimation> run(const AnimationOptions& options,
                                              const std::function<void()>& animations,
                                              Completion completion = {},
                                              std::weak_ptr<const void> owner = {});
    // The animation whose block is running, if any (setters of animatable properties report to it).
    static ViewAnimation* current();
    // Called by View setters inside an animations block.
    void noteView(const std::shared_ptr<View>& view);

    const AnimationOptions& options() const { return m_options; }
    TimeInterval startTime() const { return m_start; }
    bool isFinished() const { return m_done; }
    bool involves(const View* view) const;
    // Ends the animation early: the completion runs now with finished == false.
    void cancel();
    // Fraction 0...1 of the curve at `now` (before the delay: 0).
    double progress(TimeInterval now) const;

private:
    ViewAnimation(const AnimationOptions& options, Completion completion, std::weak_ptr<const void> owner);
    void finish(bool finished);

    AnimationOptions m_options;
    Completion m_completion;
    WeakTarget m_owner;
    TimeInterval m_start = 0;
    std::vector<std::weak_ptr<View>> m_views;
    std::weak_ptr<Timer> m_timer; // the loop owns the timer; its block owns this animation
    bool m_done = false;
};

} // namespace platform

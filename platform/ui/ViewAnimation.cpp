/*
 * Runs a block of view changes at once, then keeps the time by which views work out what to draw
 * until the animation ends. While the block runs, the animation sits in a shared current slot,
 * where view setters find it and register their view through noteView. The timer or cancel then
 * leads to finish, which detaches the views and calls the completion at most once.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
ViewAnimation*& currentSlot() {
    static ViewAnimation* current = nullptr;
    return current;
}
} // namespace

ViewAnimation::ViewAnimation(const AnimationOptions& options, Completion completion,
                             std::weak_ptr<const void> owner)
    : m_options(options), m_completion(std::move(completion)), m_owner(std::move(owner)) {}

ViewAnimation* ViewAnimation::current() {
    return currentSlot();
}

std::shared_ptr<ViewAnimation> ViewAnimation::run(const AnimationOptions& options,
                                                  const std::function<void()>& animations,
                                                  Completion completion, std::weak_ptr<const void> owner) {
    auto animation =
        std::shared_ptr<ViewAnimation>(new ViewAnimation(options, std::move(completion), std::move(owner)));
    animation->m_start = RunLoop::main().now();
    // Blocks can nest: the outer animation is put back afterwards, so its remaining setters join
    // it and not the inner one.
    ViewAnimation* outer = currentSlot();
    currentSlot() = animation.get();
    if (animations) animations();
    currentSlot() = outer;
    // What each view's block changed is now known: the start of what is drawn.
    for (auto& weakView : animation->m_views)
        if (auto view = weakView.lock()) view->captureAnimationEnd(animation.get());
    TimeInterval total = std::max(0.0, options.delay) + std::max(0.0, options.duration);
    // The loop holds the animation through the timer's block until it ends.
    animation->m_timer = Timer::scheduled(
        total, Repeats::No, {}, [animation](Timer&) { animation->finish(true); }, RunLoopMode::Common);
    return animation;
}

void ViewAnimation::noteView(const std::shared_ptr<View>& view) {
    // A view joins once, however many of its properties change; the values it has on joining are
    // where its change starts.
    if (involves(view.get())) return;
    m_views.push_back(view);
    view->addRunningAnimation(shared_from_this());
}

bool ViewAnimation::involves(const View* view) const {
    // The entry of a dead view locks to null, so it cannot match a new view that reuses the
    // address.
    return std::any_of(m_views.begin(), m_views.end(),
                       [view](const auto& w) { return w.lock().get() == view; });
}

void ViewAnimation::cancel() {
    finish(false);
}

void ViewAnimation::finish(bool finished) {
    if (m_done) return;
    // Set before other code is called, so a cancel made from the completion returns at once. The
    // protector is needed because invalidating the timer or detaching the views may drop the last
    // reference.
    m_done = true;
    auto protector = shared_from_this();
    if (auto timer = m_timer.lock()) timer->invalidate();
    for (auto& weakView : m_views)
        if (auto view = weakView.lock()) view->removeRunningAnimation(this);
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    if (!completion) return;
    if (auto keep = m_owner.hold()) completion(finished);
}

double ViewAnimation::progress(TimeInterval now) const {
    if (m_done) return 1;
    double t = now - m_start - m_options.delay;
    if (t <= 0) return 0;
    if (m_options.duration <= 0 || t >= m_options.duration) return 1;
    double f = t / m_options.duration;
    if (m_options.springDamping > 0) {
        double zeta = std::clamp(m_options.springDamping, 0.05, 1.0);
        // Damping 0.5 at f = 0.5 gives 1 - exp(-2.5) * cos(2.5), about 1.07: the value passes the
        // end and swings back. At damping 1 the cosine stays 1 and nothing overshoots.
        return 1 - std::exp(-zeta * 10 * f) * std::cos((1 - zeta) * 10 * f);
    }
    switch (m_options.curve) {
    case AnimationCurve::Linear:
        return f;
    case AnimationCurve::EaseIn:
        return f * f;
    case AnimationCurve::EaseOut:
        return 1 - (1 - f) * (1 - f);
    case AnimationCurve::EaseInOut:
        // The halves meet at 0.5: f = 0.25 gives 0.125 and f = 0.75 gives 0.875.
        return f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    }
    return f;
}

} // namespace platform

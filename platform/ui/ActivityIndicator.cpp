/*
 * A view that spins by a repeating layer animation and ties its visibility to m_animating and
 * m_hidesWhenStopped. Starting shows it and adds the animation; stopping removes it by the same
 * key.
 */
#include "platform/ui/ActivityIndicator.h"

namespace platform {

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(ActivityIndicatorStyle style) {
    return std::shared_ptr<ActivityIndicator>(new ActivityIndicator(style));
}

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View(style == ActivityIndicatorStyle::WhiteLarge ? Rect{0, 0, 37, 37} : Rect{0, 0, 20, 20}),
      m_style(style), m_color(style == ActivityIndicatorStyle::Gray ? Color::white(0.5) : Color::white()) {
    setHidden(true);
    setUserInteractionEnabled(false);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // A spinning wheel stays visible; stopAnimating() applies the new setting later.
    if (!m_animating) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
    // A second start would otherwise add the animation again.
    if (m_animating) return;
    m_animating = true;
    setHidden(false);
    // A whole turn, 0 to 2π, ends where it began, so the repeats join without a jump.
    auto spin = LayerAnimation::basic("transform.rotation.z", 0, 2 * 3.141592653589793, 1);
    spin.repeatCount = LayerAnimation::forever();
    addAnimation(spin, "spin");
}

void ActivityIndicator::stopAnimating() {
    if (!m_animating) return;
    m_animating = false;
    removeAnimationForKey("spin");
    if (m_hidesWhenStopped) setHidden(true);
}

} // namespace platform

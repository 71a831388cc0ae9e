/*
 * Moves a gesture through its states and runs its actions. Apart from cancel, which keeps the last
 * point, each driving call stores the window point, passes it to locationChanged, sets the state
 * and then calls sendActions, so actions read current values. Began and Changed last between
 * calls, while Ended and Cancelled hold only while the actions run, after which the state is
 * Possible again.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace platform {

void GestureRecognizer::addTarget(std::weak_ptr<const void> target, Action action) {
    m_targets.push_back({WeakTarget(std::move(target)), std::move(action)});
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // m_enabled is already false here, so actions receiving Cancelled see a disabled recogniser.
    if (!enabled && (m_state == GestureState::Began || m_state == GestureState::Changed)) cancel();
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (!view) return m_location;
    return view->convertPoint_fromView(m_location, nullptr);
}

bool GestureRecognizer::canBegin() {
    if (!m_enabled || !view()) return false;
    auto d = delegate();
    return !d || d->gestureRecognizerShouldBegin(*this);
}

void GestureRecognizer::sendActions() {
    auto protector = shared_from_this();
    // Loops over a copy, since an action may call addTarget, and growing m_targets would
    // invalidate the iteration.
    auto targets = m_targets;
    for (auto& t : targets) {
        if (!t.action) continue;
        if (auto keep = t.target.hold()) t.action(*this);
    }
}

bool GestureRecognizer::recognize(Point location) {
    m_location = location;
    if (!canBegin()) return false;
    locationChanged(location);
    m_state = GestureState::Ended;
    sendActions();
    m_state = GestureState::Possible;
    return true;
}

bool GestureRecognizer::begin(Point location) {
    // Stored before canBegin so that the delegate can use locationInView to decide; a refusal
    // leaves the state as it was.
    m_location = location;
    if (!canBegin()) return false;
    locationChanged(location);
    m_state = GestureState::Began;
    sendActions();
    return true;
}

void GestureRecognizer::change(Point location) {
    if (m_state != GestureState::Began && m_state != GestureState::Changed) return;
    m_location = location;
    locationChanged(location);
    m_state = GestureState::Changed;
    sendActions();
}

void GestureRecognizer::end(Point location) {
    if (m_state != GestureState::Began && m_state != GestureState::Changed) return;
    m_location = location;
    locationChanged(location);
    m_state = GestureState::Ended;
    sendActions();
    m_state = GestureState::Possible;
}

void GestureRecognizer::cancel() {
    if (m_state != GestureState::Began && m_state != GestureState::Changed) return;
    m_state = GestureState::Cancelled;
    sendActions();
    m_state = GestureState::Possible;
}

} // namespace platform

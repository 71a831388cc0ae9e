/*
 * Keeps a control's state flags and its list of target actions, and turns a tap into TouchDown and
 * TouchUpInside events that run the matching actions.
 */
#include "platform/ui/Control.h"

namespace platform {

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
}

void Control::setSelected(bool selected) {
    m_selected = selected;
}

// Flags add up: a disabled, selected control gives 2 | 4 = 6.
ControlState Control::state() const {
    auto s = ControlState::Normal;
    if (m_highlighted) s = s | ControlState::Highlighted;
    if (!m_enabled) s = s | ControlState::Disabled;
    if (m_selected) s = s | ControlState::Selected;
    return s;
}

void Control::addTarget(std::weak_ptr<const void> target, ControlEvent events, Action action) {
    m_targets.push_back({WeakTarget(std::move(target)), events, std::move(action)});
}

void Control::removeTarget(const std::weak_ptr<const void>& target, ControlEvent events) {
    std::erase_if(m_targets, [&](const Target& t) {
        // One shared event is enough to drop the whole entry, including its other events.
        return t.target.isSameAs(target) &&
               (events == ControlEvent::AllEvents || intersects(t.events, events));
    });
}

bool Control::hasActions(ControlEvent events) const {
    for (auto& t : m_targets)
        if (intersects(t.events, events)) return true;
    return false;
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    auto protector = self<Control>();
    auto targets = m_targets; // an action may add or remove targets
    // Works on the copy, so an action added during the loop first runs with the next event, and
    // one removed still runs in this one.
    for (auto& t : targets) {
        if (!intersects(t.events, events) || !t.action) continue;
        if (auto keep = t.target.hold()) t.action(*this);
    }
}

bool Control::handleTap(Point) {
    if (!m_enabled) return true; // a disabled control swallows the touch
    auto protector = self<Control>();
    m_highlighted = true;
    sendActionsForControlEvents(ControlEvent::TouchDown);
    // Cleared first, so TouchUpInside actions see the control no longer highlighted.
    m_highlighted = false;
    sendActionsForControlEvents(ControlEvent::TouchUpInside);
    return true;
}

} // namespace platform

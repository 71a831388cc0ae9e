/*
 * Keeps the on/off state and offers two ways to change it, a tap that reports the flip and a
 * silent setter.
 */
#include "platform/ui/Switch.h"

namespace platform {

std::shared_ptr<Switch> Switch::create(Rect frame) {
    return std::shared_ptr<Switch>(new Switch(frame));
}

void Switch::setOn(bool on, bool) {
    m_on = on;
}

bool Switch::handleTap(Point) {
    if (!isEnabled()) return true;
    // Holds the switch until the actions return, since one of them may release it.
    auto protector = self<Switch>();
    m_on = !m_on;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

std::string Switch::inspectionLine() const {
    std::string line = "switch";
    if (!accessibilityIdentifier().empty()) line += " #" + accessibilityIdentifier();
    line += m_on ? " on" : " off";
    if (!isEnabled()) line += " (disabled)";
    return line;
}

} // namespace platform

/*
 * Builds the ring from a frame and a colour, with user interaction switched off because it is
 * there only to be seen.
 */
#include "platform/ui/SpinnerRing.h"

namespace platform {

std::shared_ptr<SpinnerRing> SpinnerRing::create(Rect frame, Color color) {
    return std::shared_ptr<SpinnerRing>(new SpinnerRing(frame, color));
}

SpinnerRing::SpinnerRing(Rect frame, Color color) : View(frame), m_color(color) {
    setUserInteractionEnabled(false);
}

void SpinnerRing::setColor(Color color) {
    m_color = color;
}

} // namespace platform

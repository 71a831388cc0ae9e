// The turning part of the loading spinner: a faint circle with a bright arc on it, drawn inside
// the view's bounds. It turns by a keyed "transform.rotation.z" animation on itself, so only the
// ring turns and a title beside it stays upright.
#pragma once

#include "platform/ui/View.h"

namespace platform {

class SpinnerRing : public View {
public:
    static constexpr double lineWidth = 3;
    // How much of the circle the bright arc covers, in radians.
    static constexpr double arcLength = 2.0;

    static std::shared_ptr<SpinnerRing> create(Rect frame, Color color);

    // The arc's colour; the circle under it is the same colour, faint. Green by default.
    Color color() const { return m_color; }
    void setColor(Color color);

    std::string className() const override { return "SpinnerRing"; }

private:
    SpinnerRing(Rect frame, Color color);
    Color m_color;
};

} // namespace platform

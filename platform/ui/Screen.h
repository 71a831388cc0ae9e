// The phone's screen: its size in points and its scale (pixels per point). By default a
// 375 x 667 point screen of scale 2 (750 x 1334 pixels). Tests and the simulator set other sizes.
#pragma once

#include "platform/graphics/Geometry.h"

namespace platform {

template <typename T> class NoDestructor;

class Screen {
public:
    static Screen& main();

    Rect bounds() const { return {0, 0, m_size.width, m_size.height}; }
    double scale() const { return m_scale; }
    // Pixel sizes, truncated as the app computes them.
    int pixelWidth() const { return int(m_size.width * m_scale); }
    int pixelHeight() const { return int(m_size.height * m_scale); }
    void setSize(Size points, double scale);
    // Restores the default screen.
    void resetForTesting() { setSize({375, 667}, 2); }

private:
    friend class NoDestructor<Screen>;
    Screen() = default;
    Size m_size{375, 667};
    double m_scale = 2;
};

} // namespace platform

// What the screen shows in a rectangle, by its pixels: the key window rendered as the simulator's
// screenshots are, and the count of pixels near a colour inside a rectangle of points.
//
//     ScreenPixels screen;                                           // renders the key window now
//     EXPECT_GT(screen.count(button->convertRect_toView(button->bounds(), nullptr), green), 100);
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::test {

class ScreenPixels {
public:
    ScreenPixels() {
        if (auto window = Window::keyWindow()) m_shot = ViewRenderer::render(*window);
    }
    const std::shared_ptr<Image>& image() const { return m_shot; }

    // Pixels inside `rect` (points of the window) within `tolerance` (0 to 1, per channel) of `colour`.
    int count(Rect rect, Color colour, double tolerance = 0.06) const {
        if (!m_shot) return 0;
        int hits = 0;
        for (int y = int(rect.minY()); y < int(std::ceil(rect.maxY())); ++y)
            for (int x = int(rect.minX()); x < int(std::ceil(rect.maxX())); ++x) {
                if (near(m_shot->pixelAt(x, y), colour, tolerance)) ++hits;
            }
        return hits;
    }

    // The smallest rectangle holding every pixel of `rect` near `colour` (empty when none is): the
    // shape a picture's patch of that colour takes on screen.
    Rect extent(Rect rect, Color colour, double tolerance = 0.06) const {
        int minX = 0, minY = 0, maxX = -1, maxY = -1;
        for (int y = int(rect.minY()); m_shot && y < int(std::ceil(rect.maxY())); ++y)
            for (int x = int(rect.minX()); x < int(std::ceil(rect.maxX())); ++x)
                if (near(m_shot->pixelAt(x, y), colour, tolerance)) {
                    if (maxX < minX) minX = maxX = x, minY = maxY = y;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        if (maxX < minX) return {};
        return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
    }

private:
    static bool near(Color c, Color colour, double tolerance) {
        return std::abs(c.red - colour.red) <= tolerance && std::abs(c.green - colour.green) <= tolerance &&
               std::abs(c.blue - colour.blue) <= tolerance && c.alpha > 0.5;
    }
    std::shared_ptr<Image> m_shot;
};

} // namespace platform::test

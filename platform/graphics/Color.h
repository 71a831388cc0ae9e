// RGBA colour with components in 0...1.
#pragma once

#include <cstdint>

namespace platform {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 0;

    static Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    // 0xRRGGBB
    static Color hex(uint32_t rgb, double a = 1.0) {
        return Color::rgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, a);
    }
    // A grey of brightness `w`; white() is opaque white.
    static Color white(double w = 1.0, double a = 1.0) { return {w, w, w, a}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    bool isClear() const { return alpha <= 0; }
    bool operator==(const Color&) const = default;
};

} // namespace platform

// Points, sizes, rectangles and edge insets, in points (not pixels), origin at the top left.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Corners of a rectangle, as a set: the ones a rounded shape curves (the others stay square).
enum class RectCorner : unsigned char {
    None = 0,
    // One bit a corner, so sets combine by OR: Top is 3, Bottom 12, All 15.
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 4,
    BottomRight = 8,
    Top = TopLeft | TopRight,
    Bottom = BottomLeft | BottomRight,
    All = Top | Bottom
};
constexpr RectCorner operator|(RectCorner a, RectCorner b) {
    return RectCorner(static_cast<unsigned char>(a) | static_cast<unsigned char>(b));
}
// True when the two share at least one corner, even if `corner` is itself a wider set:
// contains(TopLeft, Top) holds. None is in no set.
constexpr bool contains(RectCorner set, RectCorner corner) {
    return (static_cast<unsigned char>(set) & static_cast<unsigned char>(corner)) != 0;
}

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// A size may be negative: x() and width() return it as stored, while minX() to maxY() put the
// edges in order, so {10, 0, -4, 5} spans x from 6 to 10. Equality compares stored fields, so that
// one differs from {6, 0, 4, 5}.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // A negative side counts as empty, so intersects() is false for such a rectangle though
    // contains() may hold.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // The right and bottom edges lie outside, so neighbours sharing an edge never both claim a
    // point.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() &&
               r.minY() < maxY();
    }
    // Rectangles that only touch give the zero rectangle at (0, 0). {0, 0, 10, 10} with {6, 4, 10,
    // 10} gives {6, 4, 4, 6}.
    Rect intersection(const Rect& r) const {
        if (!intersects(r)) return {};
        double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    // Both sides move, so the width loses dx twice; negative values grow it. Nothing is clamped: a
    // width of 10 inset by 6 becomes -2, which isEmpty() reports.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
                size.height - e.top - e.bottom};
    }
    bool operator==(const Rect&) const = default;
};

std::string toString(const Rect& r);

} // namespace platform

// Frame geometry by edge, centre, size and origin, so layout code can move or resize a view by one
// value while the rest of its frame stays.
//
// Getters read the frame's minimum and maximum edges, so a frame with a negative width or height
// still gives sensible edges. setWidth, setHeight and setOrigin standardise the new frame (a
// negative width or height becomes positive and the origin moves by it); the other setters set the
// frame or centre as computed.
//
//     ViewSize::setRight(*label, ViewSize::width(*cell) - 10);   // label's right edge 10 pt from the cell's
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

namespace veltrox {

class ViewSize {
public:
    ViewSize() = delete;

    static double left(const platform::View& view);
    static void setLeft(platform::View& view, double left);
    static double top(const platform::View& view);
    static void setTop(platform::View& view, double top);
    static double right(const platform::View& view);
    static void setRight(platform::View& view, double right);
    static double bottom(const platform::View& view);
    static void setBottom(platform::View& view, double bottom);
    static double width(const platform::View& view);
    static void setWidth(platform::View& view, double width);
    static double height(const platform::View& view);
    static void setHeight(platform::View& view, double height);
    static platform::Size size(const platform::View& view);
    static void setSize(platform::View& view, platform::Size size);
    static platform::Point origin(const platform::View& view);
    static void setOrigin(platform::View& view, platform::Point origin);
    static double centerX(const platform::View& view);
    static void setCenterX(platform::View& view, double x);
    static double centerY(const platform::View& view);
    static void setCenterY(platform::View& view, double y);

    // The same rectangle with a non-negative width and height.
    static platform::Rect standardized(const platform::Rect& rect);
};

} // namespace veltrox

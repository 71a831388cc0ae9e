/*
 * Reads and changes a view's geometry through its frame, or through its centre for the two centre
 * values. Each frame setter takes the current frame, replaces one part and hands the whole frame
 * back in a single setFrame call, so nothing is kept between calls. Because setRight and setBottom
 * work from the size at that moment, a resize belongs before them.
 */
#include "Common/Util/ViewSize.h"

#include "platform/ui/View.h"

#include <cmath>

namespace veltrox {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::View;

Rect ViewSize::standardized(const Rect& rect) {
    // minX and minY are the smaller edges whatever the sign of the size: x 10 with width -4
    // becomes x 6 with width 4, which covers the same area.
    return {rect.minX(), rect.minY(), std::abs(rect.width()), std::abs(rect.height())};
}

double ViewSize::left(const View& view) {
    return view.frame().minX();
}

void ViewSize::setLeft(View& view, double left) {
    Rect frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
}

double ViewSize::top(const View& view) {
    return view.frame().minY();
}

void ViewSize::setTop(View& view, double top) {
    Rect frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
}

double ViewSize::right(const View& view) {
    return view.frame().maxX();
}

void ViewSize::setRight(View& view, double right) {
    Rect frame = view.frame();
    // Moves the view without stretching it: a frame 40 wide with right = 100 gets x 60.
    frame.origin.x = right - frame.width();
    view.setFrame(frame);
}

double ViewSize::bottom(const View& view) {
    return view.frame().maxY();
}

void ViewSize::setBottom(View& view, double bottom) {
    Rect frame = view.frame();
    frame.origin.y = bottom - frame.height();
    view.setFrame(frame);
}

double ViewSize::width(const View& view) {
    return std::abs(view.frame().width());
}

void ViewSize::setWidth(View& view, double width) {
    Rect frame = view.frame();
    frame.size.width = width;
    view.setFrame(standardized(frame));
}

double ViewSize::height(const View& view) {
    return std::abs(view.frame().height());
}

void ViewSize::setHeight(View& view, double height) {
    Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(standardized(frame));
}

Size ViewSize::size(const View& view) {
    // The sign is kept as stored, so this can differ from width() and height(), which drop it.
    return view.frame().size;
}

void ViewSize::setSize(View& view, Size size) {
    view.setFrame({view.frame().origin, size});
}

Point ViewSize::origin(const View& view) {
    return view.frame().origin;
}

void ViewSize::setOrigin(View& view, Point origin) {
    // With a negative stored width the given point is the right edge: x 50 and width -20 are set
    // as x 30 and width 20.
    view.setFrame(standardized({origin, view.frame().size}));
}

double ViewSize::centerX(const View& view) {
    return view.center().x;
}

void ViewSize::setCenterX(View& view, double x) {
    view.setCenter({x, view.center().y});
}

double ViewSize::centerY(const View& view) {
    return view.center().y;
}

void ViewSize::setCenterY(View& view, double y) {
    view.setCenter({view.center().x, y});
}

} // namespace veltrox

/*
 * Prints a rectangle's stored fields, signs kept, at %g's six significant digits.
 */
#include "platform/graphics/Geometry.h"

#include <cstdio>

namespace platform {

std::string toString(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%g, %g, %g, %g}", r.x(), r.y(), r.width(), r.height());
    return buf;
}

} // namespace platform

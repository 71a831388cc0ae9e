#include "platform/ui/Screen.h"

namespace platform {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::setSize(Size points, double scale) {
    m_size = points;
    m_scale = scale > 0 ? scale : 1;
}

} // namespace platform

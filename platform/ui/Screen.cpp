/*
 * Holds the one process-wide screen, created on first use together with a test reset that restores
 * its default size and scale.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"

namespace platform {

Screen& Screen::main() {
    static NoDestructor<Screen> screen;
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting([] { Screen::main().resetForTesting(); });
    return *screen;
}

void Screen::setSize(Size points, double scale) {
    m_size = points;
    // A scale of zero or less becomes 1.
    m_scale = scale > 0 ? scale : 1;
}

} // namespace platform

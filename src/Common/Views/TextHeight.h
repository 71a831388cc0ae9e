// The height a label of a server's text takes where the screen gives it the lines it needs.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

// The lines the label's text needs at `width`, rounded up to whole points, and at least `least`
// (what the block around it was drawn for); `least` for no text.
double textHeight(const platform::Label& label, double width, double least = 0);

} // namespace veltrox

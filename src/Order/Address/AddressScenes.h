// The scenes of the user's delivery addresses: the list (also as a picker) and the editor.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerAddressScenes(platform::Storyboard& board);

} // namespace veltrox

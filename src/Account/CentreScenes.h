// The personal centre's scenes and segues of the storyboard "Main".
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

// Registers the discover tab ("findController"), the profile page and its
// editors, the information pages and the message detail.
void registerCentreScenes(platform::Storyboard& board);

} // namespace veltrox

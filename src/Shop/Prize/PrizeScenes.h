// The scenes of the content server's prize lottery: the list of the user's prizes and a prize's
// detail.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerPrizeScenes(platform::Storyboard& board);

} // namespace veltrox

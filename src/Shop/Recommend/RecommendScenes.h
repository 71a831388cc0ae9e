// The scenes of the recommended apps: the three categories and a topic page.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerRecommendScenes(platform::Storyboard& board);

} // namespace veltrox

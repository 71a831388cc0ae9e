// The news tab's scenes in the storyboard "Main".
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

// "newsController": the news tab.
void registerNewsScenes(platform::Storyboard& board);

} // namespace veltrox

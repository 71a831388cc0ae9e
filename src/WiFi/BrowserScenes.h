// The in-app browser's scene of the storyboard "Main".
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

// Registers "webViewController".
void registerBrowserScenes(platform::Storyboard& board);

} // namespace veltrox

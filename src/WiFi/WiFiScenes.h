// The Wi-Fi tab's scenes and segues of the storyboard "Main".
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

// Registers the tab ("wifiController"), its usage history and its help page.
void registerWiFiScenes(platform::Storyboard& board);

} // namespace veltrox

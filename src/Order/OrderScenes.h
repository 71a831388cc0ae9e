// The scenes that follow an order after it is placed: the order detail and the user's orders.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerOrderScenes(platform::Storyboard& board);

} // namespace veltrox

// The scene of the user's vouchers.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerVoucherScenes(platform::Storyboard& board);

} // namespace veltrox

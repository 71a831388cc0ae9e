// The scenes of the shop's lottery: the lottery goods list, the user's lottery entries, a draw
// result, and the shop account hub.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerLotteryScenes(platform::Storyboard& board);

} // namespace veltrox

// The scenes of refunds and returns: the application, the refund information and progress, and
// the return waybill.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerRefundScenes(platform::Storyboard& board);

} // namespace veltrox

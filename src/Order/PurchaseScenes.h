// The scenes of a purchase after the goods page: order confirmation, delivery chooser, contact
// phone, payment.
#pragma once

#include "platform/ui/Forward.h"

namespace veltrox {

void registerPurchaseScenes(platform::Storyboard& board);

} // namespace veltrox

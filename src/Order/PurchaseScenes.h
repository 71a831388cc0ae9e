// The scenes of a purchase after the goods page: order confirmation, delivery chooser, contact
// phone, payment.
#pragma once

namespace platform {
class Storyboard;
}

namespace veltrox {

void registerPurchaseScenes(platform::Storyboard& board);

} // namespace veltrox

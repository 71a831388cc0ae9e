/*
 * Registers both address screens by name; ReceiverListController::pushEditor asks the storyboard
 * for the editor as "addReceiverController", so that string must match in both places.
 */
#include "Order/Address/AddressScenes.h"

#include "Order/Address/AddReceiverController.h"
#include "Order/Address/ReceiverListController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerAddressScenes(platform::Storyboard& board) {
    board.registerScene("receiverListController", [] { return ReceiverListController::create(); });
    board.registerScene("addReceiverController", [] { return AddReceiverController::create(); });
}

} // namespace veltrox

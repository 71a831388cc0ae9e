/*
 * Registers the purchase screens on a storyboard, pairing each identifier with a factory lambda.
 * No controller is built by the lambdas being written here: create() runs when a lambda is called,
 * and gives a new screen each time.
 */
#include "Order/PurchaseScenes.h"

#include "Order/ChangeOrderMobilController.h"
#include "Order/ChooseDeliveryController.h"
#include "Order/ConfirmOrderController.h"
#include "Order/PayOrderController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerPurchaseScenes(platform::Storyboard& board) {
    board.registerScene("confirmOrderController", [] { return ConfirmOrderController::create(); });
    board.registerScene("chooseDeliveryController", [] { return ChooseDeliveryController::create(); });
    board.registerScene("changeOrderMobilController", [] { return ChangeOrderMobilController::create(); });
    board.registerScene("payOrderController", [] { return PayOrderController::create(); });
}

} // namespace veltrox

/*
 * Registers the refund screens with the storyboard, each under an id and with a function that
 * creates it, so that other pages can open them without including their headers.
 */
#include "Refund/RefundScenes.h"

#include "Refund/DeliveryChooseController.h"
#include "Refund/InputDeliveryController.h"
#include "Refund/RefundDetailController.h"
#include "Refund/RefundMsgController.h"
#include "Refund/RefundSuccessController.h"
#include "Refund/RefundTableViewController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerRefundScenes(platform::Storyboard& board) {
    // The order detail reaches this id and "refundMsgController" by name, so renaming either means
    // changing it there too.
    board.registerScene("refundTableViewController", [] { return RefundTableViewController::create(); });
    board.registerScene("refundSuccessController", [] { return RefundSuccessController::create(); });
    board.registerScene("refundMsgController", [] { return RefundMsgController::create(); });
    board.registerScene("refundDetailController", [] { return RefundDetailController::create(); });
    board.registerScene("inputDeliveryController", [] { return InputDeliveryController::create(); });
    board.registerScene("deliveryChooseController", [] { return DeliveryChooseController::create(); });
}

} // namespace veltrox

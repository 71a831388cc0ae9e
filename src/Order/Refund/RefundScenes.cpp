/*
 * Ties the scene names of the refund pages to the factories that make them. Pages ask for a scene
 * by name and cast it to the class they expect, as RefundSuccessController::lookDetail() does with
 * "refundDetailController"; a changed name or class here makes such a cast fail and the page is
 * not opened.
 */
#include "Order/Refund/RefundScenes.h"

#include "Order/Refund/DeliveryChooseController.h"
#include "Order/Refund/InputDeliveryController.h"
#include "Order/Refund/RefundDetailController.h"
#include "Order/Refund/RefundMsgController.h"
#include "Order/Refund/RefundSuccessController.h"
#include "Order/Refund/RefundTableViewController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerRefundScenes(platform::Storyboard& board) {
    board.registerScene("refundTableViewController", [] { return RefundTableViewController::create(); });
    board.registerScene("refundSuccessController", [] { return RefundSuccessController::create(); });
    board.registerScene("refundMsgController", [] { return RefundMsgController::create(); });
    board.registerScene("refundDetailController", [] { return RefundDetailController::create(); });
    board.registerScene("inputDeliveryController", [] { return InputDeliveryController::create(); });
    board.registerScene("deliveryChooseController", [] { return DeliveryChooseController::create(); });
}

} // namespace veltrox

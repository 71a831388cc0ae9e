/*
 * Registers a factory under each scene name; no controller is created until the board runs the
 * factory for that name.
 */
#include "Order/OrderScenes.h"

#include "Order/MyOrdersController.h"
#include "Order/OrderDetailController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerOrderScenes(platform::Storyboard& board) {
    board.registerScene("orderDetailController", [] { return OrderDetailController::create(); });
    board.registerScene("myOrdersController", [] { return MyOrdersController::create(); });
}

} // namespace veltrox

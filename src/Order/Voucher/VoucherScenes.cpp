/*
 * Makes the voucher list available under its scene id in the storyboard the caller passes in.
 */
#include "Order/Voucher/VoucherScenes.h"

#include "Order/Voucher/MyVouchersController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerVoucherScenes(platform::Storyboard& board) {
    board.registerScene("myVouchersController", [] { return MyVouchersController::create(); });
}

} // namespace veltrox

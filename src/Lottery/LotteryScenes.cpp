/*
 * Registers four lottery screens with a storyboard, each under a scene name and with a factory
 * that builds its controller.
 */
#include "Lottery/LotteryScenes.h"

#include "Lottery/LotteryController.h"
#include "Lottery/LotteryResultController.h"
#include "Lottery/MyAccountController.h"
#include "Lottery/MyLotteryController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerLotteryScenes(platform::Storyboard& board) {
    // The lambdas capture nothing, so they stay valid after this function returns.
    board.registerScene("lotteryController", [] { return LotteryController::create(); });
    board.registerScene("myLotteryController", [] { return MyLotteryController::create(); });
    board.registerScene("lotteryResultController", [] { return LotteryResultController::create(); });
    board.registerScene("myAccountController", [] { return MyAccountController::create(); });
}

} // namespace veltrox

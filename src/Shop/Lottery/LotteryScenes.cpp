/*
 * Ties three scene ids to the create() functions of their controllers. The ids are matched as
 * text: MyLotteryController opens a draw result through "lotteryResultController", so both
 * spellings must stay equal.
 */
#include "Shop/Lottery/LotteryScenes.h"

#include "Shop/Lottery/LotteryController.h"
#include "Shop/Lottery/LotteryResultController.h"
#include "Shop/Lottery/MyLotteryController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerLotteryScenes(platform::Storyboard& board) {
    board.registerScene("lotteryController", [] { return LotteryController::create(); });
    board.registerScene("myLotteryController", [] { return MyLotteryController::create(); });
    board.registerScene("lotteryResultController", [] { return LotteryResultController::create(); });
}

} // namespace veltrox

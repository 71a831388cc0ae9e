/*
 * Makes the two prize screens available by scene id, each through its own factory.
 */
#include "Prize/PrizeScenes.h"

#include "Prize/LotteryListController.h"
#include "Prize/PirzeDetailController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerPrizeScenes(platform::Storyboard& board) {
    board.registerScene("lotteryListController", [] { return LotteryListController::create(); });
    // The id and the class are spelled differently; lookups go by the id.
    board.registerScene("prizeDetailController", [] { return PirzeDetailController::create(); });
}

} // namespace veltrox

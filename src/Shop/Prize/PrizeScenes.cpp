/*
 * Ties two scene names to the create() calls of their screens; a screen is made when its factory
 * runs, not at registration.
 */
#include "Shop/Prize/PrizeScenes.h"

#include "Shop/Prize/LotteryListController.h"
#include "Shop/Prize/PirzeDetailController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerPrizeScenes(platform::Storyboard& board) {
    board.registerScene("lotteryListController", [] { return LotteryListController::create(); });
    board.registerScene("prizeDetailController", [] { return PirzeDetailController::create(); });
}

} // namespace veltrox

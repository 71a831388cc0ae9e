/*
 * Ties two scene names to the create() calls of their screens; the board given keeps no screen,
 * only the way to make one.
 */
#include "Shop/Recommend/RecommendScenes.h"

#include "Shop/Recommend/ShopTopicController.h"
#include "Shop/Recommend/ShopViewController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerRecommendScenes(platform::Storyboard& board) {
    board.registerScene("shopViewController", [] { return ShopViewController::create(); });
    board.registerScene("shopTopicController", [] { return ShopTopicController::create(); });
}

} // namespace veltrox

#include "app/Scenes.h"

#include "Account/FeedbackController.h"
#include "Account/ShakeFeedbackController.h"
#include "Common/Views/AreaController.h"
#include "Common/Views/MsgListController.h"
#include "Common/Views/SelectAreaController.h"
#include "app/PlaceholderViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace veltrox {

namespace {

void placeholder(platform::Storyboard& board, const std::string& id) {
    board.registerScene(id, [id] { return PlaceholderViewController::create(id); });
}

// A placeholder that comes wrapped in its own navigation stack (scenes that are stacks).
void placeholderStack(platform::Storyboard& board, const std::string& id) {
    board.registerScene(
        id, [id] { return platform::NavigationController::create(PlaceholderViewController::create(id)); });
}

} // namespace

void registerMainStoryboard() {
    auto board = platform::Storyboard::named("Main");

    // Screens not built yet. Replace a line when its screen lands.
    placeholderStack(*board, "logon");
    for (const char* id : {"launch",
                           "main",
                           "wifiController",
                           "newsController",
                           "findController",
                           "webViewController",
                           "specialController",
                           "pictureListController",
                           "goodsDetailController",
                           "confirmOrderController",
                           "payOrderController",
                           "buySuccessController",
                           "orderDetailController",
                           "introductionController",
                           "setupController",
                           "msgDetailController",
                           "feedbackListController",
                           "feedbackDetailController",
                           "myCollectionController",
                           "lotteryListController"})
        placeholder(*board, id);

    board->registerScene("msgListController", [] { return MsgListController::create(); });
    board->registerScene("areaController", [] { return AreaController::create(); });
    board->registerScene("selectAreaController", [] { return SelectAreaController::create(); });
    for (const char* level : {"province", "city", "district"})
        board->registerSegue(level, "selectAreaController", platform::SegueKind::Push);
    board->registerScene("feedbackController", [] { return FeedbackController::create(); });
    board->registerScene("shakeFeedbackController", [] { return ShakeFeedbackController::create(); });

    board->setInitialScene("launch");
}

} // namespace veltrox

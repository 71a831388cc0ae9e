#include "app/Scenes.h"

#include "Common/Views/AreaController.h"
#include "Common/Views/MsgListController.h"
#include "Common/Views/SelectAreaController.h"
#include "app/LaunchViewController.h"
#include "app/PlaceholderViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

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

    board->registerScene("launch", [] { return LaunchViewController::create(); });
    board->registerScene("main", [] { return platform::TabBarController::create(); });

    // Screens not built yet. Replace a line when its screen lands.
    placeholderStack(*board, "logon");
    for (const char* id : {"wifiController",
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
                           "shakeFeedbackController",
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

    board->setInitialScene("launch");
}

} // namespace veltrox

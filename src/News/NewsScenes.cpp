/*
 * Registers the news screens with the storyboard: each scene name gets a factory that calls its
 * controller's create(), and one push segue leads to the column manager.
 */
#include "News/NewsScenes.h"

#include "News/ColumnManageController.h"
#include "News/MyCollectionController.h"
#include "News/NewsController.h"
#include "News/NewsSearchController.h"
#include "News/PictureListController.h"
#include "News/SpecialController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerNewsScenes(platform::Storyboard& board) {
    board.registerScene("newsController", [] { return NewsController::create(); });
    board.registerScene("specialController", [] { return SpecialController::create(); });
    board.registerScene("pictureListController", [] { return PictureListController::create(); });
    board.registerScene("columnManageController", [] { return ColumnManageController::create(); });
    // The second argument is the scene name registered just above; the two strings have to stay
    // equal, or the segue would name a scene that is not registered.
    board.registerSegue("columnManage", "columnManageController", platform::SegueKind::Push);
    board.registerScene("myCollectionController", [] { return MyCollectionController::create(); });
    board.registerScene("newsSearchController", [] { return NewsSearchController::create(); });
}

} // namespace veltrox

#include "News/NewsScenes.h"

#include "News/NewsController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerNewsScenes(platform::Storyboard& board) {
    board.registerScene("newsController", [] { return NewsController::create(); });
}

} // namespace veltrox

// The news tab's scenes in the storyboard "Main".
#pragma once

namespace platform {
class Storyboard;
}

namespace veltrox {

// "newsController": the news tab.
void registerNewsScenes(platform::Storyboard& board);

} // namespace veltrox

// The in-app browser's scene of the storyboard "Main".
#pragma once

namespace platform {
class Storyboard;
}

namespace veltrox {

// Registers "webViewController".
void registerBrowserScenes(platform::Storyboard& board);

} // namespace veltrox

/*
 * Ties the browser's scene name to a factory that calls WebViewController::create() whenever it
 * runs.
 */
#include "WiFi/BrowserScenes.h"

#include "WiFi/WebViewController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerBrowserScenes(platform::Storyboard& board) {
    board.registerScene("webViewController", [] { return WebViewController::create(); });
}

} // namespace veltrox

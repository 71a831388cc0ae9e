/*
 * Registers a factory for each of the Wi-Fi tab's three scenes and points the two segues at
 * theirs.
 */
#include "WiFi/WiFiScenes.h"

#include "WiFi/WiFiController.h"
#include "WiFi/WiFiHelpController.h"
#include "WiFi/WiFiHistoryController.h"

#include "platform/ui/Storyboard.h"

namespace veltrox {

void registerWiFiScenes(platform::Storyboard& board) {
    board.registerScene("wifiController", [] { return WiFiController::create(); });
    board.registerScene("wifiHistoryController", [] { return WiFiHistoryController::create(); });
    board.registerScene("wifiHelpController", [] { return WiFiHelpController::create(); });
    // The second name must match a scene registered above; the segue's own name comes from the
    // controller that performs it.
    board.registerSegue(WiFiController::historySegue, "wifiHistoryController");
    board.registerSegue(WiFiController::helpSegue, "wifiHelpController");
}

} // namespace veltrox

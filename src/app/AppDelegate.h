// The application delegate: the start-up sequence, the app-wide state every screen reaches through
// AppDelegate::shared(), the life-cycle callbacks, hotspot detection (SSID and gateway probe),
// remote notifications and the 300-second upload of usage statistics and the error log.
//
// Main thread, except `isInnerIP`, which the probe thread writes.
//
//     auto& app = platform::Application::shared();
//     app.setDelegate(AppDelegate::create());
//     app.launch(options);                         // window with the storyboard's launch scene
//     if (AppDelegate::shared()->isInnerIP) ...
#pragma once

#include "Model/AdvertList.h"
#include "Model/UserInfo.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/ApplicationDelegate.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MediaPlayer;
class NavigationController;
class ViewController;
} // namespace platform

namespace veltrox {

class AppDelegate : public platform::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create();
    // The shared application object's delegate, when it is an AppDelegate.
    static std::shared_ptr<AppDelegate> shared();

    // Global state. The local Wi-Fi's reachability monitor is the simulated device's change
    // notification, observed at start-up.
    std::shared_ptr<AdvertList> advertList;
    std::shared_ptr<platform::MediaPlayer> movie;
    bool isBackground = false;
    bool isPlay = false;
    std::string nasIp;
    std::string userIp;
    nlohmann::json advDict = nlohmann::json::object();
    std::string pushFlg;
    std::shared_ptr<UserInfo> userInfo;
    bool isShake = false;
    bool shakeTipsFlg = false;
    nlohmann::json pushDict; // null until a content push launched the app
    std::atomic<bool> isInnerIP{false};

    // Life cycle.
    bool application_didFinishLaunchingWithOptions(platform::Application&,
                                                   const nlohmann::json& options) override;
    void applicationDidEnterBackground(platform::Application&) override;
    void applicationWillEnterForeground(platform::Application&) override;
    void applicationDidBecomeActive(platform::Application&) override;
    void applicationWillTerminate(platform::Application&) override;
    bool application_openURL_options(platform::Application&, const std::string& url,
                                     const nlohmann::json& options) override;

    // Remote notifications.
    void application_didRegisterUserNotificationSettings(platform::Application&, uint32_t types) override;
    void
    application_didRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                                 const std::vector<uint8_t>& token) override;
    void application_didReceiveRemoteNotification(platform::Application&,
                                                  const nlohmann::json& payload) override;

    // The device header "pubHeader" as start-up and a new device token build it.
    static nlohmann::json buildPubHeader();

    // Hotspot detection.
    // The current network's information ({"SSID": ...}), or nothing when the phone is on no Wi-Fi.
    static std::optional<nlohmann::json> fetchSSIDInfo();
    // Stores the current SSID (or the empty text) under "SSID" and synchronises.
    static void storeCurrentSSID();
    // One of the operator's SSIDs (the setting "operatorSSIDs"), compared exactly.
    static bool isOperatorSSID(const std::string& ssid);
    void reachabilityChanged();
    void updateInterfaceWithReachability();
    // The probe loop; runs on a thread of its own until the SSID leaves the operator network or the
    // probe page answers the success text.
    void ckeckConnect();
    // The text of the first child of the body of an HTML page (libxml2's HTML parser); nothing when
    // the page cannot be parsed or the body does not begin with content.
    static std::optional<std::string> probePageText(const std::string& html);

    // Usage statistics and the error log.
    void updateAppUseTimes();
    static void updateAppUseTimeOnce();
    void uploadStatistics();
    // Reads the user's counters, sends them, and on success takes away exactly what was sent.
    static void uploadCounters();

    // The scene on top of the key window (or of the first normal-level window).
    static std::shared_ptr<platform::ViewController> activityViewController();

    // The uncaught-exception handler (installed only when output is not a terminal and the device is
    // not a simulator).
    static void redirectNSLogToDocumentFolder();
    static bool exceptionHandlerInstalled();

    // Probe threads still running (tests wait for them before the sandbox goes).
    static int runningProbes();

protected:
    AppDelegate() = default;

private:
    void startProbeThread();

    std::shared_ptr<platform::Timer> m_uploadTimer;
};

} // namespace veltrox

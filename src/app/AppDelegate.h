// The application delegate: the start-up sequence, the app-wide state every screen reaches through
// AppDelegate::shared(), the life-cycle callbacks, hotspot detection (the SSID; the gateway probe is
// HotspotProbe) and remote notifications. The usage upload is UsageUploader's, the crash log
// CrashLog's; the methods named after their jobs here forward to them.
//
// Main thread; `isInnerIP()` may be read from any thread.
//
//     auto& app = platform::Application::shared();
//     app.setDelegate(AppDelegate::create());
//     app.launch(options);                         // window with the storyboard's launch scene
//     if (AppDelegate::shared()->isInnerIP()) ...
#pragma once

#include "Model/AdvertInfo.h"
#include "Model/AdvertList.h"
#include "Model/UserInfo.h"

#include "platform/device/Forward.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Forward.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class HotspotProbe;
class UsageUploader;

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
    // Rotation records of the advert rows of news lists, by news id (see NewsAdRotation).
    std::map<std::string, AdvertInfo> advDict;
    std::string pushFlg;
    std::shared_ptr<UserInfo> userInfo;
    bool isShake = false;
    bool shakeTipsFlg = false;
    nlohmann::json pushDict; // null until a content push launched the app
    // Inside the operator's network: the gateway probe answered the success text.
    bool isInnerIP() const;
    HotspotProbe& hotspotProbe() { return *m_probe; }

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
    // The probe loop (HotspotProbe::ckeckConnect), run on the calling thread.
    void ckeckConnect();

    // Usage statistics and the error log (UsageUploader).
    void updateAppUseTimes();
    static void updateAppUseTimeOnce();
    void uploadStatistics();
    static void uploadCounters();

    // The scene on top of the key window (or of the first normal-level window).
    static std::shared_ptr<platform::ViewController> activityViewController();

    // The uncaught-exception handler (CrashLog).
    static void redirectNSLogToDocumentFolder();

protected:
    AppDelegate();

private:
    std::shared_ptr<HotspotProbe> m_probe;
    std::shared_ptr<UsageUploader> m_uploader;
};

} // namespace veltrox

// The application delegate: the start-up sequence, the keeper of the app-wide state every screen
// reaches through AppState::shared() (the shell also through AppDelegate::shared()), the life-cycle
// callbacks, hotspot detection (the SSID; the gateway probe is HotspotProbe) and remote notifications. The
// usage upload is UsageUploader's, the crash log CrashLog's; the methods named after their jobs here forward
// to them.
//
// Main thread; `isInnerIP()` may be read from any thread.
//
//     auto& app = platform::Application::shared();
//     app.setDelegate(AppDelegate::create());
//     app.launch(options);                         // window with the storyboard's launch scene
//     if (AppDelegate::shared()->isInnerIP()) ...
#pragma once

#include "Common/Util/AppState.h"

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

class AppDelegate : public platform::ApplicationDelegate,
                    public AppState,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create();
    // The shared application object's delegate, when it is an AppDelegate.
    static std::shared_ptr<AppDelegate> shared();

    // Global state: the members of AppState. The local Wi-Fi's reachability monitor is the simulated
    // device's change notification, observed at start-up.
    bool isInnerIP() const override;
    // PushRouter::openContent.
    bool openPushContent(const nlohmann::json& payload,
                         const std::shared_ptr<platform::NavigationController>& navigation) override;
    HotspotProbe& hotspotProbe() { return *m_probe; }

    // Life cycle.
    bool application_didFinishLaunchingWithOptions(platform::Application&,
                                                   const nlohmann::json& options) override;
    void applicationDidEnterBackground(platform::Application&) override;
    void applicationWillEnterForeground(platform::Application&) override;
    void applicationDidBecomeActive(platform::Application&) override;
    void applicationWillTerminate(platform::Application&) override;
    // Both open-URL forms hand the payment kit its return addresses and answer YES for every URL.
    bool application_openURL_sourceApplication_annotation(platform::Application&, const std::string& url,
                                                          const std::string& sourceApplication,
                                                          const nlohmann::json& annotation) override;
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
    // Gives the area picker the user service's profile save and cancel, and the shared profile for
    // a code saved after the profile page has gone; the launch calls it.
    static void connectAreaPicker();

    // Hotspot detection.
    // The current network's information ({"SSID": ...}), or nothing when the phone is on no Wi-Fi.
    static std::optional<nlohmann::json> fetchSSIDInfo();
    // Stores the current SSID (or the empty text) under "SSID" and synchronises.
    static void storeCurrentSSID();
    // isOperatorSSID: AppState's.
    void reachabilityChanged();
    void updateInterfaceWithReachability();
    // The probe loop (HotspotProbe::ckeckConnect), run on the calling thread.
    void ckeckConnect();

    // Usage statistics and the error log (UsageUploader).
    void updateAppUseTimes();
    static void updateAppUseTimeOnce();
    void uploadStatistics();
    static void uploadCounters();

    // activityViewController: AppState's.

    // The uncaught-exception handler (CrashLog).
    static void redirectNSLogToDocumentFolder();

protected:
    AppDelegate();

private:
    // What both open-URL forms do with the address.
    static bool handleIncomingURL(const std::string& url);

    std::shared_ptr<HotspotProbe> m_probe;
    std::shared_ptr<UsageUploader> m_uploader;
};

} // namespace veltrox

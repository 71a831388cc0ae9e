// The controls of the simulated phone: tests and the simulator set the device's facts here.
//
// Wi-Fi changes (joining, leaving, losing reachability) post "kNetworkReachabilityChangedNotification"
// on the main thread (NotificationCenter::postOnMain), with userInfo {"ssid", "reachableViaWiFi"}
// holding the new state, as the phone's reachability monitor does. A change that changes nothing
// posts nothing.
//
//     SimulatedDevice::joinWiFi("Veltrox");   // SSID "Veltrox", reachable via Wi-Fi
//     SimulatedDevice::leaveWiFi();           // SSID "", not reachable via Wi-Fi
#pragma once

#include "platform/foundation/Device.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SimulatedDevice {
public:
    static constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

    // Back to the default phone, off Wi-Fi, without posting (tests call this between cases). Every
    // handler added with addResetHandler() runs too, in the order added.
    static void resetForTesting();
    // Something else the simulated phone holds (the outside kits of platform/device: installed apps,
    // pasteboard, push service...) registers here, on first use, how to put itself back.
    static void addResetHandler(std::function<void()> handler);

    static void setModel(std::string model);
    static void setSystem(std::string name, std::string version);
    static void setScreen(double width, double height, double scale);
    static void setPreferredLanguages(std::vector<std::string> languages);
    static void setLocaleIdentifier(std::string locale);

    // Joined to the Wi-Fi network `ssid` and reachable through it.
    static void joinWiFi(std::string ssid);
    // Off Wi-Fi: no SSID, not reachable via Wi-Fi.
    static void leaveWiFi();
    static void setSSID(std::string ssid);
    static void setReachableViaWiFi(bool reachable);

private:
    static void changeWiFi(const std::function<void(DeviceFacts&)>& change);
};

} // namespace platform

// Facts about the phone the app runs on: model, system, screen, languages, vendor identifier and
// the Wi-Fi network it is joined to.
//
// There is no real phone: the facts come from the simulated device, which tests and the simulator
// change through SimulatedDevice. By default it is an iPhone-6-like phone: model "iPhone7,2",
// system "iOS" "8.4", a 375x667-point screen at scale 2, language "zh-Hans", region "zh_CN", not
// on Wi-Fi (SSID "").
//
// Every getter is thread-safe and returns a snapshot.
//
//     if (Device::isReachableViaWiFi()) ssid = Device::currentSSID();
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct DeviceFacts {
    std::string model = "iPhone7,2";
    std::string systemName = "iOS";
    std::string systemVersion = "8.4";
    double screenWidth = 375;  // points
    double screenHeight = 667; // points
    double screenScale = 2;
    std::vector<std::string> preferredLanguages{"zh-Hans"};
    std::string localeIdentifier = "zh_CN";
    std::string ssid; // empty when not on Wi-Fi
    bool reachableViaWiFi = false;
};

class Device {
public:
    static DeviceFacts facts();

    static std::string model() { return facts().model; }
    static std::string systemName() { return facts().systemName; }
    static std::string systemVersion() { return facts().systemVersion; }
    static double screenWidth() { return facts().screenWidth; }
    static double screenHeight() { return facts().screenHeight; }
    static double screenScale() { return facts().screenScale; }
    static std::vector<std::string> preferredLanguages() { return facts().preferredLanguages; }
    static std::string localeIdentifier() { return facts().localeIdentifier; }
    // The SSID of the Wi-Fi network the phone is joined to, or "" when it is on none.
    static std::string currentSSID() { return facts().ssid; }
    static bool isReachableViaWiFi() { return facts().reachableViaWiFi; }

    // An upper-case UUID text, stable for the current sandbox: made on first use and kept in
    // <sandbox>/Library/identifierForVendor.
    static std::string identifierForVendor();

private:
    friend class SimulatedDevice;
    // Applies `change` under the lock; returns the facts before and after.
    static std::pair<DeviceFacts, DeviceFacts> update(const std::function<void(DeviceFacts&)>& change);
};

} // namespace platform

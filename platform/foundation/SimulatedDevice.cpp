/*
 * Drives the simulated phone by editing the shared DeviceFacts through Device::update(), one small
 * change function per call. Setters for Wi-Fi facts go through changeWiFi(), which compares the
 * facts before and after and posts a notification on a difference; the other setters post nothing.
 * The list of reset handlers, guarded by its own mutex, lets other parts restore themselves with
 * the device.
 */
#include "platform/foundation/SimulatedDevice.h"

#include "platform/foundation/NotificationCenter.h"

#include <mutex>

namespace platform {

namespace {
std::mutex g_resetMutex;
// The list is built on the first call, so a handler may be added during static initialisation
// elsewhere. Callers hold g_resetMutex while they use the reference.
std::vector<std::function<void()>>& resetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}
} // namespace

void SimulatedDevice::resetForTesting() {
    // Calls update() directly instead of changeWiFi(), so dropping off Wi-Fi here posts nothing.
    Device::update([](DeviceFacts& facts) { facts = DeviceFacts(); });
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(g_resetMutex);
        // The handlers run from a copy after the lock is released: one that calls
        // addResetHandler() would otherwise deadlock. A handler added during the run first runs at
        // the next reset.
        handlers = resetHandlers();
    }
    for (auto& handler : handlers)
        handler();
}

void SimulatedDevice::addResetHandler(std::function<void()> handler) {
    std::lock_guard lock(g_resetMutex);
    resetHandlers().push_back(std::move(handler));
}

void SimulatedDevice::setModel(std::string model) {
    Device::update([&](DeviceFacts& facts) { facts.model = std::move(model); });
}

void SimulatedDevice::setSystem(std::string name, std::string version) {
    Device::update([&](DeviceFacts& facts) {
        facts.systemName = std::move(name);
        facts.systemVersion = std::move(version);
    });
}

void SimulatedDevice::setScreen(double width, double height, double scale) {
    Device::update([&](DeviceFacts& facts) {
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.screenScale = scale;
    });
}

void SimulatedDevice::setPreferredLanguages(std::vector<std::string> languages) {
    Device::update([&](DeviceFacts& facts) { facts.preferredLanguages = std::move(languages); });
}

void SimulatedDevice::setLocaleIdentifier(std::string locale) {
    Device::update([&](DeviceFacts& facts) { facts.localeIdentifier = std::move(locale); });
}

void SimulatedDevice::joinWiFi(std::string ssid) {
    changeWiFi([&](DeviceFacts& facts) {
        facts.ssid = std::move(ssid);
        facts.reachableViaWiFi = true;
    });
}

void SimulatedDevice::leaveWiFi() {
    changeWiFi([](DeviceFacts& facts) {
        facts.ssid.clear();
        facts.reachableViaWiFi = false;
    });
}

void SimulatedDevice::setSSID(std::string ssid) {
    changeWiFi([&](DeviceFacts& facts) { facts.ssid = std::move(ssid); });
}

void SimulatedDevice::setReachableViaWiFi(bool reachable) {
    changeWiFi([&](DeviceFacts& facts) { facts.reachableViaWiFi = reachable; });
}

void SimulatedDevice::changeWiFi(const std::function<void(DeviceFacts&)>& change) {
    // joinWiFi("Veltrox") called twice posts once: the second time both fields compare equal.
    auto [before, after] = Device::update(change);
    if (before.ssid == after.ssid && before.reachableViaWiFi == after.reachableViaWiFi) return;
    NotificationCenter::defaultCenter().postOnMain(
        {kReachabilityChangedNotification,
         {},
         {{"ssid", after.ssid}, {"reachableViaWiFi", after.reachableViaWiFi}}});
}

} // namespace platform

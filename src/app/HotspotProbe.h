// The gateway probe: decides whether the phone is inside the operator's network.
//
// On an operator SSID a probe thread asks the gateway's probe page, once a second before each request
// and three seconds after it, until the page answers the success text or the phone leaves the operator
// network. On success `isInnerIP` is set and, a second later, "wifiNotification" is posted on the main
// thread. Off the operator network `isInnerIP` is cleared at once.
//
// One probe runs at a time: an SSID change while it runs is seen by its next pass. The flag is set only
// when the phone is still on the operator network at that moment: a success page that arrives after the
// phone left it is ignored.
//
// `isInnerIP` may be read from any thread; start() and markOutside() are called on the main thread.
//
//     m_probe = HotspotProbe::create();
//     if (AppState::isOperatorSSID(ssid)) m_probe->start(); else m_probe->markOutside();
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace veltrox {

class HotspotProbe : public std::enable_shared_from_this<HotspotProbe> {
public:
    static std::shared_ptr<HotspotProbe> create();

    // Starts the probe thread unless it is running; the thread holds the probe alive until its loop
    // ends.
    void start();
    // The phone is off the operator network: `isInnerIP` is cleared.
    void markOutside();

    bool isInnerIP() const { return m_innerIP; }
    void setInnerIP(bool inner) { m_innerIP = inner; }

    // The probe loop; runs on a thread of its own until the SSID leaves the operator network or the
    // probe page answers the success text.
    void ckeckConnect();
    // The text of the first child of the body of an HTML page (libxml2's HTML parser); nothing when
    // the page cannot be parsed or the body does not begin with content.
    static std::optional<std::string> probePageText(const std::string& html);

    // Probe threads still running in the process (tests wait for them before the sandbox goes).
    static int runningProbes();

protected:
    HotspotProbe() = default;

private:
    // Whether the phone is on the operator network, by the device and by the stored SSID.
    static bool onOperatorNetwork();
    // At the end of a pass: false (and the probe marked stopped) unless start() was called since
    // `generation` was read.
    bool keepRunning(uint64_t generation);

    std::atomic<bool> m_innerIP{false};
    // Guards the flag against markOutside() and the running state against start().
    std::mutex m_mutex;
    bool m_running = false;
    uint64_t m_generation = 0; // start() calls so far
};

} // namespace veltrox

/*
 * Polls a gateway page on a background thread to decide whether the phone is on the operator's
 * inner network. A pass needs an operator SSID in the defaults, and the flag is raised once the
 * page's text matches the success text; failed or unexpected replies are retried after a pause.
 * The generation counter and the running flag, both under the mutex, let start() be called
 * repeatedly with one background loop serving the requests.
 */
#include "app/HotspotProbe.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/AppState.h"
#include "Common/Util/Common.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/HtmlDocument.h"

#include "platform/foundation/BackgroundThreads.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"

namespace veltrox {

namespace {

const char* const kSuccessText = "\nsuccess\n";

std::atomic<int> g_runningProbes{0};

std::string storedSSID() {
    return platform::UserDefaults::standard().stringForKey(DefaultsKey::ssid).value_or("");
}

} // namespace

std::shared_ptr<HotspotProbe> HotspotProbe::create() {
    return std::shared_ptr<HotspotProbe>(new HotspotProbe());
}

void HotspotProbe::start() {
    std::lock_guard lock(m_mutex);
    // Raised even when a loop is already running, so a loop about to stop notices the new request
    // in keepRunning().
    ++m_generation;
    if (m_running) return;
    m_running = true;
    ++g_runningProbes;
    platform::BackgroundThreads::start("HotspotProbe", [self = shared_from_this()] {
        self->ckeckConnect();
        --g_runningProbes;
    });
}

void HotspotProbe::markOutside() {
    std::lock_guard lock(m_mutex);
    m_innerIP = false;
}

bool HotspotProbe::onOperatorNetwork() {
    return AppState::isOperatorSSID(platform::Device::currentSSID()) &&
           AppState::isOperatorSSID(storedSSID());
}

bool HotspotProbe::keepRunning(uint64_t generation) {
    std::lock_guard lock(m_mutex);
    // If a pass began at generation 3 and start() has since made it 4, the loop goes on. Otherwise
    // the running flag is cleared under the same lock, so a later start() launches a new thread.
    if (m_generation != generation) return true;
    m_running = false;
    return false;
}

int HotspotProbe::runningProbes() {
    return g_runningProbes;
}

void HotspotProbe::ckeckConnect() {
    // The clock is held for the whole loop: a test may install another one meanwhile.
    auto clock = platform::RunLoop::main().clockPtr();
    const auto address = AppSettings::shared().string("gatewayProbeUrl");
    uint64_t generation = 0;
    auto nextPass = [&] {
        std::lock_guard lock(m_mutex);
        // Noted before the SSID is read: a start() arriving after this point makes keepRunning()
        // ask for another pass.
        generation = m_generation;
        return AppState::isOperatorSSID(storedSSID());
    };
    for (;;) {
        if (platform::BackgroundThreads::isExiting()) return;
        if (!nextPass()) {
            if (keepRunning(generation)) continue;
            return;
        }
        clock->sleepFor(1);
        auto reply = platform::HttpClient::syncGet(address, 5);
        if (!reply.ok()) {
            Common::writeErrorLogToFile(address + reply.error().logText());
            clock->sleepFor(3);
            continue;
        }
        auto text = probePageText(reply.value().body);
        if (text && *text == kSuccessText) {
            {
                std::lock_guard lock(m_mutex);
                // The network may have changed during the request, so both SSIDs are checked
                // again. Holding the lock means a markOutside() that comes later still has the
                // last word.
                if (onOperatorNetwork()) m_innerIP = true;
            }
            clock->sleepFor(1);
            if (m_innerIP)
                platform::NotificationCenter::defaultCenter().postOnMain(
                    platform::Notification{"wifiNotification", {}, nullptr});
            if (keepRunning(generation)) continue;
            return;
        }
        clock->sleepFor(3);
    }
}

// A page that fails to parse and one whose text is empty both give nothing, which the loop treats
// as no success.
std::optional<std::string> HotspotProbe::probePageText(const std::string& html) {
    auto page = HtmlDocument::parse(html);
    if (!page.ok()) return std::nullopt;
    auto text = HtmlDocument::firstChildText(page.value().body());
    if (text && text->empty()) return std::nullopt;
    return text;
}

} // namespace veltrox

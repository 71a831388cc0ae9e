#include "tests/apphelp/AppHarness.h"

#include "app/HotspotProbe.h"
#include "app/Scenes.h"

#include "Common/Util/AppSettings.h"
#include "Common/Views/MessageView.h"
#include "Service/FileAppClient.h"
#include "Service/ReloginAlert.h"
#include "Service/ServiceContext.h"
#include "Service/ServiceRequest.h"
#include "Service/WiFiAppClient.h"
#include "WiFi/PortalLogon.h"

#include "platform/foundation/PendingWork.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace veltrox::test {

AppHarness::AppHarness(platform::TimeInterval start) : m_env(start) {
    // The peer dates what it hands out by the app's virtual clock.
    peer::PeerConfig config;
    config.clock = peer::Clock::fromSeconds([clock = &m_env.clock()] { return clock->now(); });
    m_peer.start(config);
    auto& settings = AppSettings::shared();
    // Every page address under the bundled web server's base moves to the peer's.
    settings.rebase(settings.string("webBaseUrl"), m_peer.webBaseUrl());
    settings.overrideValue("apiBaseUrl", m_peer.apiBaseUrl());
    settings.overrideValue("fileBaseUrl", m_peer.fileBaseUrl());
    settings.overrideValue("gatewayProbeUrl", m_peer.gatewayProbeUrl());
    settings.overrideValue("portalProbeUrl", m_peer.portalProbeUrl());
    settings.overrideValue("portalServerUrl", m_peer.portalServerUrl());
    settings.overrideValue("webBaseUrl", m_peer.webBaseUrl());
    settings.overrideValue("serverPublicKey", m_peer.serverPublicKey());
    WiFiAppClient::sharedClient().resetBaseURL(m_peer.apiBaseUrl());
    FileAppClient::sharedClient().resetBaseURL(m_peer.fileBaseUrl());
    registerMainStoryboard();
    // The news tab's first-run guide covers the whole window; tests that are not about it start
    // past it.
    platform::UserDefaults::standard().setString("first_start1", "1");
}

AppHarness::~AppHarness() {
    ServiceRequest::cancelAPIRequests();
    ServiceRequest::cancelUploads();
    // Probe loops end at their next pass once the phone is off the operator network.
    platform::UserDefaults::standard().setString("SSID", "");
    // Portal log-ons end after their third attempt. The wait for the probes and the end check share
    // one real-time cap, which the case's time limit allows for (TestEnvironment::expectLeftIdle).
    auto probing = [] { return HotspotProbe::runningProbes() > 0 || PortalLogon::runningProbes() > 0; };
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(platform::test::TestEnvironment::kRealTimeWait);
    auto capLeft = [&] {
        return std::max(0.0,
                        std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    };
    while (probing() && capLeft() > 0) {
        m_env.advance(3.0);
        m_env.runUntil([&] { return !probing(); }, std::min(0.05, capLeft()));
    }
    if (probing()) ADD_FAILURE() << "the test ended with a hotspot or portal probe still running";
    // The application, its windows, storyboards, shared views, settings and re-login state go back
    // with the test environment (ProcessState::resetForTesting).
    m_env.expectLeftIdle(capLeft());
    m_peer.stop();
}

void AppHarness::launch(const nlohmann::json& options) {
    auto& app = platform::Application::shared();
    app.setDelegate(AppDelegate::create());
    app.launch(options, "Main");
}

void AppHarness::storeSession(const std::string& phoneNo) {
    auto [key, account] = m_peer.openSession(phoneNo);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString("phoneNo", phoneNo);
    defaults.setString("rsaPubKey", key);
    defaults.setString("userAccount", account);
    (void)defaults.synchronize();
}

void AppHarness::advance(double seconds) {
    m_env.advance(seconds);
}

bool AppHarness::runUntil(const std::function<bool()>& done, double realTimeout) {
    return m_env.runUntil(done, realTimeout);
}

bool AppHarness::runUntilAtRest(double realTimeout) {
    // A reply the peer holds back stays pending until the test releases it: it does not keep the
    // loop from being at rest.
    return runUntil(
        [this] {
            return platform::PendingWork::count() <= m_peer.heldAnswers() &&
                   m_env.loop().pendingTaskCount() == 0;
        },
        realTimeout);
}

bool AppHarness::waitForRequests(const std::string& tid, size_t count, double realTimeout) {
    return runUntil([&] { return m_peer.requests(tid).size() >= count; }, realTimeout);
}

std::shared_ptr<AppDelegate> AppHarness::delegate() const {
    return AppDelegate::shared();
}

std::string AppHarness::rootSceneId() const {
    auto window = platform::Window::keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    return root ? root->sceneIdentifier() : std::string();
}

std::string AppHarness::screen() const {
    return platform::Inspector::screenText();
}

bool AppHarness::screenShows(const std::string& text) const {
    return screen().find(text) != std::string::npos;
}

bool AppHarness::windowHoldsLabel(const std::string& text) {
    auto key = platform::Window::keyWindow();
    if (!key) return false;
    std::function<bool(const platform::View&)> holds = [&](const platform::View& view) {
        auto label = dynamic_cast<const platform::Label*>(&view);
        if (label && label->text() == text) return true;
        return std::any_of(view.subviews().begin(), view.subviews().end(),
                           [&](const auto& sub) { return holds(*sub); });
    };
    return holds(*key);
}

bool AppHarness::tap(const std::string& text) {
    return platform::Inspector::tapText(text);
}

bool AppHarness::tapId(const std::string& accessibilityIdentifier) {
    auto view = platform::Inspector::findId(accessibilityIdentifier);
    return view && platform::Inspector::tap(view);
}

} // namespace veltrox::test

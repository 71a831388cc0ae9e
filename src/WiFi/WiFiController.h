// The Wi-Fi tab ("上网"), the root of the first tab's navigation stack: the user's free time on the
// operator's hotspot. A grant of free seconds comes from the server; the tab counts it down once a
// second, opens the extension window in the last 300 seconds (with the extension pop-up at exactly
// 300), switches the phone off on request, counts today's online seconds and keeps the grant in the
// user defaults ("wifiTimeSum", "wifiTime", "backTime", "userWiFiTime", "canRemind") so that a
// return from the background, a restart or a grant obtained in the browser resumes it.
//
// The session's rules live in WiFiTabSession, a value without views or timers: idle → pre-roll →
// connecting → online (t > 300) → extendable (1 ≤ t ≤ 300) → extending → online …; the Wi-Fi
// button while on switches off (stopping, 2 s) → idle; t reaching 0 → idle. The no-hotspot look
// lies over any of them: a loss of the hotspot is debounced for five ticks before the tab shows it
// with the disconnect notice; a return shows the reconnect notice. This controller turns taps,
// timers, replies and notifications into the session's events and carries out its effects.
//
// The adverts and the captive-portal log-on plug in from WiFiAdverts, which answers through
// WiFiAdvertsHost:
//  - a tap on the Wi-Fi button (on the hotspot, tab off) starts the log-on pre-roll; its end calls
//    advertsBeginConnecting(), and the portal log-on runs once connecting has begun;
//  - the extend button and the pop-up's continue start the extension pre-roll; its end asks the
//    grant with advertsRequestGrant("1");
//  - the portal log-on ends in advertsRequestGrant("0" or "2"), or in a toast and
//    advertsPortalDidFail() (back to idle).
//
// The controller only wires: the page's views and looks are WiFiPage, the ring and ripples
// WiFiAnimations, the pop-ups on their covers WiFiPopups, the first-run overlay
// WiFiFirstRunOverlay, the adverts and the portal log-on WiFiAdverts.
//
// Main thread only. Every timer, delayed call and observer is held for this controller only: once
// the tab bar that owns it is replaced (log-off), nothing reaches it any more.
#pragma once

#include "Common/Util/CountdownTicks.h"
#include "WiFi/WiFiAdvertsHost.h"
#include "WiFi/WiFiTabSession.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace veltrox {

class GrantRequest;
class WiFiAdverts;
class WiFiAnimations;
class WiFiFirstRunOverlay;
class WiFiPage;
class WiFiPopups;

class WiFiController : public platform::ViewController, public WiFiAdvertsHost {
public:
    static constexpr const char* historySegue = "wifiHistory";
    static constexpr const char* helpSegue = "wifiHelp";
    static std::shared_ptr<WiFiController> create();
    ~WiFiController() override;

    // On the operator hotspot: the stored "SSID" is one of the operator's SSIDs and the gateway probe
    // found the phone inside the operator network. Both are needed.
    static bool isOnOperatorHotspot();

    // Inputs, set before the push. The session the tab runs: what it does with the user's free
    // time (phase, seconds left, whether the ring and ripples turn, the no-hotspot look and its
    // debounce). The tab alone hands it events; whoever holds it too reads where the tab stands.
    std::shared_ptr<WiFiTabSession> session = std::make_shared<WiFiTabSession>();

protected:
    WiFiController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Selects the tab the user was on, then (on the hotspot only) asks the server for a grant of
    // type "0" (after the portal page), "1" (extension) or "2" (already online, or no NAS address
    // known) and applies the answer.
    void startWiFiWithType(std::string type);

    // A pre-roll plays, the portal log-on runs or a grant request is on its way: the Wi-Fi button
    // and the extension start nothing new meanwhile.
    bool isStartUnderWay() const;

    // ---- WiFiAdvertsHost
    void advertsBeginConnecting() override;
    void advertsRequestGrant(const std::string& type) override;
    void advertsPortalDidFail(const std::string& toast) override;
    std::shared_ptr<platform::NavigationController> advertsNavigation() override;

    // ---- Actions
    // The Wi-Fi button: on the hotspot, switches off while on, else enters the log-on pre-roll.
    void startWiFi();
    // The no-hotspot panel's button: the system's Wi-Fi settings.
    void setWiFi();
    void showHistory();
    void showHelp();
    // Taps on the top and bottom banners.
    void topJump();
    void bottomJump();
    // The extend button: stops the countdown and enters the extension pre-roll.
    void continueWiFi();
    // The extension pop-up's continue.
    void continueAd();

    // ---- Timers, notifications and the seams of the adverts and the portal log-on
    void startTimer(int64_t seconds); // a tick of the countdown: the seconds that passed
    void endWiFi();                   // the stop request, a second into a switch-off
    void stopWifi();                  // the end of a switch-off
    void doBackground();
    void doForeground();
    void wifiChanged();
    void stopTipsTimer(); // one second of the debounce after a loss of the hotspot

    using Event = WiFiTabSession::Event;
    using Effect = WiFiTabSession::Effect;
    // The facts the session's events are decided by, read now.
    WiFiTabSession::World world() const;
    // Hands `event` to the session and carries out its effects in order.
    void handle(const Event& event);
    void perform(const Effect& effect);
    void sendGrant(const std::string& type);

    void stopCountdown();
    void restartCountdown();
    void setScreenResolution();
    void showTodayMinutes();
    void selectTab(size_t index);

    std::shared_ptr<WiFiPage> m_page;
    std::shared_ptr<WiFiAnimations> m_animations;
    std::shared_ptr<WiFiPopups> m_popups;
    std::shared_ptr<WiFiFirstRunOverlay> m_firstRunOverlay;
    CountdownTicks myTimer;                     // the countdown, once a second by the clock
    std::shared_ptr<platform::Timer> tipsTimer; // the debounce after a loss of the hotspot
    size_t tabBarSelectIndex = 0;               // the tab the user was on when the extension began
    int32_t resolution_width = 0, resolution_height = 0;
    std::shared_ptr<WiFiAdverts> m_adverts;
    std::shared_ptr<GrantRequest> m_grant; // the last grant request
};

} // namespace veltrox

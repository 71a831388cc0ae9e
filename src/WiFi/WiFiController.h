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
// Seams for the adverts and the captive-portal log-on, which plug in from classes of their own:
//  - startLogOnPreRoll(): where a tap on the Wi-Fi button (on the hotspot, tab off) enters the
//    pre-roll; its end calls beginConnecting().
//  - startExtensionPreRoll(): where the extend button and the pop-up's continue enter the extension
//    pre-roll; its end asks the grant with startWiFiWithType("1").
//  - logOnAtPortal(): the portal log-on, run once connecting has begun; it ends in
//    startWiFiWithType("0" or "2"), or in a toast and returnToIdle().
//
// Main thread only. Every timer, delayed call and observer is held for this controller only: once
// the tab bar that owns it is replaced (log-off), nothing reaches it any more.
#pragma once

#include "WiFi/ContinueAdViewDelegate.h"
#include "WiFi/DisconnectViewDelegate.h"
#include "WiFi/RemindViewDelegate.h"
#include "WiFi/WiFiAdvertsHost.h"
#include "WiFi/WiFiTabSession.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class ContinueAdView;
class GrantRequest;
class WiFiAdverts;

class WiFiController : public platform::ViewController,
                       public ContinueAdViewDelegate,
                       public RemindViewDelegate,
                       public DisconnectViewDelegate,
                       public WiFiAdvertsHost {
public:
    static constexpr const char* historySegue = "wifiHistory";
    static constexpr const char* helpSegue = "wifiHelp";
    static std::shared_ptr<WiFiController> create();
    ~WiFiController() override;

    // On the operator hotspot: the stored "SSID" is one of the operator's SSIDs and the gateway probe
    // found the phone inside the operator network. Both are needed.
    static bool isOnOperatorHotspot();

    // The tab's model: what the tab does with the user's free time (phase, seconds left, whether
    // the ring and ripples turn, the no-hotspot look and its debounce).
    const WiFiTabSession& session() const { return m_session; }

    // ---- Seams that other code and tests use
    // Selects the tab the user was on, then (on the hotspot only) asks the server for a grant of
    // type "0" (after the portal page), "1" (extension) or "2" (already online, or no NAS address
    // known) and applies the answer.
    void startWiFiWithType(std::string type);
    // A pre-roll plays, the portal log-on runs or a grant request is on its way: the Wi-Fi button
    // and the extension start nothing new meanwhile.
    bool isStartUnderWay() const;
    std::shared_ptr<WiFiAdverts> adverts() const { return m_adverts; }

    // ---- ContinueAdViewDelegate, RemindViewDelegate, DisconnectViewDelegate, WiFiAdvertsHost
    void closeAdView() override;
    void continueAd() override;
    void closeRemind() override;
    void closeDisconnectView() override;
    void advertsBeginConnecting() override;
    void advertsRequestGrant(const std::string& type) override;
    void advertsPortalDidFail() override;
    std::shared_ptr<platform::NavigationController> advertsNavigation() override;

protected:
    WiFiController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // ---- Actions
    // The Wi-Fi button: on the hotspot, switches off while on, else enters the log-on pre-roll.
    void startWiFi();
    // The no-hotspot panel's button: the system's Wi-Fi settings.
    void setWiFi();
    // The first-run overlay's tap: removes it.
    void viewOnSingleTap();
    void showHistory();
    void showHelp();
    // Taps on the top and bottom banners.
    void topJump();
    void bottomJump();
    // The top banner's close button: the banner slides up out of sight and the page body follows;
    // it stays closed (neither filled nor counted) while the tab exists.
    void closeTopAdView();
    // The extend button: stops the countdown and enters the extension pre-roll.
    void continueWiFi();
    // The pop-up picture's tap; disabled while the picture's page opens.
    void ad04OnClick(platform::Control& sender);

    // ---- Timers, notifications and the seams of the adverts and the portal log-on
    void startTimer(); // one second of the countdown
    void endWiFi();    // the stop request, a second into a switch-off
    void stopWifi();   // the end of a switch-off
    void doBackground();
    void doForeground();
    void wifiChanged();
    void stopTipsTimer(); // one second of the debounce after a loss of the hotspot
    void startLogOnPreRoll();
    void startExtensionPreRoll();
    void logOnAtPortal();
    // The log-on pre-roll is over: shows that the tab connects and runs the portal log-on.
    void beginConnecting();
    // Back to idle after a failed log-on: button enabled, countdown stopped, t = 0.
    void returnToIdle();
    // Builds a new extension pop-up in a new cover (its superview), not yet on screen; the tab keeps
    // the cover until the pop-up closes or a newer one is built.
    std::shared_ptr<ContinueAdView> buildContinueAdView();

    // ---- Animations
    void startAnimation();
    void startPervasionAnimation();
    void resetPervasion();
    void startPerCloseAnimation();
    void resetPervClose();

    using Event = WiFiTabSession::Event;
    using Effect = WiFiTabSession::Effect;
    // The facts the session's events are decided by, read now.
    WiFiTabSession::World world() const;
    // Hands `event` to the session and carries out its effects in order.
    void handle(const Event& event);
    void perform(const Effect& effect);
    void sendGrant(const std::string& type);

    // The page's pieces, top to bottom; each returns the height below it.
    void buildTopBanner(platform::View& root, double width, double bannerHeight);
    double buildMainArea(double width);
    std::shared_ptr<platform::View> buildNoHotspotPanel(double width);
    double buildCounts(double width, double y);
    double buildExtensionGroup(double width, double y);
    double buildLinks(double width, double y);
    double buildBottomBanner(double width, double y, double bannerHeight);
    // Stacks the body's groups under the counts by what shows and sets the body's content height.
    void layOutBody();

    // Looks of the states.
    void applyIdleLook();
    void applyFailedStartLook();
    void applyClosingLook();
    // The parts every granted look shows: the clock group, the tip, the extend button disarmed.
    void applyGrantedLook();
    // As the tab appears: the status strip by the hotspot and the time left.
    void applyStatusStrip();
    void applyOnlineLook();
    void applyExtendableLook();
    void applyNoHotspotLook();
    // Back on the hotspot: the strip, the divider and the clock group by t.
    void applyStripByTime();
    // The Wi-Fi button's images in the idle or the online look.
    void setButtonImages(bool online);
    void showTimeLeft();
    void startClockShake();
    void stopCountdown();
    void restartCountdown();
    void setScreenResolution();
    void showTodayMinutes();
    void removeCover(std::shared_ptr<platform::View>& cover);
    void putOnWindow(const std::shared_ptr<platform::View>& cover);
    void showReconnectNotice();
    void showDisconnectNotice();
    void showFirstRunOverlay();
    // Puts the first-run picture's lit circle on the Wi-Fi button.
    void placeFirstRunPicture();
    void selectTab(size_t index);

    // Ripple steps: grow and fade, then back to rest and again while the flag holds.
    void animateRipple(const std::shared_ptr<platform::ImageView>& ripple, bool forClose);
    // One 0.03-second step of the ring, then the next while the tab is on.
    void turnRing();
    void resetRipple(const std::shared_ptr<platform::ImageView>& ripple);

    WiFiTabSession m_session;
    std::shared_ptr<platform::Timer> myTimer;   // the countdown, once a second
    std::shared_ptr<platform::Timer> tipsTimer; // the debounce after a loss of the hotspot
    // The covers of the extension pop-up, the reconnect notice and the disconnect notice.
    std::shared_ptr<platform::View> cAdView, remindView, disconnectView;
    double imageviewAngle = 0; // the ring's angle in degrees, 10 more each step
    // Where the ripples rest: recorded as the page loads and at each press of the button.
    platform::Point pervasionCenter;
    float pervasionSize = 0;
    bool isTopClose = false; // the top banner was closed: it stays away while the tab exists

    // Outlets of the page.
    std::shared_ptr<platform::View> statusView;
    std::shared_ptr<platform::View> topAdView;
    std::shared_ptr<platform::ScrollView> myScrollView;
    std::shared_ptr<platform::LayoutConstraint> myScrollViewToStatus;
    std::shared_ptr<platform::ImageView> pervasionView, pervasionCloseView;
    std::shared_ptr<platform::ImageView> animationImg;
    std::shared_ptr<platform::Button> wifiBtn;
    std::shared_ptr<platform::Label> keyLable;
    std::shared_ptr<platform::Label> tipsLabel;
    std::shared_ptr<platform::Label> wifiTime;      // remaining minutes
    std::shared_ptr<platform::Label> wifiTimeCount; // today's online minutes
    std::shared_ptr<platform::View> clockMainView;
    std::shared_ptr<platform::ImageView> clockView;
    std::shared_ptr<platform::Button> continueBtn;
    std::shared_ptr<platform::Label> continueLabel;
    std::shared_ptr<platform::ImageView> bottomAdImg;
    std::shared_ptr<platform::Label> Tips4S;
    std::shared_ptr<platform::View> noWiFiView;
    std::shared_ptr<platform::View> m_counts;               // remaining and today's minutes
    std::vector<std::shared_ptr<platform::Button>> m_links; // the usage history and the help
    std::shared_ptr<platform::Button> m_bottomBannerTap;    // over the bottom banner
    size_t tabBarSelectIndex = 0; // the tab the user was on when the extension began
    int32_t resolution_width = 0, resolution_height = 0;
    std::shared_ptr<platform::ImageView> topAdImg;
    std::shared_ptr<platform::View> wifiMainView;
    std::shared_ptr<platform::ImageView> wifiSplitView;
    std::shared_ptr<platform::View> m_firstRunOverlay;
    std::shared_ptr<WiFiAdverts> m_adverts;
    std::shared_ptr<GrantRequest> m_grant; // the last grant request
    std::shared_ptr<platform::View> m_noWiFiPanel;
    bool m_ringTurning = false;
    bool m_rippleRunning = false;
    bool m_closeRippleRunning = false;
};

} // namespace veltrox

/*
 * Connects the Wi-Fi tab's page, adverts, pop-ups, timers and grant requests to its session. Taps,
 * ticks, notifications and answers become events; handle() gives each one to the session with a
 * snapshot of the surroundings, and perform() carries out the returned effects in order. The
 * decisions therefore lie in the session, while this class mostly translates. A log-on goes round
 * this loop several times: button, pre-roll, portal, grant request, countdown. The parts that
 * perform() uses are created in loadView and viewDidLoad, before the first foreground event.
 */
#include "WiFi/WiFiController.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/WiFiService.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/GrantRequest.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WiFiAdverts.h"
#include "WiFi/WiFiAnimations.h"
#include "WiFi/WiFiFirstRunOverlay.h"
#include "WiFi/WiFiGrant.h"
#include "WiFi/WiFiPage.h"
#include "WiFi/WiFiPopups.h"

#include "platform/device/MediaPlayer.h"
#include "platform/device/MediaPlayerView.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <cstdint>

namespace veltrox {

namespace {

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// A missing key reads as an empty string, so comparisons with "1" are simply false.
std::string stringDefault(const std::string& key) {
    return defaults().stringForKey(key).value_or("");
}

void storeString(const std::string& key, const std::string& value) {
    defaults().setString(key, value);
    Defaults::store();
}

std::string today() {
    return platform::Dates::format(platform::RunLoop::main().now(), "YYYYMMdd");
}

} // namespace

std::shared_ptr<WiFiController> WiFiController::create() {
    return std::shared_ptr<WiFiController>(new WiFiController());
}

WiFiController::~WiFiController() {
    // tipsTimer repeats and would not run out by itself, so it is invalidated with the tab.
    if (tipsTimer) tipsTimer->invalidate();
}

// Both signs must agree: the network name stored in the user defaults and isInnerIP(). Without the
// app state the answer is no.
bool WiFiController::isOnOperatorHotspot() {
    auto delegate = AppState::shared();
    return delegate && AppState::isOperatorSSID(stringDefault(DefaultsKey::ssid)) && delegate->isInnerIP();
}

// ---- The page

void WiFiController::loadView() {
    auto self = this->self<WiFiController>();
    // The page belongs to this controller, so callbacks that held the controller strongly would
    // keep both alive for good. bindWeak avoids that cycle.
    m_page = WiFiPage::create({.owner = self,
                               .startWiFi = platform::bindWeak(self, &WiFiController::startWiFi),
                               .setWiFi = platform::bindWeak(self, &WiFiController::setWiFi),
                               .continueWiFi = platform::bindWeak(self, &WiFiController::continueWiFi),
                               .showHistory = platform::bindWeak(self, &WiFiController::showHistory),
                               .showHelp = platform::bindWeak(self, &WiFiController::showHelp),
                               .topJump = platform::bindWeak(self, &WiFiController::topJump),
                               .bottomJump = platform::bindWeak(self, &WiFiController::bottomJump)});
    setView(m_page->root());
}

void WiFiController::viewDidLayoutSubviews() {
    m_page->layOut();
    // After layOut(), because the overlay is placed against the button's new position.
    if (m_firstRunOverlay) m_firstRunOverlay->place(*m_page->wifiButton());
}

void WiFiController::viewDidLoad() {
    tabBarSelectIndex = 0;
    // This model has no 5 GHz radio, and the notice says that the track Wi-Fi is open on 5 GHz
    // only.
    if (platform::Device::model() == "iPhone 4S") m_page->setNotice("目前轨道WiFi只开放5GHz频段");
    auto& center = platform::NotificationCenter::defaultCenter();
    auto self = this->self<WiFiController>();
    // The probe posts from its own thread: the tab handles the change on the main thread.
    center.addObserver(std::weak_ptr<const void>(self), "wifiNotification",
                       [weak = std::weak_ptr<WiFiController>(self)](const platform::Notification&) {
                           // The weak pointer is resolved when the handler runs, so a post that
                           // outlives the tab does nothing.
                           auto handle = platform::bindWeak(weak, &WiFiController::wifiChanged);
                           if (platform::RunLoop::isMainThread())
                               handle();
                           else
                               platform::RunLoop::main().post(handle);
                       });
    center.addObserver(self, "foregroundNotification", &WiFiController::doForeground);
    center.addObserver(self, "backgroundNotification", &WiFiController::doBackground);

    m_adverts = WiFiAdverts::create(self);
    m_adverts->webView->setFrame(view()->bounds());
    view()->addSubview(m_adverts->webView);
    m_page->addBannerTaps(); // the 5 GHz notice, when there is one, takes its line

    std::weak_ptr<WiFiController> weak = self;
    // The pop-ups are kept by the tab and call back weakly, as the page does.
    m_popups = WiFiPopups::create(platform::bindWeak(weak, &WiFiController::continueAd));
    showTodayMinutes();
    // The ripples rest around the button until its first press records them again.
    m_animations = WiFiAnimations::create(*m_page, [weak] {
        auto me = weak.lock();
        return me ? me->session->state() : WiFiTabSession::State{};
    });
    // Picks up a period that was granted earlier. It must stay after the adverts, pop-ups and
    // animations are created, because the effects of this event may use them and perform() does
    // not check them for null.
    doForeground();
    // The mere presence of the key counts: any stored value, even "0", keeps the first-run overlay
    // away.
    if (!defaults().objectForKey(DefaultsKey::wifiFirstRunShown))
        m_firstRunOverlay = WiFiFirstRunOverlay::show(*m_page->wifiButton());
}

void WiFiController::viewWillAppear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, true);
    auto delegate = AppState::shared();
    // The order decides what ends up on top: first a halted pre-roll is raised, then the movie's
    // view, which therefore covers it.
    if (auto window = WiFiPopups::window()) {
        if (m_adverts) m_adverts->bringPrerollToFront();
        if (delegate && delegate->movie) {
            if (std::shared_ptr<platform::View> player = delegate->movie->view())
                window->bringSubviewToFront(player);
            delegate->movie->play();
        }
    }
    // Sent before the banners are chosen and before a browser grant is taken over, so the session
    // knows that the tab is visible when that foreground event arrives.
    handle(Event::of(Event::Kind::Appeared));
    SQLiteUtil::countStatistic("wifi", "");
    // Must come before leaveTopBannerRoom(), which works from the height measured here.
    setScreenResolution();

    m_page->leaveTopBannerRoom(resolution_height);
    // The banners are chosen anew each time the tab appears, which is why openBanner() moves the
    // slots back first. A top banner the user has closed is not taken from, so its slot does not
    // advance unseen.
    if (auto list = delegate ? delegate->advertList : nullptr; list && m_adverts) {
        if (!m_page->isTopClosed())
            if (auto image = m_adverts->takeImage(list->ad0002, m_adverts->fields0002))
                platform::RemoteImageViews::setImage(m_page->topBanner(), *image,
                                                     platform::Image::named("wifi_top"));
        if (auto image = m_adverts->takeImage(list->ad0003, m_adverts->fields0003))
            platform::RemoteImageViews::setImage(m_page->bottomBanner(), *image,
                                                 platform::Image::named("wifi_bottom"));
    }
    // The browser has left a grant in the user defaults. doForeground() resumes it and sets the
    // mark to "0", so the next appearance does not take it over again.
    if (stringDefault(DefaultsKey::grantFromBrowser) == "1") doForeground();
}

void WiFiController::viewDidAppear(bool) {
    if (auto nav = navigationController())
        if (auto swipe = nav->interactivePopGestureRecognizer()) swipe->setEnabled(false);
    defaults().setString(DefaultsKey::shownTab, "wifi");
}

void WiFiController::viewWillDisappear(bool) {
    handle(Event::of(Event::Kind::Disappeared));
}

void WiFiController::setWiFi() {
    platform::Application::shared().openURL("prefs:root=WIFI");
}

void WiFiController::showHistory() {
    performSegueWithIdentifier_sender(historySegue);
}

void WiFiController::showHelp() {
    performSegueWithIdentifier_sender(helpSegue);
}

// Measured in pixels, not points. The width goes to the pop-ups and the height to the room left
// for the top banner.
void WiFiController::setScreenResolution() {
    auto& screen = platform::Screen::main();
    resolution_width = screen.pixelWidth();
    resolution_height = screen.pixelHeight();
}

void WiFiController::showTodayMinutes() {
    m_page->showTodayMinutes(WiFiGrant::recordMinutes(WiFiUtil::getWiFiTime(), today()));
}

// Prefers the tab bar controller at the window's root and falls back to this controller's own. An
// index past the last tab is ignored: with four tabs, 4 changes nothing.
void WiFiController::selectTab(size_t index) {
    auto window = WiFiPopups::window();
    auto tabs = window ? std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController())
                       : nullptr;
    if (!tabs) tabs = tabBarController();
    if (tabs && index < tabs->viewControllers().size()) tabs->setSelectedIndex(index);
}

// ---- The countdown

void WiFiController::stopCountdown() {
    myTimer.stop();
}

// startTimer turns each call of the timer into a tick event.
void WiFiController::restartCountdown() {
    myTimer.start(self<WiFiController>(), &WiFiController::startTimer);
}

// ---- The session: events in, effects carried out

WiFiTabSession::World WiFiController::world() const {
    // Read afresh for each event, since the hotspot, a pending request and the stored settings can
    // change between two of them. knowsNas turns false once endWiFi() has cleared the address.
    auto delegate = AppState::shared();
    return {.onHotspot = isOnOperatorHotspot(),
            .startUnderWay = isStartUnderWay(),
            .canRemind = stringDefault(DefaultsKey::canRemind) == "1",
            .knowsNas = delegate && !delegate->nasIp.empty()};
}

void WiFiController::handle(const Event& event) {
    // An effect may end in the next event (a request failing at once); the session has already
    // moved on, and this event's remaining effects still run in their order.
    const auto effects = session->handle(event, world());
    for (const auto& effect : effects)
        perform(effect);
    if (m_page) m_page->layOutBody(); // a look may have shown or hidden the extension group
}

// Carries out one effect. The page, pop-ups, adverts and animations are used without a null check,
// so an event whose effects need them must not be sent before viewDidLoad has created them.
void WiFiController::perform(const Effect& effect) {
    using Kind = Effect::Kind;
    // Read for each effect and not once per event: an earlier effect may have raised another
    // event, and the display should then show the newer value.
    const int32_t remaining = session->state().remaining;
    switch (effect.kind) {
    case Kind::StartCountdown:
        restartCountdown();
        break;
    case Kind::StopCountdown:
        stopCountdown();
        break;
    case Kind::StoreBackTime:
        // Kept as decimal text, 90 as "90"; doForeground() reads it back through
        // WiFiGrant::integerValue.
        storeString(DefaultsKey::wifiTimeLeft, platform::Text::format("%d", int32_t(effect.number)));
        break;
    case Kind::CountSecond:
        // Time is added only for a logged-on user, but the minutes on the page are refreshed
        // either way.
        if (Session::isLoggedOn()) WiFiUtil::plusWiFiTimeForTimes(int32_t(effect.number));
        m_page->showTodayMinutes(WiFiGrant::recordMinutes(WiFiUtil::getWiFiTime()));
        break;
    case Kind::CreditToday:
        WiFiUtil::plusWiFiTimeForTimes(int32_t(effect.number));
        showTodayMinutes();
        break;
    case Kind::ShowIdle:
        m_page->showIdle();
        break;
    case Kind::DimKey:
        m_page->dimKey();
        break;
    case Kind::ResetToIdle:
        m_page->showFailedStart();
        break;
    case Kind::ShowStarting:
        m_page->showStarting();
        break;
    case Kind::ShowConnecting:
        m_page->showConnecting();
        break;
    case Kind::ShowClosing:
        m_page->showClosing();
        break;
    case Kind::ShowOnline:
        m_page->showOnline(WiFiGrant::minutesShown(remaining));
        break;
    case Kind::ShowGranted:
        m_page->showGranted();
        break;
    case Kind::ShowClockAtRest:
        m_page->showClockAtRest();
        break;
    case Kind::ShowExtendable:
        m_page->showExtendable();
        break;
    case Kind::ArmExtension:
        m_page->setExtensionArmed(true);
        break;
    case Kind::DisarmExtension:
        m_page->setExtensionArmed(false);
        break;
    case Kind::ShakeClock:
        m_page->startClockShake();
        break;
    case Kind::ShowTip:
        m_page->showTip(effect.text);
        break;
    case Kind::ShowTimeLeft:
        m_page->showTimeLeft(WiFiGrant::minutesShown(remaining));
        break;
    case Kind::HideRing:
        m_page->hideRing();
        break;
    case Kind::StartRing:
        m_animations->startRing();
        break;
    case Kind::StartConnectingRipple:
        m_animations->startConnectingRipple();
        break;
    case Kind::ResetConnectingRipple:
        m_animations->resetConnectingRipple();
        break;
    case Kind::StartClosingRipple:
        m_animations->startClosingRipple();
        break;
    case Kind::Toast:
        WiFiUtil::showMessage(effect.text);
        break;
    case Kind::StartPreRoll:
        m_adverts->startLogOnPreRoll();
        break;
    case Kind::StartExtensionPreRoll:
        m_adverts->startExtensionPreRoll();
        break;
    case Kind::ConnectPortal:
        m_adverts->connectPortal();
        break;
    case Kind::SendGrant:
        sendGrant(effect.text);
        break;
    case Kind::SelectRememberedTab:
        // Returns to the tab noted by RememberTabShowFirst, or to tab 0 if none has been noted
        // since the view loaded.
        selectTab(tabBarSelectIndex);
        break;
    case Kind::RememberTabShowFirst:
        // The index is noted before tab 0 is selected; the other way round 0 would be remembered.
        // From tab 2 this stores 2 and shows 0, and SelectRememberedTab later goes back to 2.
        if (auto tabs = tabBarController()) tabBarSelectIndex = tabs->selectedIndex();
        selectTab(0);
        break;
    case Kind::ScheduleSwitchOff:
        // Both delays count from now: the stop request goes out after one second and the
        // switch-off ends for the session one second later, whether or not the server has answered
        // by then.
        platform::RunLoop::main().performAfter(1.0, self<WiFiController>(), &WiFiController::endWiFi);
        platform::RunLoop::main().performAfter(2.0, self<WiFiController>(), &WiFiController::stopWifi);
        break;
    case Kind::OfferExtension:
        m_popups->offerExtension(resolution_width, m_adverts);
        break;
    case Kind::ShowPopup:
        m_popups->showExtension();
        break;
    case Kind::ClosePopup:
        m_popups->closeExtension();
        break;
    case Kind::CloseReconnectNotice:
        m_popups->closeReconnectNotice();
        break;
    case Kind::CloseDisconnectNotice:
        m_popups->closeDisconnectNotice();
        break;
    case Kind::ShowReconnectNotice:
        m_popups->showReconnectNotice(resolution_width);
        break;
    case Kind::ShowDisconnectNotice:
        m_popups->showDisconnectNotice(resolution_width);
        break;
    case Kind::ShowHotspotStrip:
        // The flag tells whether at least one second of the period is left: 1 gives true, 0 gives
        // false.
        m_page->showHotspotStrip(remaining >= 1);
        break;
    case Kind::ShowStatusStrip:
        m_page->showStatusStrip(session->state().away, remaining >= 1);
        break;
    case Kind::ShowNoHotspot:
        m_page->showNoHotspot();
        break;
    case Kind::StartDebounce:
        // A new change of network starts the wait again: the old timer goes first, so two never
        // tick side by side.
        if (tipsTimer) tipsTimer->invalidate();
        tipsTimer = platform::Timer::scheduled(1.0, platform::Repeats::Yes, self<WiFiController>(),
                                               &WiFiController::stopTipsTimer);
        break;
    case Kind::StopDebounce:
        // When this answers a DebounceTick it runs inside the timer's own call. Clearing the
        // pointer leaves StartDebounce and the destructor nothing old to invalidate.
        if (tipsTimer) tipsTimer->invalidate();
        tipsTimer = nullptr;
        break;
    }
}

// ---- The Wi-Fi button, the pre-rolls and connecting

void WiFiController::startWiFi() {
    // Recorded before the event, because its effects may start a ripple from this place, and the
    // page may have been laid out again since the last recording.
    m_animations->recordRest();
    handle(Event::of(Event::Kind::ButtonTapped));
}

// A start passes through the pre-roll, the portal log-on and the grant request, and being in one
// of them is enough. The objects can outlive their work, so each is asked whether it is still
// busy. An extension pre-roll counts as well.
bool WiFiController::isStartUnderWay() const {
    if (m_grant && m_grant->isPending()) return true;
    if (!m_adverts) return false;
    auto preroll = m_adverts->preroll();
    auto portal = m_adverts->portalLogon();
    return (preroll && preroll->isRunning()) || (portal && portal->isRunning());
}

void WiFiController::continueWiFi() {
    handle(Event::of(Event::Kind::ExtendTapped));
}

void WiFiController::continueAd() {
    handle(Event::of(Event::Kind::PopupContinueTapped));
}

// The portal is not started here: the session answers with ConnectPortal when it wants the log-on
// to go on.
void WiFiController::advertsBeginConnecting() {
    handle(Event::of(Event::Kind::PreRollEnded));
}

// The request goes through the session first; sendGrant() runs when it answers with SendGrant.
void WiFiController::advertsRequestGrant(const std::string& type) {
    startWiFiWithType(type);
}

void WiFiController::advertsPortalDidFail(const std::string& toast) {
    auto event = Event::of(Event::Kind::PortalFailed);
    // The text travels with the event, so the session chooses whether and when it is shown as a
    // toast.
    event.text = toast;
    handle(event);
}

std::shared_ptr<platform::NavigationController> WiFiController::advertsNavigation() {
    return navigationController();
}

void WiFiController::topJump() {
    m_adverts->openBanner(WiFiAdverts::Banner::Top);
}

void WiFiController::bottomJump() {
    m_adverts->openBanner(WiFiAdverts::Banner::Bottom);
}

// ---- The grant

void WiFiController::startWiFiWithType(std::string type) {
    handle(Event::grantAsked(std::move(type)));
}

void WiFiController::sendGrant(const std::string& type) {
    std::weak_ptr<WiFiController> weak = self<WiFiController>();
    // The request is kept in m_grant so that isStartUnderWay() can see it pending. The type is
    // captured too and goes back with the answer, since the session handles a first grant and an
    // extension through the same events.
    m_grant = GrantRequest::send(
        type,
        [weak, type](const nlohmann::json& time) {
            // The grant is the user's whether or not the tab is still there to count it.
            const int32_t seconds =
                WiFiGrant::store(time, platform::RunLoop::main().now(), WiFiGrant::From::Tab);
            // With the tab gone the event is dropped, but the period has already been stored.
            if (auto me = weak.lock()) me->handle(Event::grantReceived(type, seconds));
        },
        platform::bindWeak(weak, [type](WiFiController& me, const platform::Error& error) {
            // A failure has nothing to store, so it is simply dropped when the tab no longer
            // exists.
            me.handle(Event::grantFailed(type, error.description));
        }));
}

// The number of seconds comes from the timer and is passed on as it is, not taken to be one.
void WiFiController::startTimer(int64_t seconds) {
    handle(Event::tick(seconds));
}

void WiFiController::endWiFi() {
    WiFiService::stopWiFi(
        nlohmann::json::object(),
        [](const nlohmann::json&) {
            // Written once the stop request has succeeded, so that a later foreground finds no
            // granted time to resume. The callback uses nothing of the tab and works without it.
            defaults().setString(DefaultsKey::wifiTimeGranted, "0");
            defaults().setDate(DefaultsKey::wifiTimeGrantedAt, platform::RunLoop::main().now());
            Defaults::store();
        },
        nullptr);
    // Cleared without waiting for the answer, but after the request has been handed over. From
    // here on world() reports knowsNas as false.
    if (auto delegate = AppState::shared()) {
        delegate->nasIp.clear();
        delegate->userIp.clear();
    }
}

// Reached by the two-second delay of ScheduleSwitchOff and not by the server's answer; it only
// tells the session.
void WiFiController::stopWifi() {
    handle(Event::of(Event::Kind::SwitchOffEnded));
}

// ---- Background, foreground and the hotspot

void WiFiController::doBackground() {
    handle(Event::of(Event::Kind::Background));
}

void WiFiController::doForeground() {
    setScreenResolution();
    // Cleared on each path into this method. When viewDidLoad has just run it, viewWillAppear
    // finds "0" and does not resume the same grant twice.
    storeString(DefaultsKey::grantFromBrowser, "0");

    const auto granted = WiFiGrant::integerValue(defaults().objectForKey(DefaultsKey::wifiTimeGranted));
    // An absent value stays distinct from a stored zero: the event is told separately whether a
    // remaining time was stored at all.
    const auto backTime = WiFiGrant::integerValue(defaults().objectForKey(DefaultsKey::wifiTimeLeft));
    const auto resumed = WiFiGrant::resume(granted, defaults().dateForKey(DefaultsKey::wifiTimeGrantedAt),
                                           platform::RunLoop::main().now(), backTime);
    // Stays empty when WiFiGrant::resume finds nothing to go on with; the event is sent all the
    // same, so the session can react to that too.
    std::optional<Event::Resumed> seen;
    if (resumed) seen = Event::Resumed{.remaining = resumed->remaining, .credit = resumed->credit};
    handle(Event::foreground(seen, backTime.has_value()));
}

// The observer in viewDidLoad has already moved the call to the main thread, where the session's
// other events arrive.
void WiFiController::wifiChanged() {
    handle(Event::of(Event::Kind::HotspotChanged));
}

// Despite its name this does not stop the timer. It reports one tick, and the timer goes on each
// second until the session answers with StopDebounce.
void WiFiController::stopTipsTimer() {
    handle(Event::of(Event::Kind::DebounceTick));
}

} // namespace veltrox

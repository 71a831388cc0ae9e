#include "WiFi/WiFiController.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Views/ScreenKit.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/ContinueAdView.h"
#include "WiFi/CreativeSelection.h"
#include "WiFi/DisconnectView.h"
#include "WiFi/GrantRequest.h"
#include "WiFi/PopupCover.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/RemindView.h"
#include "WiFi/WiFiAdverts.h"
#include "WiFi/WiFiGrant.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/WiFiUtil.h"
#include "Service/WiFiService.h"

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
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace veltrox {

namespace {

const platform::Color kIdle = platform::Color::rgb(248, 248, 248);
const platform::Color kCaptionOff = platform::Color::rgb(119, 203, 135);
const platform::Color kGreyKey = platform::Color::rgb(153, 153, 153);
const platform::Color kGreyCaption = platform::Color::rgb(102, 102, 102);

const char* const kKeyIdle = "一键开启免费上网";
const char* const kKeyConnecting = "轨道免费网络连接中";
const char* const kKeyClosing = "正在关闭免费网络";
const char* const kClockShakeKey = "imageView";

// The coloured area: the button (centre 130 points down), its ring, the key text and the tip
// (down to 272), and a margin.
constexpr double kMainHeight = 288;
constexpr double kGap = 8;
// The first-run picture: the height of its lit circle's centre, as a part of the picture's height,
// and the dimming around it.
constexpr double kGuideCircleHeight = 0.33;
const platform::Color kGuideDimming = platform::Color::black().withAlpha(170 / 255.0);

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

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

// The clock's rocking: ±0.3 radians (single precision, as the layer takes them), 0.1 s a swing.
platform::LayerAnimation clockShake(platform::TimeInterval repeatFor) {
    auto rock = platform::LayerAnimation::basic("transform.rotation.z", double(-0.3f), double(0.3f), 0.1);
    rock.autoreverses = true;
    rock.repeatDuration = repeatFor;
    return rock;
}

std::shared_ptr<platform::Window> appWindow() {
    auto window = AppState::mainWindow();
    return window ? window : platform::Window::keyWindow();
}

// An image view showing the bundle image `name` (its name kept for inspection).
std::shared_ptr<platform::ImageView> makeImageView(platform::Rect frame, const std::string& name) {
    auto view = platform::ImageView::create(frame);
    view->setImageNamed(name);
    return view;
}

} // namespace

std::shared_ptr<WiFiController> WiFiController::create() {
    return std::shared_ptr<WiFiController>(new WiFiController());
}

WiFiController::~WiFiController() {
    for (auto* timer : {&myTimer, &tipsTimer})
        if (*timer) (*timer)->invalidate();
    // The covers and the overlay live on the window: they go with the tab.
    for (auto* cover : {&cAdView, &remindView, &disconnectView, &m_firstRunOverlay})
        if (*cover) (*cover)->removeFromSuperview();
}

bool WiFiController::isOnOperatorHotspot() {
    auto delegate = AppState::shared();
    return delegate && AppState::isOperatorSSID(stringDefault(DefaultsKey::ssid)) && delegate->isInnerIP();
}

// ---- The page

void WiFiController::loadView() {
    const auto screen = platform::Screen::main().bounds();
    const double width = screen.size.width;
    auto root = platform::View::create(screen);
    root->setBackgroundColor(kIdle);

    statusView = platform::View::create({0, 0, width, 20});
    statusView->setBackgroundColor(kIdle);
    statusView->setAccessibilityIdentifier("wifiStatusStrip");
    root->addSubview(statusView);

    const double bannerHeight = std::floor(width / 4);
    buildTopBanner(*root, width, bannerHeight);
    myScrollViewToStatus = platform::LayoutConstraint::create("myScrollViewToStatus", bannerHeight);
    root->addConstraint(myScrollViewToStatus);
    myScrollView = platform::ScrollView::create({0, 20 + bannerHeight, width, 0});
    myScrollView->setAccessibilityIdentifier("wifiBody");
    root->addSubview(myScrollView);

    // The page body, top to bottom; each piece returns the height below it.
    double y = buildMainArea(width);
    y = buildCounts(width, y);
    y = buildExtensionGroup(width, y);
    y = buildLinks(width, y);
    y = buildBottomBanner(width, y, bannerHeight);
    myScrollView->setContentSize({width, y});
    setView(root);
    layOutBody();
}

void WiFiController::buildTopBanner(platform::View& root, double width, double bannerHeight) {
    topAdView = platform::View::create({0, 20, width, bannerHeight});
    topAdView->setAccessibilityIdentifier("topAdView");
    topAdImg = platform::ImageView::create({0, 0, width, bannerHeight});
    topAdImg->setImageNamed("wifi_top");
    topAdImg->setAccessibilityIdentifier("topAdImg");
    topAdImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    topAdImg->setClipsToBounds(true);
    topAdView->addSubview(topAdImg);
    auto closeTop = platform::Button::create(platform::ButtonType::Custom, {width - 30, 6, 24, 24});
    closeTop->setImage(platform::Image::named("btn_close"));
    closeTop->setAccessibilityIdentifier("closeTopAdView");
    closeTop->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                        &WiFiController::closeTopAdView);
    topAdView->addSubview(closeTop);
    root.addSubview(topAdView);
}

double WiFiController::buildMainArea(double width) {
    // The coloured area with the button, its ring and ripples, the status and tip lines.
    wifiMainView = platform::View::create({0, 0, width, kMainHeight});
    wifiMainView->setBackgroundColor(kIdle);
    const platform::Point centre{width / 2, 130};
    auto around = [&](double side) {
        return platform::Rect{centre.x - side / 2, centre.y - side / 2, side, side};
    };
    pervasionView = makeImageView(around(150), "wifi_pervasion");
    pervasionCloseView = makeImageView(around(150), "wifi_pervasion");
    animationImg = makeImageView(around(170), "wifi_ring");
    animationImg->setHidden(true);
    pervasionView->setAccessibilityIdentifier("wifiRipple");
    pervasionCloseView->setAccessibilityIdentifier("wifiCloseRipple");
    animationImg->setAccessibilityIdentifier("wifiRing");
    wifiBtn = platform::Button::create(platform::ButtonType::Custom, around(130));
    wifiBtn->setAccessibilityIdentifier("wifiBtn");
    wifiBtn->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                       &WiFiController::startWiFi);
    // The page opens idle: a first start with no stored grant applies no look of its own.
    setButtonImages(false);
    keyLable = ScreenKit::centredLabel(17, platform::Color::rgb(51, 51, 51), kKeyIdle, {0, 222, width, 24});
    tipsLabel = ScreenKit::centredLabel(14, platform::Color::white(), "", {0, 250, width, 22});
    tipsLabel->setHidden(true);
    keyLable->setAccessibilityIdentifier("wifiKey");
    tipsLabel->setAccessibilityIdentifier("wifiTip");
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             pervasionView, pervasionCloseView, animationImg, wifiBtn, keyLable, tipsLabel})
        wifiMainView->addSubview(part);
    wifiMainView->addSubview(buildNoHotspotPanel(width));
    myScrollView->addSubview(wifiMainView);

    wifiSplitView = makeImageView({0, kMainHeight, width, 8}, "wifi_split_w");
    myScrollView->addSubview(wifiSplitView);
    return kMainHeight + kGap;
}

std::shared_ptr<platform::View> WiFiController::buildNoHotspotPanel(double width) {
    // A strip over the top of the coloured area, with the way to the settings.
    noWiFiView = platform::View::create({0, 0, width, 40});
    noWiFiView->setBackgroundColor(platform::Color::rgb(255, 243, 205));
    noWiFiView->setAccessibilityIdentifier("noWiFiView");
    noWiFiView->addSubview(ScreenKit::centredLabel(14, platform::Color::rgb(153, 102, 0),
                                                   "未连接轨道免费WiFi", {12, 0, width - 100, 40}));
    auto settings = platform::Button::create(platform::ButtonType::Custom, {width - 88, 5, 76, 30});
    settings->setTitle("去设置");
    settings->setTitleColor(ScreenKit::green());
    settings->setTitleFont(platform::Font::systemFont(14));
    settings->setAccessibilityIdentifier("setWiFi");
    settings->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                        &WiFiController::setWiFi);
    noWiFiView->addSubview(settings);
    noWiFiView->setHidden(true);
    return noWiFiView;
}

double WiFiController::buildCounts(double width, double y) {
    // Remaining and today's minutes.
    auto counts = platform::View::create({0, y, width, 56});
    m_counts = counts;
    counts->setAccessibilityIdentifier("wifiCounts");
    counts->setBackgroundColor(platform::Color::white());
    counts->addSubview(ScreenKit::centredLabel(12, kGreyCaption, "剩余时长(分钟)", {0, 6, width / 2, 18}));
    counts->addSubview(
        ScreenKit::centredLabel(12, kGreyCaption, "今日已上网(分钟)", {width / 2, 6, width / 2, 18}));
    wifiTime = ScreenKit::centredLabel(22, ScreenKit::green(), "0", {0, 24, width / 2, 28});
    wifiTime->setAccessibilityIdentifier("wifiTime");
    wifiTimeCount = ScreenKit::centredLabel(22, ScreenKit::green(), "0", {width / 2, 24, width / 2, 28});
    wifiTimeCount->setAccessibilityIdentifier("wifiTimeCount");
    counts->addSubview(wifiTime);
    counts->addSubview(wifiTimeCount);
    myScrollView->addSubview(counts);
    return y + 56;
}

double WiFiController::buildExtensionGroup(double width, double y) {
    // The clock, the extend button and its caption.
    clockMainView = platform::View::create({0, y, width, 56});
    clockMainView->setBackgroundColor(platform::Color::white());
    clockMainView->setAccessibilityIdentifier("wifiExtension");
    clockView = makeImageView({16, 14, 28, 28}, "clock_off");
    clockView->setAccessibilityIdentifier("wifiClock");
    clockMainView->addSubview(clockView);
    clockMainView->addSubview(
        ScreenKit::centredLabel(13, kGreyCaption, "剩余5分钟内可续时", {52, 8, width - 180, 40}));
    continueBtn = platform::Button::create(platform::ButtonType::Custom, {width - 120, 10, 104, 36});
    continueBtn->setAccessibilityIdentifier("continueBtn");
    continueBtn->setBackgroundImage(platform::Image::named("continue_btn_on"),
                                    platform::ControlState::Normal);
    continueBtn->setBackgroundImage(platform::Image::named("continue_btn_off"),
                                    platform::ControlState::Disabled);
    continueBtn->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                           &WiFiController::continueWiFi);
    clockMainView->addSubview(continueBtn);
    continueLabel = ScreenKit::centredLabel(15, kCaptionOff, "马上续时", {width - 120, 10, 104, 36});
    continueLabel->setUserInteractionEnabled(false);
    continueLabel->setAccessibilityIdentifier("continueLabel");
    clockMainView->addSubview(continueLabel);
    // The group starts as the idle look has it.
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             clockMainView, clockView, continueBtn, continueLabel})
        part->setHidden(true);
    myScrollView->addSubview(clockMainView);
    return y + 56 + kGap;
}

double WiFiController::buildLinks(double width, double y) {
    // The usage history and the help page.
    auto history = platform::Button::create(platform::ButtonType::Custom, {0, y, width / 2 - 0.5, 44});
    history->setTitle("使用记录");
    history->setAccessibilityIdentifier("wifiHistoryBtn");
    history->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                       &WiFiController::showHistory);
    auto help =
        platform::Button::create(platform::ButtonType::Custom, {width / 2 + 0.5, y, width / 2 - 0.5, 44});
    help->setTitle("使用帮助");
    help->setAccessibilityIdentifier("wifiHelpBtn");
    help->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside, &WiFiController::showHelp);
    m_links = {history, help};
    for (const auto& button : {history, help}) {
        button->setBackgroundColor(platform::Color::white());
        button->setTitleColor(platform::Color::rgb(51, 51, 51));
        myScrollView->addSubview(button);
    }
    return y + 44 + kGap;
}

double WiFiController::buildBottomBanner(double width, double y, double bannerHeight) {
    bottomAdImg = makeImageView({0, y, width, bannerHeight}, "wifi_bottom");
    bottomAdImg->setAccessibilityIdentifier("bottomAdImg");
    bottomAdImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    bottomAdImg->setClipsToBounds(true);
    myScrollView->addSubview(bottomAdImg);
    y += bannerHeight;
    Tips4S = ScreenKit::centredLabel(12, kGreyCaption, "", {0, y + 4, width, 18});
    Tips4S->setAccessibilityIdentifier("Tips4S");
    myScrollView->addSubview(Tips4S);
    return y + 26;
}

void WiFiController::viewDidLayoutSubviews() {
    // The page body sits `myScrollViewToStatus` below the status strip, down to the bottom of the
    // page, which the tab bar controller already ends at the top of its bar.
    const auto bounds = view()->bounds();
    const double top = 20 + myScrollViewToStatus->constant();
    myScrollView->setFrame({0, top, bounds.size.width, std::max(0.0, bounds.size.height - top)});
    placeFirstRunPicture();
}

void WiFiController::layOutBody() {
    // Under the coloured area and its divider, top to bottom; a group that shows nothing keeps no
    // band: the extension group in the idle and no-hotspot looks, the notice line without a notice.
    if (!m_counts) return; // not loaded yet
    const double width = myScrollView->bounds().width();
    double y = m_counts->frame().maxY();
    if (!clockMainView->isHidden()) {
        clockMainView->setFrame({0, y, width, clockMainView->frame().height()});
        y += clockMainView->frame().height();
    }
    y += kGap;
    for (const auto& link : m_links)
        link->setFrame({link->frame().x(), y, link->frame().width(), link->frame().height()});
    y += m_links.front()->frame().height() + kGap;
    const double bannerHeight = bottomAdImg->frame().height();
    bottomAdImg->setFrame({0, y, width, bannerHeight});
    if (m_bottomBannerTap) m_bottomBannerTap->setFrame(bottomAdImg->frame());
    y += bannerHeight;
    Tips4S->setHidden(Tips4S->text().empty());
    if (!Tips4S->isHidden()) {
        Tips4S->setFrame({0, y + 4, width, Tips4S->frame().height()});
        y += 26;
    }
    myScrollView->setContentSize({width, y});
    // A body that got shorter keeps no offset past its end.
    const double furthest = std::max(0.0, y - myScrollView->bounds().height());
    if (myScrollView->contentOffset().y > furthest) myScrollView->setContentOffset({0, furthest});
}

void WiFiController::viewDidLoad() {
    tabBarSelectIndex = 0;
    if (platform::Device::model() == "iPhone 4S") {
        Tips4S->setText("目前轨道WiFi只开放5GHz频段");
        Tips4S->setFont(platform::Font::systemFont(12));
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    auto self = this->self<WiFiController>();
    // The probe posts from its own thread: the tab handles the change on the main thread.
    center.addObserver(std::weak_ptr<const void>(self), "wifiNotification",
                       [weak = std::weak_ptr<WiFiController>(self)](const platform::Notification&) {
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
    for (const auto& [banner, tap] : {std::pair{topAdImg, &WiFiController::topJump},
                                      std::pair{bottomAdImg, &WiFiController::bottomJump}}) {
        // Over the picture, under the top banner's close button.
        auto button = platform::Button::create(platform::ButtonType::Custom, banner->frame());
        button->addTarget(self, platform::ControlEvent::TouchUpInside, tap);
        banner->superview()->insertSubview_aboveSubview(button, banner);
        if (banner == bottomAdImg) m_bottomBannerTap = button;
    }
    layOutBody(); // the 5 GHz notice, when there is one, takes its line

    showTodayMinutes();
    // The ripples rest around the button until its first press records them again.
    pervasionCenter = pervasionView->center();
    pervasionSize = float(pervasionView->frame().size.width);
    doForeground();
    if (!defaults().objectForKey(DefaultsKey::wifiFirstRunShown)) showFirstRunOverlay();
}

void WiFiController::showFirstRunOverlay() {
    auto window = appWindow();
    if (!window) return;
    const auto bounds = platform::Screen::main().bounds();
    m_firstRunOverlay = platform::View::create(bounds);
    m_firstRunOverlay->setAccessibilityIdentifier("firstRunOverlay");
    m_firstRunOverlay->setAccessibilityLabel("首次使用引导");
    // The picture's own dimming, for the band its move onto the button uncovers.
    m_firstRunOverlay->setBackgroundColor(kGuideDimming);
    m_firstRunOverlay->addSubview(makeImageView(bounds, "first_start_3"));
    placeFirstRunPicture();
    m_firstRunOverlay->addGestureRecognizer(
        platform::TapGestureRecognizer::create(self<WiFiController>(), &WiFiController::viewOnSingleTap));
    window->addSubview(m_firstRunOverlay);
    storeString(DefaultsKey::wifiFirstRunShown, "1");
}

void WiFiController::placeFirstRunPicture() {
    auto window = appWindow();
    if (!m_firstRunOverlay || m_firstRunOverlay->subviews().empty() || !window || !view()->window()) return;
    // The picture lights a circle at a fixed height of its own; the page puts the button where
    // its layout puts it. The picture moves up or down so that the circle lies on the button.
    const auto bounds = m_firstRunOverlay->bounds();
    const double button = wifiBtn->convertRect_toView(wifiBtn->bounds(), window.get()).center().y;
    auto picture = m_firstRunOverlay->subviews().front();
    picture->setFrame({0, button - bounds.height() * kGuideCircleHeight, bounds.width(), bounds.height()});
}

void WiFiController::viewOnSingleTap() {
    if (m_firstRunOverlay) m_firstRunOverlay->removeFromSuperview();
    m_firstRunOverlay = nullptr;
}

void WiFiController::viewWillAppear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, true);
    auto delegate = AppState::shared();
    if (auto window = appWindow()) {
        if (m_adverts) m_adverts->bringPrerollToFront();
        if (delegate && delegate->movie) {
            if (std::shared_ptr<platform::View> player = delegate->movie->view())
                window->bringSubviewToFront(player);
            delegate->movie->play();
        }
    }
    handle(Event::of(Event::Kind::Appeared));
    SQLiteUtil::countStatistic("wifi", "");
    setScreenResolution();

    double offset = 0;
    if (!isTopClose) offset = topAdView->frame().size.height - (resolution_height < 1334 ? 8 : 0);
    myScrollViewToStatus->setConstant(offset);
    if (auto list = delegate ? delegate->advertList : nullptr; list && m_adverts) {
        if (!isTopClose)
            if (auto image = m_adverts->takeImage(list->ad0002, m_adverts->fields0002))
                platform::RemoteImageViews::setImage(topAdImg, *image, platform::Image::named("wifi_top"));
        if (auto image = m_adverts->takeImage(list->ad0003, m_adverts->fields0003))
            platform::RemoteImageViews::setImage(bottomAdImg, *image, platform::Image::named("wifi_bottom"));
    }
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

void WiFiController::setScreenResolution() {
    auto& screen = platform::Screen::main();
    resolution_width = screen.pixelWidth();
    resolution_height = screen.pixelHeight();
}

void WiFiController::showTodayMinutes() {
    wifiTimeCount->setText(
        platform::Text::format("%d", WiFiGrant::recordMinutes(WiFiUtil::getWiFiTime(), today())));
}

void WiFiController::selectTab(size_t index) {
    auto window = appWindow();
    auto tabs = window ? std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController())
                       : nullptr;
    if (!tabs) tabs = tabBarController();
    if (tabs && index < tabs->viewControllers().size()) tabs->setSelectedIndex(index);
}

// ---- Looks

void WiFiController::applyIdleLook() {
    wifiMainView->setBackgroundColor(kIdle);
    wifiSplitView->setImageNamed("wifi_split_w");
    statusView->setBackgroundColor(kIdle);
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
    setButtonImages(false);
    wifiBtn->setSelected(false);
    wifiBtn->setEnabled(true);
    animationImg->setHidden(true);
    keyLable->setHidden(false);
    keyLable->setText(kKeyIdle);
    tipsLabel->setHidden(true);
    clockMainView->setHidden(true);
    clockView->setHidden(true);
    continueLabel->setHidden(true);
    continueBtn->setHidden(true);
    clockView->setImageNamed("clock_off");
    clockView->removeAnimationForKey(kClockShakeKey);
    continueLabel->setTextColor(kCaptionOff);
    wifiTime->setText("0");
}

void WiFiController::setButtonImages(bool online) {
    wifiBtn->setImage(platform::Image::named(online ? "wifi_btn_c_normal" : "wifi_btn_normal"),
                      platform::ControlState::Normal);
    wifiBtn->setImage(platform::Image::named(online ? "wifi_btn_c_close" : "wifi_btn_highlight"),
                      platform::ControlState::Highlighted);
}

void WiFiController::applyOnlineLook() {
    wifiMainView->setBackgroundColor(ScreenKit::green());
    wifiSplitView->setImageNamed("wifi_split_g");
    statusView->setBackgroundColor(ScreenKit::green());
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::LightContent, false);
    setButtonImages(true);
    wifiBtn->setSelected(false);
    wifiBtn->setEnabled(true);
    animationImg->setHidden(false);
    keyLable->setHidden(true);
    tipsLabel->setHidden(false);
    clockMainView->setHidden(false);
    clockView->setHidden(false);
    continueLabel->setHidden(false);
    continueBtn->setHidden(false);
    continueBtn->setEnabled(false);
    showTimeLeft();
}

void WiFiController::applyExtendableLook() {
    tipsLabel->setText(WiFiTabSession::kCanExtend);
    continueBtn->setEnabled(true);
    clockView->setImageNamed("clock_on");
    continueLabel->setTextColor(platform::Color::white());
}

void WiFiController::applyNoHotspotLook() {
    noWiFiView->setHidden(false);
    clockMainView->setHidden(true);
    wifiSplitView->setImageNamed("wifi_split_w");
    statusView->setBackgroundColor(kIdle);
    platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::Default, false);
}

void WiFiController::applyStripByTime() {
    const bool on = m_session.state().remaining >= 1;
    statusView->setBackgroundColor(on ? ScreenKit::green() : kIdle);
    platform::Application::shared().setStatusBarStyle(
        on ? platform::StatusBarStyle::LightContent : platform::StatusBarStyle::Default, false);
    wifiSplitView->setImageNamed(on ? "wifi_split_g" : "wifi_split_w");
    clockMainView->setHidden(!on);
}

void WiFiController::showTimeLeft() {
    wifiTime->setText(platform::Text::format("%d", WiFiGrant::minutesShown(m_session.state().remaining)));
}

void WiFiController::startClockShake() {
    if (!clockView->animationForKey(kClockShakeKey)) clockView->addAnimation(clockShake(300), kClockShakeKey);
}

void WiFiController::stopCountdown() {
    if (myTimer) myTimer->invalidate();
    myTimer = nullptr;
}

void WiFiController::restartCountdown() {
    stopCountdown();
    myTimer = platform::Timer::scheduled(1.0, platform::Repeats::Yes, self<WiFiController>(),
                                         &WiFiController::startTimer);
}

void WiFiController::returnToIdle() {
    handle(Event::of(Event::Kind::PortalFailed));
}

void WiFiController::applyFailedStartLook() {
    wifiBtn->setEnabled(true);
    wifiBtn->setSelected(false);
    animationImg->setHidden(true);
    wifiTime->setText("0");
    keyLable->setHidden(false);
    keyLable->setText(kKeyIdle);
    continueBtn->setHidden(true);
    tipsLabel->setHidden(true);
}

void WiFiController::applyClosingLook() {
    wifiBtn->setEnabled(false);
    wifiTime->setText("0");
    wifiBtn->setSelected(false);
    wifiBtn->setImage(platform::Image::named("wifi_btn_c_close"), platform::ControlState::Normal);
    keyLable->setHidden(false);
    keyLable->setTextColor(platform::Color::white());
    keyLable->setText(kKeyClosing);
    continueBtn->setHidden(true);
    tipsLabel->setHidden(true);
}

void WiFiController::applyGrantedLook() {
    clockMainView->setHidden(false);
    wifiBtn->setEnabled(true);
    keyLable->setHidden(true);
    continueBtn->setHidden(false);
    continueBtn->setEnabled(false);
    tipsLabel->setHidden(false);
}

void WiFiController::applyStatusStrip() {
    auto& app = platform::Application::shared();
    const bool on = m_session.state().remaining >= 1;
    if (!m_session.state().away) {
        noWiFiView->setHidden(true);
        statusView->setBackgroundColor(on ? ScreenKit::green() : kIdle);
        app.setStatusBarStyle(on ? platform::StatusBarStyle::LightContent : platform::StatusBarStyle::Default,
                              false);
    } else {
        noWiFiView->setHidden(false);
        statusView->setBackgroundColor(kIdle);
        app.setStatusBarStyle(platform::StatusBarStyle::Default, false);
    }
}

// ---- The session: events in, effects carried out

WiFiTabSession::World WiFiController::world() const {
    auto delegate = AppState::shared();
    return {.onHotspot = isOnOperatorHotspot(),
            .startUnderWay = isStartUnderWay(),
            .canRemind = stringDefault(DefaultsKey::canRemind) == "1",
            .knowsNas = delegate && !delegate->nasIp.empty()};
}

void WiFiController::handle(const Event& event) {
    // An effect may end in the next event (a request failing at once); the session has already
    // moved on, and this event's remaining effects still run in their order.
    const auto effects = m_session.handle(event, world());
    for (const auto& effect : effects)
        perform(effect);
    layOutBody(); // a look may have shown or hidden the extension group
}

void WiFiController::perform(const Effect& effect) {
    using Kind = Effect::Kind;
    switch (effect.kind) {
    case Kind::StartCountdown:
        restartCountdown();
        break;
    case Kind::StopCountdown:
        stopCountdown();
        break;
    case Kind::StoreBackTime:
        storeString(DefaultsKey::wifiTimeLeft, platform::Text::format("%d", int32_t(effect.number)));
        break;
    case Kind::CountSecond:
        if (Session::isLoggedOn()) WiFiUtil::plusWiFiTimeForDay();
        wifiTimeCount->setText(
            platform::Text::format("%d", WiFiGrant::recordMinutes(WiFiUtil::getWiFiTime())));
        break;
    case Kind::CreditToday:
        WiFiUtil::plusWiFiTimeForTimes(int32_t(effect.number));
        showTodayMinutes();
        break;
    case Kind::ShowIdle:
        applyIdleLook();
        break;
    case Kind::DimKey:
        keyLable->setTextColor(kGreyKey);
        break;
    case Kind::ResetToIdle:
        applyFailedStartLook();
        break;
    case Kind::ShowStarting:
        wifiBtn->setEnabled(false);
        break;
    case Kind::ShowConnecting:
        keyLable->setText(kKeyConnecting);
        wifiBtn->setSelected(true);
        break;
    case Kind::ShowClosing:
        applyClosingLook();
        break;
    case Kind::ShowOnline:
        applyOnlineLook();
        break;
    case Kind::ShowGranted:
        applyGrantedLook();
        break;
    case Kind::ShowClockAtRest:
        clockView->setImageNamed("clock_off");
        continueLabel->setTextColor(kCaptionOff);
        clockView->removeAnimationForKey(kClockShakeKey);
        break;
    case Kind::ShowExtendable:
        applyExtendableLook();
        break;
    case Kind::ArmExtension:
        continueBtn->setEnabled(true);
        break;
    case Kind::DisarmExtension:
        continueBtn->setEnabled(false);
        break;
    case Kind::ShakeClock:
        startClockShake();
        break;
    case Kind::ShowTip:
        tipsLabel->setText(effect.text);
        break;
    case Kind::ShowTimeLeft:
        showTimeLeft();
        break;
    case Kind::HideRing:
        animationImg->setHidden(true);
        break;
    case Kind::StartRing:
        startAnimation();
        break;
    case Kind::StartConnectingRipple:
        resetPervasion();
        startPervasionAnimation();
        break;
    case Kind::ResetConnectingRipple:
        resetPervasion();
        break;
    case Kind::StartClosingRipple:
        resetPervClose();
        startPerCloseAnimation();
        break;
    case Kind::Toast:
        WiFiUtil::showMessage(effect.text);
        break;
    case Kind::StartPreRoll:
        startLogOnPreRoll();
        break;
    case Kind::StartExtensionPreRoll:
        startExtensionPreRoll();
        break;
    case Kind::ConnectPortal:
        logOnAtPortal();
        break;
    case Kind::SendGrant:
        sendGrant(effect.text);
        break;
    case Kind::SelectRememberedTab:
        selectTab(tabBarSelectIndex);
        break;
    case Kind::RememberTabShowFirst:
        if (auto tabs = tabBarController()) tabBarSelectIndex = tabs->selectedIndex();
        selectTab(0);
        break;
    case Kind::ScheduleSwitchOff:
        platform::RunLoop::main().performAfter(1.0, self<WiFiController>(), &WiFiController::endWiFi);
        platform::RunLoop::main().performAfter(2.0, self<WiFiController>(), &WiFiController::stopWifi);
        break;
    case Kind::OfferExtension:
        buildContinueAdView();
        break;
    case Kind::ShowPopup:
        putOnWindow(cAdView);
        break;
    case Kind::ClosePopup:
        removeCover(cAdView);
        break;
    case Kind::CloseReconnectNotice:
        removeCover(remindView);
        break;
    case Kind::CloseDisconnectNotice:
        removeCover(disconnectView);
        break;
    case Kind::ShowReconnectNotice:
        showReconnectNotice();
        break;
    case Kind::ShowDisconnectNotice:
        showDisconnectNotice();
        break;
    case Kind::ShowHotspotStrip:
        noWiFiView->setHidden(true);
        applyStripByTime();
        break;
    case Kind::ShowStatusStrip:
        applyStatusStrip();
        break;
    case Kind::ShowNoHotspot:
        applyNoHotspotLook();
        break;
    case Kind::StartDebounce:
        if (tipsTimer) tipsTimer->invalidate();
        tipsTimer = platform::Timer::scheduled(1.0, platform::Repeats::Yes, self<WiFiController>(),
                                               &WiFiController::stopTipsTimer);
        break;
    case Kind::StopDebounce:
        if (tipsTimer) tipsTimer->invalidate();
        tipsTimer = nullptr;
        break;
    }
}

// ---- The Wi-Fi button, the pre-rolls and connecting

void WiFiController::startWiFi() {
    pervasionCenter = pervasionView->center();
    pervasionSize = float(pervasionView->frame().size.width);
    handle(Event::of(Event::Kind::ButtonTapped));
}

bool WiFiController::isStartUnderWay() const {
    if (m_grant && m_grant->isPending()) return true;
    if (!m_adverts) return false;
    auto preroll = m_adverts->preroll();
    auto portal = m_adverts->portalLogon();
    return (preroll && preroll->isRunning()) || (portal && portal->isRunning());
}

void WiFiController::startLogOnPreRoll() {
    m_adverts->startLogOnPreRoll();
}

void WiFiController::beginConnecting() {
    handle(Event::of(Event::Kind::PreRollEnded));
}

void WiFiController::logOnAtPortal() {
    m_adverts->connectPortal();
}

void WiFiController::continueWiFi() {
    handle(Event::of(Event::Kind::ExtendTapped));
}

void WiFiController::continueAd() {
    handle(Event::of(Event::Kind::PopupContinueTapped));
}

void WiFiController::startExtensionPreRoll() {
    m_adverts->startExtensionPreRoll();
}

void WiFiController::advertsBeginConnecting() {
    beginConnecting();
}

void WiFiController::advertsRequestGrant(const std::string& type) {
    startWiFiWithType(type);
}

void WiFiController::advertsPortalDidFail() {
    returnToIdle();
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

void WiFiController::ad04OnClick(platform::Control& sender) {
    sender.setEnabled(false);
    m_adverts->openPopupPicture();
    sender.setEnabled(true);
}

void WiFiController::closeTopAdView() {
    isTopClose = true;
    const auto frame = topAdView->frame();
    platform::View::animate(
        {.duration = 0.3},
        [&] {
            topAdView->setFrame({0, -frame.size.height, frame.size.width, frame.size.height});
        },
        platform::bindWeak(self<WiFiController>(),
                           [](WiFiController& me, bool) {
                               me.topAdView->setHidden(true);
                               // The page body moves up into the freed space.
                               platform::View::animate({.duration = 0.5}, [&] {
                                   me.myScrollViewToStatus->setConstant(0);
                                   me.view()->layoutIfNeeded();
                               });
                           }),
        weak_from_this());
}

// ---- The grant

void WiFiController::startWiFiWithType(std::string type) {
    handle(Event::grantAsked(std::move(type)));
}

void WiFiController::sendGrant(const std::string& type) {
    std::weak_ptr<WiFiController> weak = self<WiFiController>();
    m_grant = GrantRequest::send(
        type,
        [weak, type](const nlohmann::json& time) {
            // The grant is the user's whether or not the tab is still there to count it.
            const int64_t seconds = WiFiGrant::integerValue(time);
            defaults().setString(DefaultsKey::wifiTimeGranted,
                                 platform::Text::format("%d", int32_t(seconds)));
            defaults().setDate(DefaultsKey::wifiTimeGrantedAt, platform::RunLoop::main().now());
            WiFiGrant::storeReceived(defaults(), DefaultsKey::wifiTimeOfReply, time);
            defaults().setString(DefaultsKey::canRemind, "1");
            Defaults::store();
            if (auto me = weak.lock()) me->handle(Event::grantReceived(type, seconds));
        },
        platform::bindWeak(weak, [type](WiFiController& me, const platform::Error& error) {
            me.handle(Event::grantFailed(type, error.description));
        }));
}

void WiFiController::startTimer() {
    handle(Event::tick());
}

void WiFiController::endWiFi() {
    WiFiService::stopWiFi(
        nlohmann::json::object(),
        [](const nlohmann::json&) {
            defaults().setString(DefaultsKey::wifiTimeGranted, "0");
            defaults().setDate(DefaultsKey::wifiTimeGrantedAt, platform::RunLoop::main().now());
            Defaults::store();
        },
        nullptr);
    if (auto delegate = AppState::shared()) {
        delegate->nasIp.clear();
        delegate->userIp.clear();
    }
}

void WiFiController::stopWifi() {
    handle(Event::of(Event::Kind::SwitchOffEnded));
}

// ---- Background, foreground and the hotspot

void WiFiController::doBackground() {
    handle(Event::of(Event::Kind::Background));
}

void WiFiController::doForeground() {
    setScreenResolution();
    storeString(DefaultsKey::grantFromBrowser, "0");

    const auto granted = WiFiGrant::integerValue(defaults().objectForKey(DefaultsKey::wifiTimeGranted));
    const auto backTime = WiFiGrant::integerValue(defaults().objectForKey(DefaultsKey::wifiTimeLeft));
    const auto resumed = WiFiGrant::resume(granted, defaults().dateForKey(DefaultsKey::wifiTimeGrantedAt),
                                           platform::RunLoop::main().now(), backTime);
    std::optional<Event::Resumed> seen;
    if (resumed) seen = Event::Resumed{.remaining = resumed->remaining, .credit = resumed->credit};
    handle(Event::foreground(seen, backTime.has_value()));
}

void WiFiController::wifiChanged() {
    handle(Event::of(Event::Kind::HotspotChanged));
}

void WiFiController::stopTipsTimer() {
    handle(Event::of(Event::Kind::DebounceTick));
}

// ---- Pop-ups

void WiFiController::removeCover(std::shared_ptr<platform::View>& cover) {
    if (cover) cover->removeFromSuperview();
    cover = nullptr;
}

void WiFiController::putOnWindow(const std::shared_ptr<platform::View>& cover) {
    if (!cover) return;
    if (auto window = appWindow()) window->addSubview(cover);
    if (cover == cAdView) storeString(DefaultsKey::canRemind, "0");
}

std::shared_ptr<ContinueAdView> WiFiController::buildContinueAdView() {
    removeCover(cAdView);
    auto popup = ContinueAdView::loadFromNib();
    popup->defaultAD->setCornerRadius(10);
    popup->defaultAD->setClipsToBounds(true);
    popup->tipsBG->setCornerRadius(10);
    popup->tipsBG->setClipsToBounds(true);

    platform::AttributedString tip(platform::Text::format(
        "您的免费上网时长还剩%d分钟，为了避免网络突然中断造成不便，请您即时续时间！", 5));
    tip.addColor({10, 1}, platform::Color::rgb(55, 181, 81));
    tip.addFont({10, 1}, platform::Font::systemFont(18));
    popup->tipsLabel->setAttributedText(tip);

    const auto stored = WiFiGrant::integerValue(defaults().objectForKey(DefaultsKey::wifiTimeOfReply));
    popup->continueBtn->setTitle(
        platform::Text::format("继续免费上网%d分钟", stored ? int(*stored / 60) : 30));
    popup->continueBtn->setCornerRadius(8);
    popup->tipsTitle->setText("“Veltrox”温馨提示");
    popup->delegate = std::static_pointer_cast<ContinueAdViewDelegate>(self<WiFiController>());
    popup->clockView->addAnimation(clockShake(18000), "imageAdView");
    cAdView = PopupCover::wrap(popup, PopupKind::ContinueAd, resolution_width);
    auto delegate = AppState::shared();
    auto list = delegate ? delegate->advertList : nullptr;
    if (!list || !m_adverts) return popup;
    // The pop-up's advert names it: its title replaces the standing one whenever the creative has one.
    const auto creative = CreativeSelection::take(list->ad0004, m_adverts->fields0004);
    if (creative.copiedTitle) popup->tipsTitle->setText(m_adverts->fields0004.title);
    if (creative.kind == CreativeSelection::Kind::Image) {
        platform::RemoteImageViews::setImage(popup->adImg, creative.address);
        auto tap = platform::Button::create(platform::ButtonType::Custom, popup->adImg->frame());
        tap->setAccessibilityIdentifier("continueAdTap");
        tap->addTarget(self<WiFiController>(), platform::ControlEvent::TouchUpInside,
                       &WiFiController::ad04OnClick);
        // Over the picture, under the pop-up's close button.
        popup->insertSubview_aboveSubview(tap, popup->adImg);
    }
    return popup;
}

void WiFiController::showReconnectNotice() {
    removeCover(remindView);
    auto notice = RemindView::loadFromNib();
    notice->tips->setText("网络已连接。");
    notice->delegate = std::static_pointer_cast<RemindViewDelegate>(self<WiFiController>());
    remindView = PopupCover::wrap(notice, PopupKind::Remind, resolution_width);
    putOnWindow(remindView);
}

void WiFiController::showDisconnectNotice() {
    removeCover(disconnectView);
    auto notice = DisconnectView::loadFromNib();
    notice->delegate = std::static_pointer_cast<DisconnectViewDelegate>(self<WiFiController>());
    disconnectView = PopupCover::wrap(notice, PopupKind::Disconnect, resolution_width);
    putOnWindow(disconnectView);
}

void WiFiController::closeAdView() {
    removeCover(cAdView);
}

void WiFiController::closeRemind() {
    removeCover(remindView);
}

void WiFiController::closeDisconnectView() {
    removeCover(disconnectView);
}

// ---- Animations

void WiFiController::startAnimation() {
    // One chain of steps at a time: a start while the ring turns changes nothing.
    if (m_ringTurning) return;
    turnRing();
}

void WiFiController::turnRing() {
    m_ringTurning = m_session.state().ringTurning;
    if (!m_ringTurning) return;
    const double angle = imageviewAngle * (std::numbers::pi / 180);
    platform::View::animate(
        {.duration = 0.03, .curve = platform::AnimationCurve::Linear},
        [&] { animationImg->setTransform(platform::AffineTransform::rotation(angle)); },
        platform::bindWeak(self<WiFiController>(),
                           [](WiFiController& me, bool) {
                               me.imageviewAngle += 10;
                               me.turnRing();
                           }),
        weak_from_this());
}

void WiFiController::resetRipple(const std::shared_ptr<platform::ImageView>& ripple) {
    const double side = pervasionSize;
    ripple->setFrame({pervasionCenter.x - side / 2, pervasionCenter.y - side / 2, side, side});
    ripple->setAlpha(1.0);
}

void WiFiController::animateRipple(const std::shared_ptr<platform::ImageView>& ripple, bool forClose) {
    bool& running = forClose ? m_closeRippleRunning : m_rippleRunning;
    const bool flag = forClose ? m_session.state().closingRipple : m_session.state().connectingRipple;
    if (!flag) {
        running = false;
        return;
    }
    running = true;
    platform::View::animate(
        {.duration = 0.7},
        [&] {
            const auto size = ripple->frame().size;
            const double w = size.width + 150, h = size.height + 150;
            ripple->setFrame({pervasionCenter.x - w / 2, pervasionCenter.y - h / 2, w, h});
            ripple->setAlpha(0.1);
        },
        platform::bindWeak(self<WiFiController>(),
                           [forClose](WiFiController& me, bool) {
                               auto& view = forClose ? me.pervasionCloseView : me.pervasionView;
                               me.resetRipple(view);
                               me.animateRipple(view, forClose);
                           }),
        weak_from_this());
}

void WiFiController::startPervasionAnimation() {
    if (m_rippleRunning) return;
    animateRipple(pervasionView, false);
}

void WiFiController::resetPervasion() {
    resetRipple(pervasionView);
}

void WiFiController::startPerCloseAnimation() {
    if (m_closeRippleRunning) return;
    animateRipple(pervasionCloseView, true);
}

void WiFiController::resetPervClose() {
    resetRipple(pervasionCloseView);
}

} // namespace veltrox

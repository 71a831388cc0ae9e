/*
 * Builds the page of the Wi-Fi tab in code and switches it between its looks. create() makes the
 * view tree once; taps go out through m_actions, except the top banner's close button, which the
 * page handles itself. The show methods then change colours, pictures, texts and visibility of
 * those same views, and several set only a part and count on the look before them. Layout has two
 * levels: layOut places the scroll view below the status strip and the banner's room, and
 * layOutBody stacks the groups inside it. The show methods do not restack the body themselves.
 */
#include "WiFi/WiFiPage.h"

#include "Common/Views/ScreenKit.h"
#include "WiFi/WiFiTabSession.h"

#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

namespace {

const platform::Color kIdle = platform::Color::rgb(248, 248, 248);
const platform::Color kCaptionOff = platform::Color::rgb(119, 203, 135);
const platform::Color kGreyKey = platform::Color::rgb(153, 153, 153);
const platform::Color kGreyCaption = platform::Color::rgb(102, 102, 102);

const char* const kKeyIdle = "一键开启免费上网";
const char* const kKeyConnecting = "轨道免费网络连接中";
const char* const kKeyClosing = "正在关闭免费网络";
// The clock's shake is added, looked up and removed under this one key, so the three places must
// agree on it.
const char* const kClockShakeKey = "imageView";

// The coloured area: the button (centre 130 points down), its ring, the key text and the tip
// (down to 272), and a margin.
constexpr double kMainHeight = 288;
constexpr double kGap = 8;

// An image view showing the bundle image `name` (its name kept for inspection).
std::shared_ptr<platform::ImageView> makeImageView(platform::Rect frame, const std::string& name) {
    auto view = platform::ImageView::create(frame);
    view->setImageNamed(name);
    return view;
}

// The status bar style belongs to the whole application, not to this page: light text goes with
// the green strip, the default with the pale one.
void setStatusBar(bool light) {
    platform::Application::shared().setStatusBarStyle(
        light ? platform::StatusBarStyle::LightContent : platform::StatusBarStyle::Default, false);
}

} // namespace

// build() runs after the shared_ptr exists because buildTopBanner calls shared_from_this(), which
// would throw inside the constructor.
std::shared_ptr<WiFiPage> WiFiPage::create(Actions actions) {
    auto page = std::shared_ptr<WiFiPage>(new WiFiPage(std::move(actions)));
    page->build();
    return page;
}

// One swing takes 0.1 seconds and is then played backwards, so a full rock takes 0.2 seconds; a
// repeatFor of 300 gives 1500 of them. The angles are radians, about 17 degrees to each side.
platform::LayerAnimation WiFiPage::clockShake(platform::TimeInterval repeatFor) {
    // Single precision, as the layer takes them.
    auto rock = platform::LayerAnimation::basic("transform.rotation.z", double(-0.3f), double(0.3f), 0.1);
    rock.autoreverses = true;
    rock.repeatDuration = repeatFor;
    return rock;
}

// The target is the owner given with the actions, not this page. The action is copied into the
// handler, so the caller's function object need not outlive this call.
void WiFiPage::wire(platform::Control& control, const std::function<void()>& action) {
    control.addTarget(m_actions.owner, platform::ControlEvent::TouchUpInside,
                      [action](platform::Control&) { action(); });
}

// ---- The views

void WiFiPage::build() {
    const auto screen = platform::Screen::main().bounds();
    const double width = screen.size.width;
    m_root = platform::View::create(screen);
    m_root->setBackgroundColor(kIdle);

    statusView = platform::View::create({0, 0, width, 20});
    statusView->setBackgroundColor(kIdle);
    statusView->setAccessibilityIdentifier("wifiStatusStrip");
    m_root->addSubview(statusView);

    // Rounded down to whole points: a width of 375 gives 93, not 93.75.
    const double bannerHeight = std::floor(width / 4);
    buildTopBanner(*m_root, width, bannerHeight);
    // This constant is the single number that moves the page body: layOut reads it,
    // leaveTopBannerRoom and closeTopAdView change it.
    myScrollViewToStatus = platform::LayoutConstraint::create("myScrollViewToStatus", bannerHeight);
    m_root->addConstraint(myScrollViewToStatus);
    // The height of 0 is a placeholder until layOut gives the scroll view the space that is left.
    myScrollView = platform::ScrollView::create({0, 20 + bannerHeight, width, 0});
    myScrollView->setAccessibilityIdentifier("wifiBody");
    m_root->addSubview(myScrollView);

    // The page body, top to bottom; each piece returns the height below it.
    double y = buildMainArea(width);
    y = buildCounts(width, y);
    y = buildExtensionGroup(width, y);
    y = buildLinks(width, y);
    y = buildBottomBanner(width, y, bannerHeight);
    // This sum still counts the hidden extension group and the empty notice line. On a
    // 375-point-wide screen it is 587; layOutBody then takes out their 56 and 26 points and leaves
    // 505.
    myScrollView->setContentSize({width, y});
    layOutBody();
}

void WiFiPage::buildTopBanner(platform::View& root, double width, double bannerHeight) {
    topAdView = platform::View::create({0, 20, width, bannerHeight});
    topAdView->setAccessibilityIdentifier("topAdView");
    topAdImg = platform::ImageView::create({0, 0, width, bannerHeight});
    topAdImg->setImageNamed("wifi_top");
    topAdImg->setAccessibilityIdentifier("topAdImg");
    topAdImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    // ScaleAspectFill can draw past the frame, so the overflow is cut off here.
    topAdImg->setClipsToBounds(true);
    topAdView->addSubview(topAdImg);
    auto closeTop = platform::Button::create(platform::ButtonType::Custom, {width - 30, 6, 24, 24});
    closeTop->setImage(platform::Image::named("btn_close"));
    closeTop->setAccessibilityIdentifier("closeTopAdView");
    closeTop->addTarget(shared_from_this(), platform::ControlEvent::TouchUpInside, &WiFiPage::closeTopAdView);
    // Added after the picture so that it lies on top and gets its own taps.
    topAdView->addSubview(closeTop);
    root.addSubview(topAdView);
}

double WiFiPage::buildMainArea(double width) {
    // The coloured area with the button, its ring and ripples, the status and tip lines.
    wifiMainView = platform::View::create({0, 0, width, kMainHeight});
    wifiMainView->setBackgroundColor(kIdle);
    const platform::Point centre{width / 2, 130};
    // Gives a square of the given side around the button's centre. The ring's 170 points reach
    // down to 130 + 85 = 215, which stays clear of the key text at 222.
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
    wire(*wifiBtn, m_actions.startWiFi);
    // The page opens idle: a first start with no stored grant applies no look of its own.
    setButtonImages(false);
    keyLable = ScreenKit::centredLabel(17, platform::Color::rgb(51, 51, 51), kKeyIdle, {0, 222, width, 24});
    tipsLabel = ScreenKit::centredLabel(14, platform::Color::white(), "", {0, 250, width, 22});
    tipsLabel->setHidden(true);
    keyLable->setAccessibilityIdentifier("wifiKey");
    tipsLabel->setAccessibilityIdentifier("wifiTip");
    // The order of this list is the stacking order: the ripples and the ring go in first, so the
    // button lies over them.
    for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
             pervasionView, pervasionCloseView, animationImg, wifiBtn, keyLable, tipsLabel})
        wifiMainView->addSubview(part);
    wifiMainView->addSubview(buildNoHotspotPanel(width));
    myScrollView->addSubview(wifiMainView);

    // As high as kGap, so the divider exactly fills the space before the counts.
    wifiSplitView = makeImageView({0, kMainHeight, width, 8}, "wifi_split_w");
    myScrollView->addSubview(wifiSplitView);
    return kMainHeight + kGap;
}

std::shared_ptr<platform::View> WiFiPage::buildNoHotspotPanel(double width) {
    // A strip over the top of the coloured area, with the way to the settings.
    noWiFiView = platform::View::create({0, 0, width, 40});
    noWiFiView->setBackgroundColor(platform::Color::rgb(255, 243, 205));
    noWiFiView->setAccessibilityIdentifier("noWiFiView");
    // Starts at 12 and is width - 100 wide, so it ends at width - 88, just where the settings
    // button begins.
    noWiFiView->addSubview(ScreenKit::centredLabel(14, platform::Color::rgb(153, 102, 0),
                                                   "未连接轨道免费WiFi", {12, 0, width - 100, 40}));
    auto settings = platform::Button::create(platform::ButtonType::Custom, {width - 88, 5, 76, 30});
    settings->setTitle("去设置");
    settings->setTitleColor(ScreenKit::green());
    settings->setTitleFont(platform::Font::systemFont(14));
    settings->setAccessibilityIdentifier("setWiFi");
    wire(*settings, m_actions.setWiFi);
    noWiFiView->addSubview(settings);
    noWiFiView->setHidden(true);
    return noWiFiView;
}

double WiFiPage::buildCounts(double width, double y) {
    // Remaining and today's minutes.
    auto counts = platform::View::create({0, y, width, 56});
    // Kept because layOutBody starts stacking at the lower edge of this view.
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

double WiFiPage::buildExtensionGroup(double width, double y) {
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
    // With a picture for each state, setEnabled alone changes the button's face. The caption is a
    // separate label, so its colour has to be changed along with it.
    continueBtn->setBackgroundImage(platform::Image::named("continue_btn_on"),
                                    platform::ControlState::Normal);
    continueBtn->setBackgroundImage(platform::Image::named("continue_btn_off"),
                                    platform::ControlState::Disabled);
    wire(*continueBtn, m_actions.continueWiFi);
    clockMainView->addSubview(continueBtn);
    continueLabel = ScreenKit::centredLabel(15, kCaptionOff, "马上续时", {width - 120, 10, 104, 36});
    // The caption covers the button's whole frame; if it took touches, the button beneath would
    // not get them.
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

double WiFiPage::buildLinks(double width, double y) {
    // The usage history and the help page.
    auto history = platform::Button::create(platform::ButtonType::Custom, {0, y, width / 2 - 0.5, 44});
    history->setTitle("使用记录");
    history->setAccessibilityIdentifier("wifiHistoryBtn");
    wire(*history, m_actions.showHistory);
    // The two links leave a one-point line between them: at a width of 375 the history button ends
    // at 187 and this one starts at 188.
    auto help =
        platform::Button::create(platform::ButtonType::Custom, {width / 2 + 0.5, y, width / 2 - 0.5, 44});
    help->setTitle("使用帮助");
    help->setAccessibilityIdentifier("wifiHelpBtn");
    wire(*help, m_actions.showHelp);
    // Kept so that layOutBody can move both when the extension group above them appears or goes.
    m_links = {history, help};
    for (const auto& button : {history, help}) {
        button->setBackgroundColor(platform::Color::white());
        button->setTitleColor(platform::Color::rgb(51, 51, 51));
        myScrollView->addSubview(button);
    }
    return y + 44 + kGap;
}

double WiFiPage::buildBottomBanner(double width, double y, double bannerHeight) {
    bottomAdImg = makeImageView({0, y, width, bannerHeight}, "wifi_bottom");
    bottomAdImg->setAccessibilityIdentifier("bottomAdImg");
    bottomAdImg->setContentMode(platform::ContentMode::ScaleAspectFill);
    bottomAdImg->setClipsToBounds(true);
    myScrollView->addSubview(bottomAdImg);
    y += bannerHeight;
    Tips4S = ScreenKit::centredLabel(12, kGreyCaption, "", {0, y + 4, width, 18});
    Tips4S->setAccessibilityIdentifier("Tips4S");
    myScrollView->addSubview(Tips4S);
    // The notice line takes 26 points: 4 above it, 18 for the text and 4 below. layOutBody adds
    // the same number.
    return y + 26;
}

// Lays an invisible button over each banner picture. Each call adds a new pair, so one call per
// page is enough.
void WiFiPage::addBannerTaps() {
    for (const auto& [banner, tap] :
         {std::pair{topAdImg, &m_actions.topJump}, std::pair{bottomAdImg, &m_actions.bottomJump}}) {
        // Over the picture, under the top banner's close button.
        auto button = platform::Button::create(platform::ButtonType::Custom, banner->frame());
        wire(*button, *tap);
        banner->superview()->insertSubview_aboveSubview(button, banner);
        // Only the bottom button is remembered, because layOutBody moves its picture. The top one
        // sits inside topAdView and travels with it.
        if (banner == bottomAdImg) m_bottomBannerTap = button;
    }
    layOutBody();
}

// Only text and font change here. The line becomes visible, and gets its room, when layOutBody
// next finds the text not empty.
void WiFiPage::setNotice(const std::string& text) {
    Tips4S->setText(text);
    Tips4S->setFont(platform::Font::systemFont(12));
}

// ---- Layout

void WiFiPage::leaveTopBannerRoom(int32_t pixelHeight) {
    // Stays 0 once the banner has been closed, so a later call cannot open the gap again.
    double offset = 0;
    // Screens under 1334 pixels high let the body start 8 points higher, under the banner's lower
    // edge: a banner of 93 gives 85 there and 93 elsewhere.
    if (!isTopClose) offset = topAdView->frame().size.height - (pixelHeight < 1334 ? 8 : 0);
    myScrollViewToStatus->setConstant(offset);
}

void WiFiPage::layOut() {
    // The page body sits `myScrollViewToStatus` below the status strip, down to the bottom of the
    // page, which the tab bar controller already ends at the top of its bar.
    const auto bounds = m_root->bounds();
    // The 20 is the height of the status strip; with a banner of 93 the body starts at 113, and
    // with the banner closed at 20.
    const double top = 20 + myScrollViewToStatus->constant();
    myScrollView->setFrame({0, top, bounds.size.width, std::max(0.0, bounds.size.height - top)});
}

void WiFiPage::layOutBody() {
    // Under the coloured area and its divider, top to bottom; a group that shows nothing keeps no
    // band: the extension group in the idle and no-hotspot looks, the notice line without a notice.
    const double width = myScrollView->bounds().width();
    // Everything down to the counts has a fixed place, so stacking starts below them.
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
    // Null until addBannerTaps has run, and build() already lays out the body before that.
    if (m_bottomBannerTap) m_bottomBannerTap->setFrame(bottomAdImg->frame());
    y += bannerHeight;
    // Hidden or not is decided by the text alone, so an empty notice takes its room away again.
    Tips4S->setHidden(Tips4S->text().empty());
    if (!Tips4S->isHidden()) {
        Tips4S->setFrame({0, y + 4, width, Tips4S->frame().height()});
        y += 26;
    }
    myScrollView->setContentSize({width, y});
    // A body that got shorter keeps no offset past its end.
    const double furthest = std::max(0.0, y - myScrollView->bounds().height());
    // With a body of 505 in a view of 400 the furthest offset is 105, so a page scrolled to 150 is
    // brought back to 105. A body that fits is brought back to 0.
    if (myScrollView->contentOffset().y > furthest) myScrollView->setContentOffset({0, furthest});
}

void WiFiPage::closeTopAdView() {
    // Set before the animation and not at its end, so that leaveTopBannerRoom, if called
    // meanwhile, already gives the banner no room.
    isTopClose = true;
    const auto frame = topAdView->frame();
    // Closing runs in two steps: the banner first slides up by its own height in 0.3 seconds, and
    // only then does the body follow in 0.5. The second step holds the page weakly, as it may be
    // gone by then.
    platform::View::animate(
        {.duration = 0.3},
        [&] {
            topAdView->setFrame({0, -frame.size.height, frame.size.width, frame.size.height});
        },
        platform::bindWeak(shared_from_this(),
                           [](WiFiPage& me, bool) {
                               me.topAdView->setHidden(true);
                               // The page body moves up into the freed space.
                               platform::View::animate({.duration = 0.5}, [&] {
                                   me.myScrollViewToStatus->setConstant(0);
                                   // Laying out inside the block is what animates the move; left
                                   // to a later layout pass, the new position would be applied
                                   // outside the animation.
                                   me.m_root->layoutIfNeeded();
                               });
                           }),
        weak_from_this());
}

// ---- Looks

void WiFiPage::showIdle() {
    wifiMainView->setBackgroundColor(kIdle);
    wifiSplitView->setImageNamed("wifi_split_w");
    statusView->setBackgroundColor(kIdle);
    setStatusBar(false);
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
    // Hiding the clock does not take the shake off, and startClockShake does nothing while one is
    // still attached.
    clockView->removeAnimationForKey(kClockShakeKey);
    continueLabel->setTextColor(kCaptionOff);
    // Only the remaining minutes go back to 0; today's count keeps its value.
    wifiTime->setText("0");
}

// Sets the normal and the pressed picture as a pair. showClosing replaces just the normal one, and
// the next showIdle or showOnline restores both through here.
void WiFiPage::setButtonImages(bool online) {
    wifiBtn->setImage(platform::Image::named(online ? "wifi_btn_c_normal" : "wifi_btn_normal"),
                      platform::ControlState::Normal);
    wifiBtn->setImage(platform::Image::named(online ? "wifi_btn_c_close" : "wifi_btn_highlight"),
                      platform::ControlState::Highlighted);
}

void WiFiPage::showOnline(int32_t minutesLeft) {
    wifiMainView->setBackgroundColor(ScreenKit::green());
    wifiSplitView->setImageNamed("wifi_split_g");
    statusView->setBackgroundColor(ScreenKit::green());
    setStatusBar(true);
    setButtonImages(true);
    wifiBtn->setSelected(false);
    wifiBtn->setEnabled(true);
    animationImg->setHidden(false);
    keyLable->setHidden(true);
    // Only made visible here; its words come from showTip or showExtendable.
    tipsLabel->setHidden(false);
    clockMainView->setHidden(false);
    clockView->setHidden(false);
    continueLabel->setHidden(false);
    continueBtn->setHidden(false);
    // Shown but not yet usable: showExtendable or setExtensionArmed(true) enables it.
    continueBtn->setEnabled(false);
    showTimeLeft(minutesLeft);
}

// Expects the extension group to be visible already, as it unhides nothing. It changes the tip,
// the button, the clock picture and the caption colour together, so that they agree.
void WiFiPage::showExtendable() {
    tipsLabel->setText(WiFiTabSession::kCanExtend);
    continueBtn->setEnabled(true);
    clockView->setImageNamed("clock_on");
    continueLabel->setTextColor(platform::Color::white());
}

void WiFiPage::showNoHotspot() {
    noWiFiView->setHidden(false);
    // Hides the group's container and leaves the visibility of its parts alone, so
    // showHotspotStrip can bring the group back with this one flag.
    clockMainView->setHidden(true);
    wifiSplitView->setImageNamed("wifi_split_w");
    statusView->setBackgroundColor(kIdle);
    setStatusBar(false);
}

// Takes the warning away again. With time left, the status strip, divider and extension group
// return to the online look; without it, to the idle one.
void WiFiPage::showHotspotStrip(bool timeLeft) {
    noWiFiView->setHidden(true);
    statusView->setBackgroundColor(timeLeft ? ScreenKit::green() : kIdle);
    setStatusBar(timeLeft);
    wifiSplitView->setImageNamed(timeLeft ? "wifi_split_g" : "wifi_split_w");
    clockMainView->setHidden(!timeLeft);
}

// Unlike showHotspotStrip, this leaves the divider and the extension group alone. Being away wins:
// with away and timeLeft both true the strip stays pale.
void WiFiPage::showStatusStrip(bool away, bool timeLeft) {
    noWiFiView->setHidden(!away);
    const bool green = !away && timeLeft;
    statusView->setBackgroundColor(green ? ScreenKit::green() : kIdle);
    setStatusBar(green);
}

// Takes back what showStarting and showConnecting changed: the button can be tapped again, is no
// longer selected, and the idle text returns. Background colours stay, since neither of those
// steps touches them.
void WiFiPage::showFailedStart() {
    wifiBtn->setEnabled(true);
    wifiBtn->setSelected(false);
    animationImg->setHidden(true);
    wifiTime->setText("0");
    keyLable->setHidden(false);
    keyLable->setText(kKeyIdle);
    continueBtn->setHidden(true);
    tipsLabel->setHidden(true);
}

// The button is disabled so that a second tap cannot come in while the network closes. The key
// text turns white to be readable on the green that showOnline gives the area, whose colour is not
// changed here.
void WiFiPage::showClosing() {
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

// Enables the button that showStarting disabled and swaps the key text for the tip. Colours and
// minutes are left to showOnline and showTimeLeft.
void WiFiPage::showGranted() {
    clockMainView->setHidden(false);
    wifiBtn->setEnabled(true);
    keyLable->setHidden(true);
    continueBtn->setHidden(false);
    continueBtn->setEnabled(false);
    tipsLabel->setHidden(false);
}

// From here on the button ignores taps until showGranted, showOnline, showFailedStart or showIdle
// enables it.
void WiFiPage::showStarting() {
    wifiBtn->setEnabled(false);
}

// Changes only the text and the selected state; whether the button takes taps stays as it was.
void WiFiPage::showConnecting() {
    keyLable->setText(kKeyConnecting);
    wifiBtn->setSelected(true);
}

void WiFiPage::dimKey() {
    keyLable->setTextColor(kGreyKey);
}

// Resets the clock picture, the caption colour and the shake, but not the button:
// setExtensionArmed controls that separately.
void WiFiPage::showClockAtRest() {
    clockView->setImageNamed("clock_off");
    continueLabel->setTextColor(kCaptionOff);
    clockView->removeAnimationForKey(kClockShakeKey);
}

void WiFiPage::startClockShake() {
    // The check makes repeated calls harmless: adding the animation again under the same key would
    // replace it and start its 300 seconds over.
    if (!clockView->animationForKey(kClockShakeKey)) clockView->addAnimation(clockShake(300), kClockShakeKey);
}

// The background picture follows the state by itself; the caption colour does not, and changes
// with showExtendable and showClockAtRest.
void WiFiPage::setExtensionArmed(bool armed) {
    continueBtn->setEnabled(armed);
}

// The text is kept while the label is hidden, so it may be set before the look that reveals it.
void WiFiPage::showTip(const std::string& text) {
    tipsLabel->setText(text);
}

void WiFiPage::hideRing() {
    animationImg->setHidden(true);
}

// Shows the number as given, with no lower limit, so the caller must pass one fit to be read.
void WiFiPage::showTimeLeft(int32_t minutes) {
    wifiTime->setText(platform::Text::format("%d", minutes));
}

// The looks do not reset this count; after the initial "0" it changes only here.
void WiFiPage::showTodayMinutes(int32_t minutes) {
    wifiTimeCount->setText(platform::Text::format("%d", minutes));
}

} // namespace veltrox

/*
 * Builds the three pop-ups from their nibs, wraps each in a cover and keeps that cover in its own
 * slot, which is what the close calls and the pop-ups' delegate callbacks both empty. The two
 * notices are built and put on the window in one call. The extension offer takes two,
 * offerExtension() and then showExtension(), so it can be prepared without being seen. Showing the
 * offer also records in the user defaults that it was shown.
 */
#include "WiFi/WiFiPopups.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "WiFi/ContinueAdView.h"
#include "WiFi/CreativeSelection.h"
#include "WiFi/DisconnectView.h"
#include "WiFi/PopupCover.h"
#include "WiFi/RemindView.h"
#include "WiFi/WiFiAdverts.h"
#include "WiFi/WiFiGrant.h"
#include "WiFi/WiFiPage.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

// Takes the slot by reference so that it ends up null: closing twice, or closing what was never
// built, does nothing.
void removeCover(std::shared_ptr<platform::View>& cover) {
    if (cover) cover->removeFromSuperview();
    cover = nullptr;
}

// Masks `view` (its background, picture and subviews) to its bounds with `corners` curved by 10
// points and the other corners square.
void maskToCorners(platform::View& view, platform::RectCorner corners) {
    view.setCornerRadius(10);
    view.setRoundedCorners(corners);
    view.setClipsToBounds(true);
}

} // namespace

// Plain `new`, as the constructor is private and make_shared could not reach it. The object must
// be held by a shared_ptr because the pop-ups are wired with shared_from_this().
std::shared_ptr<WiFiPopups> WiFiPopups::create(std::function<void()> continued) {
    return std::shared_ptr<WiFiPopups>(new WiFiPopups(std::move(continued)));
}

WiFiPopups::~WiFiPopups() {
    // The covers live on the window: they go with the tab.
    for (auto* cover : {&cAdView, &remindView, &disconnectView})
        if (*cover) (*cover)->removeFromSuperview();
}

std::shared_ptr<platform::Window> WiFiPopups::window() {
    auto window = AppState::mainWindow();
    return window ? window : platform::Window::keyWindow();
}

void WiFiPopups::putOnWindow(const std::shared_ptr<platform::View>& cover) {
    // A null cover must stop here: it would equal an empty cAdView below and mark an offer as
    // shown that was never built.
    if (!cover) return;
    if (auto window = WiFiPopups::window()) window->addSubview(cover);
    if (cover == cAdView) {
        platform::UserDefaults::standard().setString(DefaultsKey::canRemind, "0");
        Defaults::store();
    }
}

std::shared_ptr<ContinueAdView> WiFiPopups::offerExtension(int32_t pixelWidth,
                                                           const std::shared_ptr<WiFiAdverts>& adverts) {
    // An older offer goes at once, even from the screen; its successor stays unseen until
    // showExtension().
    removeCover(cAdView);
    // Held weakly, for the later tap on the picture: the pop-ups do not keep the adverts alive.
    m_adverts = adverts;
    auto popup = ContinueAdView::loadFromNib();
    maskToCorners(*popup->defaultAD, platform::RectCorner::Top);
    maskToCorners(*popup->tipsBG, platform::RectCorner::Bottom);

    platform::AttributedString tip(platform::Text::format(
        "您的免费上网时长还剩%d分钟，为了避免网络突然中断造成不便，请您即时续时间！", 5));
    // The range {10, 1} is the digit alone: ten characters stand before it and "5" is one long. A
    // number of two digits, or other words before it, needs another range. The 5 is the session's
    // extension window, 300 seconds, in minutes.
    tip.addColor({10, 1}, platform::Color::rgb(55, 181, 81));
    tip.addFont({10, 1}, platform::Font::systemFont(18));
    popup->tipsLabel->setAttributedText(tip);

    const auto stored = WiFiGrant::integerValue(
        platform::UserDefaults::standard().objectForKey(DefaultsKey::wifiTimeOfReply));
    // Whole minutes, the rest dropped: 1850 bounded seconds read 30. Without a stored number the
    // button also says 30.
    popup->continueBtn->setTitle(
        platform::Text::format("继续免费上网%d分钟", stored ? WiFiGrant::boundedSeconds(*stored) / 60 : 30));
    popup->continueBtn->setCornerRadius(8);
    popup->tipsTitle->setText("“Veltrox”温馨提示");
    // The callbacks are private in this class and are reached through the delegate interface,
    // hence the cast.
    popup->delegate = std::static_pointer_cast<ContinueAdViewDelegate>(shared_from_this());
    // 18000 seconds are five hours, so the clock does not come to rest during the five minutes the
    // offer is about.
    popup->clockView->addAnimation(WiFiPage::clockShake(18000), "imageAdView");
    cAdView = PopupCover::wrap(popup, PopupKind::ContinueAd, pixelWidth);
    auto delegate = AppState::shared();
    auto list = delegate ? delegate->advertList : nullptr;
    // The offer is complete by now, with its standing title and picture; without adverts it is
    // returned like that.
    if (!list || !adverts) return popup;
    // The pop-up's advert names it: its title replaces the standing one whenever the creative has one.
    const auto creative = CreativeSelection::take(list->ad0004, adverts->fields0004);
    if (creative.copiedTitle) popup->tipsTitle->setText(adverts->fields0004.title);
    // Only an image creative replaces the picture and gets a tap area; for another kind the
    // pop-up's own picture stays.
    if (creative.kind == CreativeSelection::Kind::Image) {
        platform::RemoteImageViews::setImage(popup->adImg, creative.address);
        maskToCorners(*popup->adImg, platform::RectCorner::Top);
        // The button copies the picture's frame and goes in as its sibling, so both are measured
        // in the same coordinates.
        auto tap = platform::Button::create(platform::ButtonType::Custom, popup->adImg->frame());
        tap->setAccessibilityIdentifier("continueAdTap");
        tap->addTarget(shared_from_this(), platform::ControlEvent::TouchUpInside, &WiFiPopups::ad04OnClick);
        // Over the picture, under the pop-up's close button.
        popup->insertSubview_aboveSubview(tap, popup->adImg);
    }
    return popup;
}

void WiFiPopups::showExtension() {
    putOnWindow(cAdView);
}

void WiFiPopups::closeExtension() {
    removeCover(cAdView);
}

void WiFiPopups::showReconnectNotice(int32_t pixelWidth) {
    removeCover(remindView);
    auto notice = RemindView::loadFromNib();
    notice->tips->setText("网络已连接。");
    notice->delegate = std::static_pointer_cast<RemindViewDelegate>(shared_from_this());
    remindView = PopupCover::wrap(notice, PopupKind::Remind, pixelWidth);
    putOnWindow(remindView);
}

void WiFiPopups::closeReconnectNotice() {
    removeCover(remindView);
}

void WiFiPopups::showDisconnectNotice(int32_t pixelWidth) {
    removeCover(disconnectView);
    auto notice = DisconnectView::loadFromNib();
    notice->delegate = std::static_pointer_cast<DisconnectViewDelegate>(shared_from_this());
    disconnectView = PopupCover::wrap(notice, PopupKind::Disconnect, pixelWidth);
    putOnWindow(disconnectView);
}

void WiFiPopups::closeDisconnectNotice() {
    removeCover(disconnectView);
}

void WiFiPopups::closeAdView() {
    removeCover(cAdView);
}

// The cover is not taken away here: for a continue from the pop-up the session answers with
// ClosePopup.
void WiFiPopups::continueAd() {
    if (m_continued) m_continued();
}

void WiFiPopups::closeRemind() {
    removeCover(remindView);
}

void WiFiPopups::closeDisconnectView() {
    removeCover(disconnectView);
}

void WiFiPopups::ad04OnClick(platform::Control& sender) {
    sender.setEnabled(false);
    // If the adverts are gone the tap opens nothing, and the button is armed again all the same.
    if (auto adverts = m_adverts.lock()) adverts->openPopupPicture();
    sender.setEnabled(true);
}

} // namespace veltrox

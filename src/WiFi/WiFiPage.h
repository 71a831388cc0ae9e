// The Wi-Fi tab's page: its views, top to bottom, and the looks the tab's states give them. Under
// the status strip, the top banner (with its close button), then a scrolling body: the coloured
// area with the Wi-Fi button, its ring and ripples, the key text and the tip (and the no-hotspot
// strip over it), the remaining and today's minutes, the clock with the extend button, the links to
// the usage history and the help, the bottom banner and the 5 GHz notice.
//
// The page decides nothing: WiFiController hands it the looks its session asks for and wires its
// buttons to the actions it is built with. Each action is called while `owner` lives.
//
//     m_page = WiFiPage::create({.owner = self, .startWiFi = bindWeak(self, &WiFiController::startWiFi),
//     ...}); setView(m_page->root());
//     m_page->showTodayMinutes(WiFiGrant::recordMinutes(WiFiUtil::getWiFiTime(), today()));
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class WiFiPage : public std::enable_shared_from_this<WiFiPage> {
public:
    struct Actions {
        std::weak_ptr<const void> owner;
        std::function<void()> startWiFi;    // the Wi-Fi button
        std::function<void()> setWiFi;      // the no-hotspot strip's "去设置"
        std::function<void()> continueWiFi; // the extend button
        std::function<void()> showHistory;  // "使用记录"
        std::function<void()> showHelp;     // "使用帮助"
        std::function<void()> topJump;      // a tap on the top banner
        std::function<void()> bottomJump;   // a tap on the bottom banner
    };

    // Builds the page idle, the size of the screen; the banners' taps come with addBannerTaps().
    static std::shared_ptr<WiFiPage> create(Actions actions);

    // The page's root view, the tab's view.
    const std::shared_ptr<platform::View>& root() const { return m_root; }
    // The Wi-Fi button, the ring around it and the two ripples (log-on, switch-off) under it.
    const std::shared_ptr<platform::Button>& wifiButton() const { return wifiBtn; }
    const std::shared_ptr<platform::ImageView>& ring() const { return animationImg; }
    const std::shared_ptr<platform::ImageView>& ripple() const { return pervasionView; }
    const std::shared_ptr<platform::ImageView>& closeRipple() const { return pervasionCloseView; }
    // The banners' pictures, for the adverts that replace them.
    const std::shared_ptr<platform::ImageView>& topBanner() const { return topAdImg; }
    const std::shared_ptr<platform::ImageView>& bottomBanner() const { return bottomAdImg; }

    // Puts the banners' tap areas over their pictures (under the top banner's close button).
    void addBannerTaps();
    // The notice line under the bottom banner ("" for none).
    void setNotice(const std::string& text);
    // Whether the top banner was closed: it stays away while the page exists.
    bool isTopClosed() const { return isTopClose; }
    // Leaves the top banner's room above the body unless it was closed; a screen narrower than 1334
    // pixels lets the body overlap it by 8 points.
    void leaveTopBannerRoom(int32_t pixelHeight);
    // The body fills the page below the status strip and the top banner's room.
    void layOut();
    // Stacks the body's groups under the counts by what shows and sets the body's content height.
    void layOutBody();

    // ---- Looks
    void showIdle();
    void showFailedStart();
    void showClosing();
    // The parts every granted look shows: the clock group, the tip, the extend button disarmed.
    void showGranted();
    void showOnline(int32_t minutesLeft);
    void showExtendable();
    void showNoHotspot();
    // Back on the hotspot: the strip, the divider and the clock group by whether time is left.
    void showHotspotStrip(bool timeLeft);
    // As the tab appears: the status strip by the hotspot and whether time is left.
    void showStatusStrip(bool away, bool timeLeft);
    void showStarting();
    void showConnecting();
    void dimKey();
    void showClockAtRest();
    void startClockShake();
    void setExtensionArmed(bool armed);
    void showTip(const std::string& text);
    void hideRing();
    void showTimeLeft(int32_t minutes);
    void showTodayMinutes(int32_t minutes);

    // The clock's rocking: ±0.3 radians, 0.1 s a swing, for `repeatFor` seconds.
    static platform::LayerAnimation clockShake(platform::TimeInterval repeatFor);

private:
    explicit WiFiPage(Actions actions) : m_actions(std::move(actions)) {}
    void build();
    // The page's pieces, top to bottom; each returns the height below it.
    void buildTopBanner(platform::View& root, double width, double bannerHeight);
    double buildMainArea(double width);
    std::shared_ptr<platform::View> buildNoHotspotPanel(double width);
    double buildCounts(double width, double y);
    double buildExtensionGroup(double width, double y);
    double buildLinks(double width, double y);
    double buildBottomBanner(double width, double y, double bannerHeight);
    // The Wi-Fi button's images in the idle or the online look.
    void setButtonImages(bool online);
    // The top banner's close button: the banner slides up out of sight and the body follows.
    void closeTopAdView();
    void wire(platform::Control& control, const std::function<void()>& action);

    Actions m_actions;
    std::shared_ptr<platform::View> m_root;
    std::shared_ptr<platform::View> statusView;
    std::shared_ptr<platform::View> topAdView;
    std::shared_ptr<platform::ImageView> topAdImg;
    std::shared_ptr<platform::ScrollView> myScrollView;
    std::shared_ptr<platform::LayoutConstraint> myScrollViewToStatus;
    std::shared_ptr<platform::View> wifiMainView;
    std::shared_ptr<platform::ImageView> wifiSplitView;
    std::shared_ptr<platform::ImageView> pervasionView, pervasionCloseView;
    std::shared_ptr<platform::ImageView> animationImg;
    std::shared_ptr<platform::Button> wifiBtn;
    std::shared_ptr<platform::Label> keyLable;
    std::shared_ptr<platform::Label> tipsLabel;
    std::shared_ptr<platform::View> noWiFiView;
    std::shared_ptr<platform::View> m_counts;       // remaining and today's minutes
    std::shared_ptr<platform::Label> wifiTime;      // remaining minutes
    std::shared_ptr<platform::Label> wifiTimeCount; // today's online minutes
    std::shared_ptr<platform::View> clockMainView;
    std::shared_ptr<platform::ImageView> clockView;
    std::shared_ptr<platform::Button> continueBtn;
    std::shared_ptr<platform::Label> continueLabel;
    std::vector<std::shared_ptr<platform::Button>> m_links; // the usage history and the help
    std::shared_ptr<platform::ImageView> bottomAdImg;
    std::shared_ptr<platform::Button> m_bottomBannerTap; // over the bottom banner
    std::shared_ptr<platform::Label> Tips4S;
    bool isTopClose = false;
};

} // namespace veltrox

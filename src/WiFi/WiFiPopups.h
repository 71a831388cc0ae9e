// The Wi-Fi tab's pop-ups, each on a dimmed cover over the whole window (PopupCover): the extension
// offer near the end of a grant (ContinueAdView, with the pop-up advert when there is one), the
// reconnect notice (RemindView) and the disconnect notice (DisconnectView). It keeps at most one
// cover of each; a newer one replaces the older, and every cover goes when this goes. The pop-ups'
// close buttons take their cover away here; the offer's continue is handed to `continued`.
//
//     m_popups = WiFiPopups::create(bindWeak(self, &WiFiController::continueAd));
//     m_popups->offerExtension(pixelWidth, m_adverts);   // built, not yet shown
//     m_popups->showExtension();
#pragma once

#include "WiFi/ContinueAdViewDelegate.h"
#include "WiFi/DisconnectViewDelegate.h"
#include "WiFi/RemindViewDelegate.h"

#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace veltrox {

class ContinueAdView;
class WiFiAdverts;

class WiFiPopups : public ContinueAdViewDelegate,
                   public RemindViewDelegate,
                   public DisconnectViewDelegate,
                   public std::enable_shared_from_this<WiFiPopups> {
public:
    static std::shared_ptr<WiFiPopups> create(std::function<void()> continued);
    ~WiFiPopups() override;

    // The window the covers go on: the app delegate's, else the key window.
    static std::shared_ptr<platform::Window> window();

    // Builds a new extension offer in a new cover for a screen `pixelWidth` pixels wide, not yet on
    // screen; its title and picture come from the pop-up advert of `adverts` when there is one.
    std::shared_ptr<ContinueAdView> offerExtension(int32_t pixelWidth,
                                                   const std::shared_ptr<WiFiAdverts>& adverts);
    // Puts the offer on the window; it is not offered again for this grant ("canRemind" "0").
    void showExtension();
    void closeExtension();
    void showReconnectNotice(int32_t pixelWidth);
    void closeReconnectNotice();
    void showDisconnectNotice(int32_t pixelWidth);
    void closeDisconnectNotice();

private:
    explicit WiFiPopups(std::function<void()> continued) : m_continued(std::move(continued)) {}
    void closeAdView() override;
    void continueAd() override;
    void closeRemind() override;
    void closeDisconnectView() override;
    // The pop-up picture's tap; disabled while the picture's page opens.
    void ad04OnClick(platform::Control& sender);
    void putOnWindow(const std::shared_ptr<platform::View>& cover);

    std::function<void()> m_continued;
    std::weak_ptr<WiFiAdverts> m_adverts;
    // The covers of the extension pop-up, the reconnect notice and the disconnect notice.
    std::shared_ptr<platform::View> cAdView, remindView, disconnectView;
};

} // namespace veltrox

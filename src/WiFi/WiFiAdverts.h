// The Wi-Fi tab's adverts and its captive-portal log-on, kept apart from the tab's countdown.
//
// - The log-on pre-roll (slot ad0009): at its end the advert goes and the host begins connecting;
//   connectPortal() then runs the portal log-on (PortalLogon, variant WiFiTab) with the hidden
//   web view `webView`, which ends in the host's grant request or its failure.
// - The extension pre-roll (slot ad0005): the grant "1" is asked in the tick that lowers the
//   countdown from 2 to 1; the advert goes two ticks later.
// - A present slot with nothing to show plays the "default_launch" fallback like an absent one,
//   so the tab never waits for a pre-roll that does not come.
// - Banners (ad0002, ad0003) and the extension pop-up's picture (ad0004) are chosen with
//   takeImage(); their taps open the advert's page (openBanner, openPopupPicture).
//
//     m_adverts = WiFiAdverts::create(self<WiFiController>());
//     view()->addSubview(m_adverts->webView);          // hidden, laid out with the page
//     m_adverts->startLogOnPreRoll();
#pragma once

#include "WiFi/AdvertPrerollDelegate.h"
#include "WiFi/AdvertSlotFields.h"
#include "WiFi/PortalLogonDelegate.h"
#include "WiFi/WiFiAdvertsHost.h"

#include "platform/web/Forward.h"
#include "platform/web/WebViewDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class AdvertInfo;
class AdvertPreroll;
class PortalLogon;

class WiFiAdverts : public AdvertPrerollDelegate,
                    public PortalLogonDelegate,
                    public platform::WebViewDelegate,
                    public std::enable_shared_from_this<WiFiAdverts> {
public:
    enum class Banner { Top, Bottom };

    static std::shared_ptr<WiFiAdverts> create(std::weak_ptr<WiFiAdvertsHost> host);

    // What was last taken from each slot.
    AdvertSlotFields fields0002, fields0003, fields0004, fields0005, fields0009;
    // The hidden web view of the portal log-on (never shown).
    std::shared_ptr<platform::WebView> webView;

    void startLogOnPreRoll();
    void startExtensionPreRoll();
    // The running pre-roll, if any.
    std::shared_ptr<AdvertPreroll> preroll() const { return m_preroll; }
    // The tab is shown again: a pre-roll halted for its page comes back to the front.
    void bringPrerollToFront();

    // Starts the portal log-on (portalIndex 1).
    void connectPortal();
    std::shared_ptr<PortalLogon> portalLogon() const { return m_portal; }

    // The picture to show for a banner or the pop-up (chosen and counted); nothing when the slot
    // is absent or shows no picture.
    std::optional<std::string> takeImage(const std::shared_ptr<AdvertInfo>& slot, AdvertSlotFields& fields);
    // A banner tap: with a page, both banner slots step back (so the same banners return when the
    // tab is shown again) and the page opens.
    void openBanner(Banner banner);
    void openPopupPicture();

    // AdvertPrerollDelegate
    void advertPreroll_didCountDownTo(AdvertPreroll&, int playIndex) override;
    void advertPrerollDidFinish(AdvertPreroll&) override;
    bool advertPrerollOpenPage(AdvertPreroll&) override;
    // PortalLogonDelegate
    void portalLogonLoadPortalPage(const std::string& url) override;
    void portalLogonRequestGrant(const std::string& type) override;
    void portalLogonDidFail(const std::string& toast) override;
    // platform::WebViewDelegate
    void webViewDidFinishLoad(platform::WebView&) override;
    void webView_didFailLoadWithError(platform::WebView&, const platform::Error&) override;

protected:
    explicit WiFiAdverts(std::weak_ptr<WiFiAdvertsHost> host) : m_host(std::move(host)) {}

private:
    void startPreRoll(const std::shared_ptr<AdvertInfo>& slot, AdvertSlotFields& fields, bool extension);

    std::weak_ptr<WiFiAdvertsHost> m_host;
    std::shared_ptr<AdvertPreroll> m_preroll;
    bool m_extension = false;
    std::shared_ptr<PortalLogon> m_portal;
};

} // namespace veltrox

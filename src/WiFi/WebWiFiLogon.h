// The browser's own start of the free Wi-Fi, run from the start-Wi-Fi overlay: the pre-roll of slot
// ad0009, then the captive-portal log-on (PortalLogon, variant Browser) whose portal page shows in
// the browser's own web view, then the grant, left in the user defaults with "fromWebWifi" "1" for
// the Wi-Fi tab to take over the next time it is shown. The browser owns it and feeds it its web
// view's finished and failed loads.
//
// start() does nothing off the operator's hotspot (the stored SSID alone decides here) or while a
// start runs. Otherwise the advert plays (the built-in picture when there is no slot); its last
// tick puts the caption "轨道WiFi连接中，请稍后！" and a spinner on it and starts the log-on, which asks
// for one grant: "2" when the phone was through the portal already, "0" after the portal page.
// A granted period writes the six grant keys (also when the browser has gone meanwhile), the
// caption turns to "WiFi已连接成功，25分钟后可续时！" and the advert goes half a second later.
//
// Every other ending is the failure ending: a toast (the refused grant's description, else
// "服务器繁忙，请稍后再试!"), the advert removed at once and the host told. Besides the probe's and the
// portal page's own failures this covers a slot with nothing to show, a redirect that leads off
// the portal server, a grant due after the phone has left the hotspot and a grant request that has
// no answer by its deadline (GrantRequest).
//
//     m_logon = WebWiFiLogon::create(self<WebViewController>());
//     if (m_logon->start()) startButton->setEnabled(false);
#pragma once

#include "WiFi/AdvertPrerollDelegate.h"
#include "WiFi/AdvertSlotFields.h"
#include "WiFi/PortalLogonDelegate.h"
#include "WiFi/WebWiFiLogonHost.h"

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/web/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class AdvertPreroll;
class GrantRequest;
class PortalLogon;

class WebWiFiLogon : public AdvertPrerollDelegate,
                     public PortalLogonDelegate,
                     public std::enable_shared_from_this<WebWiFiLogon> {
public:
    static constexpr const char* kConnecting = "轨道WiFi连接中，请稍后！";
    static constexpr const char* kConnected = "WiFi已连接成功，25分钟后可续时！";
    static constexpr double kRemovalDelay = 0.5;

    static std::shared_ptr<WebWiFiLogon> create(std::weak_ptr<WebWiFiLogonHost> host);
    // An advert still up goes with its browser.
    ~WebWiFiLogon() override;

    // Starts the advert; false when nothing started (off the hotspot, or a start is running).
    bool start();
    bool isRunning() const { return m_running; }

    // The browser is shown again: an advert halted for its page comes back to the front.
    void bringAdvertToFront();
    // The browser's web view finished or failed a load.
    void webViewDidFinishLoad(platform::WebView& webView);
    void webView_didFailLoadWithError(const platform::Error& error);

    // AdvertPrerollDelegate
    void advertPrerollDidFinish(AdvertPreroll&) override;
    bool advertPrerollOpenPage(AdvertPreroll&) override;
    // PortalLogonDelegate
    void portalLogonLoadPortalPage(const std::string& url) override;
    void portalLogonRequestGrant(const std::string& type) override;
    void portalLogonDidFail(const std::string& toast) override;

protected:
    explicit WebWiFiLogon(std::weak_ptr<WebWiFiLogonHost> host) : m_host(std::move(host)) {}

private:
    void startWiFiWithType(std::string type);
    void grantDidSucceed();
    void grantDidFail(const platform::Error& error);
    // The failure ending; `toast` empty when the portal log-on has shown its own.
    void fail(const std::string& toast);
    void end(bool granted);
    void removeAdvert();

    std::weak_ptr<WebWiFiLogonHost> m_host;
    AdvertSlotFields m_fields0009;
    std::shared_ptr<AdvertPreroll> m_preroll;
    std::shared_ptr<PortalLogon> m_portal;
    std::shared_ptr<GrantRequest> m_grant;
    std::shared_ptr<platform::ActivityIndicator> m_activity;
    std::shared_ptr<platform::Timer> m_removal;
    bool m_running = false;
};

} // namespace veltrox

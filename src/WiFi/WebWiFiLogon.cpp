#include "WiFi/WebWiFiLogon.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/WiFiUtil.h"
#include "Model/AdvertList.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/CreativeSelection.h"
#include "WiFi/GrantRequest.h"
#include "WiFi/PortalLogon.h"
#include "WiFi/WiFiGrant.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

namespace veltrox {

namespace {

// The browser's rule for the operator's hotspot: the stored SSID alone.
bool isOnOperatorHotspot() {
    return AppState::isOperatorSSID(
        platform::UserDefaults::standard().stringForKey(DefaultsKey::ssid).value_or(""));
}

} // namespace

std::shared_ptr<WebWiFiLogon> WebWiFiLogon::create(std::weak_ptr<WebWiFiLogonHost> host) {
    return std::shared_ptr<WebWiFiLogon>(new WebWiFiLogon(std::move(host)));
}

WebWiFiLogon::~WebWiFiLogon() {
    if (m_preroll) m_preroll->remove();
}

bool WebWiFiLogon::start() {
    if (m_running || !isOnOperatorHotspot()) return false;
    m_running = true;
    removeAdvert(); // the last success's advert, when its half second has not passed yet
    auto app = AppState::shared();
    auto creative =
        CreativeSelection::take(app && app->advertList ? app->advertList->ad0009 : nullptr, m_fields0009);
    if (creative.kind == CreativeSelection::Kind::Nothing) {
        // The slot has nothing to show: no advert, so no log-on would ever follow.
        fail(PortalLogon::kFailureToast);
        return true;
    }
    m_preroll = AdvertPreroll::show(creative, m_fields0009, weak_from_this());
    return true;
}

void WebWiFiLogon::bringAdvertToFront() {
    if (m_preroll) m_preroll->bringToFront();
}

void WebWiFiLogon::advertPrerollDidFinish(AdvertPreroll& preroll) {
    // The advert stays up with a spinner while the log-on runs.
    preroll.caption()->setText(kConnecting);
    preroll.timeLabel()->setText("");
    const platform::Rect caption = preroll.caption()->frame();
    m_activity = platform::ActivityIndicator::create(platform::ActivityIndicatorStyle::White);
    m_activity->setBackgroundColor(platform::Color::clear());
    m_activity->setHidesWhenStopped(true);
    m_activity->setFrame({{caption.origin.x + 25, caption.origin.y}, {20, 20}});
    if (auto view = preroll.advertView()) view->addSubview(m_activity);
    m_activity->startAnimating();
    // A fresh log-on per start: one dropped on a failure ending hears nothing more.
    m_portal = PortalLogon::create(weak_from_this(), PortalLogon::Variant::Browser);
    m_portal->start();
}

bool WebWiFiLogon::advertPrerollOpenPage(AdvertPreroll& preroll) {
    auto host = m_host.lock();
    return host && host->webWiFiLogonOpenAdvertPage(preroll.fields());
}

void WebWiFiLogon::portalLogonLoadPortalPage(const std::string& url) {
    if (auto host = m_host.lock()) host->webWiFiLogonLoadPortalPage(url);
}

void WebWiFiLogon::webViewDidFinishLoad(platform::WebView& webView) {
    auto portal = m_portal; // a failure ending drops it while it reads
    if (!portal || portal->state() != PortalLogon::State::AwaitingPage) return;
    // Only the portal page is loading now: another page means the redirect led off the portal
    // server, and no portal page will come.
    if (!PortalLogon::isPortalPage(webView.request().url)) {
        PortalLogon::logRefusedPage(webView.request().url);
        fail(PortalLogon::kFailureToast);
        return;
    }
    portal->webViewDidFinishLoad(webView);
}

void WebWiFiLogon::webView_didFailLoadWithError(const platform::Error& error) {
    auto portal = m_portal;
    if (portal) portal->webView_didFailLoadWithError(error);
}

void WebWiFiLogon::portalLogonRequestGrant(const std::string& type) {
    startWiFiWithType(type);
}

void WebWiFiLogon::portalLogonDidFail(const std::string& toast) {
    fail(toast);
}

void WebWiFiLogon::startWiFiWithType(std::string type) {
    if (!isOnOperatorHotspot()) {
        // The phone left the hotspot while the advert played: nothing is asked, the start ends.
        fail(PortalLogon::kFailureToast);
        return;
    }
    auto app = AppState::shared();
    // Built as a string: GCC 12 at -O2 warns falsely (-Wrestrict) on assigning the literal.
    if ((!app || app->nasIp.empty()) && type != "1") type = std::string("2");
    m_grant = GrantRequest::send(
        type,
        [weak = weak_from_this()](const nlohmann::json& time) {
            // The grant is the user's whether or not the browser is still there to show it.
            WiFiGrant::store(time, platform::RunLoop::main().now(), WiFiGrant::From::Browser);
            if (auto logon = weak.lock()) logon->grantDidSucceed();
        },
        platform::bindWeak(weak_from_this(), &WebWiFiLogon::grantDidFail));
}

void WebWiFiLogon::grantDidSucceed() {
    if (m_activity) m_activity->stopAnimating();
    if (m_preroll) m_preroll->caption()->setText(kConnected);
    m_removal = platform::RunLoop::main().performAfter(kRemovalDelay, shared_from_this(),
                                                       &WebWiFiLogon::removeAdvert);
    end(true);
}

void WebWiFiLogon::grantDidFail(const platform::Error& error) {
    fail(error.description);
}

void WebWiFiLogon::fail(const std::string& toast) {
    if (!toast.empty()) WiFiUtil::showMessage(toast);
    m_portal = nullptr;
    removeAdvert();
    end(false);
}

void WebWiFiLogon::end(bool granted) {
    m_running = false;
    if (auto host = m_host.lock()) host->webWiFiLogonDidEnd(granted);
}

void WebWiFiLogon::removeAdvert() {
    if (m_removal) m_removal->invalidate();
    m_removal = nullptr;
    if (m_activity) m_activity->stopAnimating();
    m_activity = nullptr;
    if (m_preroll) m_preroll->remove();
    m_preroll = nullptr;
}

} // namespace veltrox

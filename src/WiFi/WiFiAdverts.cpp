/*
 * Runs the Wi-Fi tab's adverts and passes the portal log-on's requests to the tab. Both pre-rolls
 * go through startPreRoll and share m_preroll, while m_extension tells the callbacks which of the
 * two is playing. The log-on path is pre-roll, host, connectPortal, hidden web view, and then a
 * grant request or a failure at the host. The host is held weakly, so with the tab gone its calls
 * are dropped.
 */
#include "WiFi/WiFiAdverts.h"

#include "Common/Util/AppState.h"
#include "Model/AdvertInfo.h"
#include "WiFi/AdvertPage.h"
#include "WiFi/AdvertPreroll.h"
#include "WiFi/CreativeSelection.h"
#include "WiFi/PortalLogon.h"

#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

namespace veltrox {

namespace {

// The member pointer names the slot to read. The answer is null when the app state, its advert
// list or the slot itself is absent, so callers must expect null.
std::shared_ptr<AdvertInfo> slotOf(std::shared_ptr<AdvertInfo> AdvertList::*field) {
    auto app = AppState::shared();
    return app && app->advertList ? (*app->advertList).*field : nullptr;
}

} // namespace

// Done outside the constructor because the web view and the portal log-on are given a shared
// pointer to the new object, which exists only once construction is over.
std::shared_ptr<WiFiAdverts> WiFiAdverts::create(std::weak_ptr<WiFiAdvertsHost> host) {
    auto adverts = std::shared_ptr<WiFiAdverts>(new WiFiAdverts(std::move(host)));
    adverts->webView = platform::WebView::create();
    adverts->webView->setHidden(true);
    adverts->webView->setDelegate(adverts);
    adverts->m_portal = PortalLogon::create(adverts, PortalLogon::Variant::WiFiTab);
    return adverts;
}

void WiFiAdverts::startLogOnPreRoll() {
    startPreRoll(slotOf(&AdvertList::ad0009), fields0009, false);
}

void WiFiAdverts::startExtensionPreRoll() {
    startPreRoll(slotOf(&AdvertList::ad0005), fields0005, true);
}

void WiFiAdverts::startPreRoll(const std::shared_ptr<AdvertInfo>& slot, AdvertSlotFields& fields,
                               bool extension) {
    // One pre-roll at a time: the old one leaves the screen before m_preroll is replaced.
    // m_extension is set before the new one is shown because its callbacks read it.
    if (m_preroll) m_preroll->remove();
    m_extension = extension;
    // A slot with nothing to show plays the fallback too (AdvertPreroll::show does).
    m_preroll = AdvertPreroll::show(CreativeSelection::take(slot, fields), fields, weak_from_this());
}

void WiFiAdverts::bringPrerollToFront() {
    if (m_preroll) m_preroll->bringToFront();
}

// The log-on pre-roll asks for nothing here; its grant request comes later, from the portal
// log-on.
void WiFiAdverts::advertPreroll_didCountDownTo(AdvertPreroll&, int playIndex) {
    if (!m_extension || playIndex != 1) return;
    if (auto host = m_host.lock()) host->advertsRequestGrant("1");
}

void WiFiAdverts::advertPrerollDidFinish(AdvertPreroll& preroll) {
    // Keeps the pre-roll alive until this method returns, since clearing m_preroll may drop the
    // last other reference. It is cleared before the host is told, so the tab's isStartUnderWay()
    // no longer finds the ended pre-roll.
    auto protector = m_preroll;
    preroll.remove();
    m_preroll = nullptr;
    if (m_extension) return;
    if (auto host = m_host.lock()) host->advertsBeginConnecting();
}

bool WiFiAdverts::advertPrerollOpenPage(AdvertPreroll& preroll) {
    auto host = m_host.lock();
    return AdvertPage::open(host ? host->advertsNavigation() : nullptr, preroll.fields());
}

void WiFiAdverts::connectPortal() {
    m_portal->start();
}

void WiFiAdverts::portalLogonLoadPortalPage(const std::string& url) {
    webView->loadRequest(platform::WebRequest::withURL(url));
}

void WiFiAdverts::portalLogonRequestGrant(const std::string& type) {
    if (auto host = m_host.lock()) host->advertsRequestGrant(type);
}

void WiFiAdverts::portalLogonDidFail(const std::string& toast) {
    // A portal page still loading is left to finish: the log-on still reads it and may log on.
    if (auto host = m_host.lock()) host->advertsPortalDidFail(toast);
}

void WiFiAdverts::webViewDidFinishLoad(platform::WebView& view) {
    m_portal->webViewDidFinishLoad(view);
}

void WiFiAdverts::webView_didFailLoadWithError(platform::WebView&, const platform::Error& error) {
    m_portal->webView_didFailLoadWithError(error);
}

std::optional<std::string> WiFiAdverts::takeImage(const std::shared_ptr<AdvertInfo>& slot,
                                                  AdvertSlotFields& fields) {
    // The slot is taken from before the kind is checked, so `fields` may have changed even when no
    // picture is returned.
    auto creative = CreativeSelection::take(slot, fields);
    if (creative.kind != CreativeSelection::Kind::Image) return std::nullopt;
    return creative.address;
}

void WiFiAdverts::openBanner(Banner banner) {
    const AdvertSlotFields& fields = banner == Banner::Top ? fields0002 : fields0003;
    // A banner without a page ignores the tap, and the slots keep their place.
    if (fields.url.empty()) return;
    // Both slots step back whichever banner was tapped, because viewWillAppear chooses for both
    // again. An absent slot and one whose index is -1 are left alone.
    for (auto slot : {slotOf(&AdvertList::ad0002), slotOf(&AdvertList::ad0003)})
        if (slot && slot->index != -1) slot->indexSubtract();
    auto host = m_host.lock();
    AdvertPage::open(host ? host->advertsNavigation() : nullptr, fields);
}

// Unlike a banner tap, this neither checks for an empty address here nor moves a slot back.
void WiFiAdverts::openPopupPicture() {
    auto host = m_host.lock();
    AdvertPage::open(host ? host->advertsNavigation() : nullptr, fields0004);
}

} // namespace veltrox

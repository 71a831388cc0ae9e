// What the in-app browser does with one navigation, decided from the address alone.
//
// decide() is a pure function of the requested address, the settings and the stored SSID. The
// browser feeds it every navigation its web view is about to take (the first load, links, page
// scripts setting window.location.href, redirects, the bridge's own links) and carries out the
// answer. The address is read with its percent escapes replaced (UTF-8), so values inside a link
// may be escaped by the page; schemes are matched without regard to case (the engine lower-cases
// them), the rest as written. The rules, first match wins:
//
//   "share:////link////title////image////text"     Share (fewer than four values: Ignore)
//   "Veltrox://...topic=ID" or "...gallery=ID"     AppLink (topic wins; no id: Ignore)
//   the home-page prefix                            HomePage
//   "ios:://showPhoto/getParam1:withParam2:::/INDEX::/LIST"   ShowPhoto (incomplete: Ignore)
//   anything else                                   Load
//
// Every address that is not a share link, an app link or the home page also updates the page
// chrome: it becomes the page worth returning to (unless it is the portal probe or a portal-server
// page), and the close button and mobile-data tip follow whether it is one of the service's own
// pages (its address holds the brand word).
//
// The HTTP status of a page is not the policy's business: the browser reads it from the page's
// own answer (see WebViewController).
#pragma once

#include "Model/ShareInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

struct WebPolicySettings {
    std::string homePagePrefix; // the service's web site; never loaded in the browser
    std::string probeUrl;       // the captive portal's probe address
    std::string portalPrefix;   // the portal server's pages
    std::string appStoreHost;   // pages of the app store get no close button

    // From the app's settings ("homePagePrefix", "portalProbeUrl", "portalServerUrl", "appStoreHost"),
    // the portal prefix the portal log-on reads (PortalLogon::portalPrefix).
    static WebPolicySettings fromAppSettings();
};

enum class Visibility { Unchanged, Show, Hide };

struct WebNavigationAction {
    enum class Kind {
        Load,      // let the web view take it
        Ignore,    // refuse, nothing else
        Share,     // refuse; `share` holds the page's share data
        AppLink,   // refuse; open `scene` with `id`
        HomePage,  // refuse; hide the bar and show the start-Wi-Fi overlay
        ShowPhoto, // refuse; open the page's pictures (`photoIndex`, `photoList`)
    };
    Kind kind = Kind::Load;

    // Chrome changes, for every kind but Share, AppLink and HomePage.
    std::optional<std::string> webUrl; // the new page worth returning to
    Visibility closeButton = Visibility::Unchanged;
    Visibility tipBar = Visibility::Unchanged;

    ShareInfo share;        // Share
    std::string scene;      // AppLink: "pictureListController" or "specialController"
    std::string id;         // AppLink: the gallery or topic id
    std::string photoIndex; // ShowPhoto: index of the first picture, as text
    std::string photoList;  // ShowPhoto: the pictures as JSON text

    bool allows() const { return kind == Kind::Load; }
};

class WebNavigationPolicy {
public:
    WebNavigationPolicy() = delete;

    // The brand word in the addresses of the service's own pages (matched with case).
    static constexpr std::string_view kBrandWord = "Veltrox";
    static constexpr std::string_view kMobileDataTip = "您目前正在使用移动数据网络，将耗费较多数据流量";

    // `storedSSID`: the user default "SSID", nothing when it is not stored (then the tip bar is
    // left alone); the empty text means the phone is on mobile data.
    static WebNavigationAction decide(std::string_view url, const WebPolicySettings& settings,
                                      const std::optional<std::string>& storedSSID);

    // The address with its percent escapes replaced; the address itself when they do not decode
    // to UTF-8.
    static std::string readableAddress(std::string_view url);
    // True when `url` is a web page the browser may be opened on from outside (a push, an advert, a
    // news item): an "http" or "https" address with a host. Local files ("file:"), scripts
    // ("javascript:"), data and every other scheme are refused.
    static bool isWebPage(std::string_view url);
    // The address a browser on `url` opens: "<url>?userAccount=<account>", the account
    // percent-encoded (empty when nobody is logged on); "about:blank" when `url` is empty.
    static std::string openingAddress(std::string_view url, std::string_view account);
    // True when `text` begins with `prefix`, the scheme (up to the first ":") compared without
    // regard to case and the rest exactly. An empty prefix matches nothing.
    static bool beginsWith(std::string_view text, std::string_view prefix);
};

} // namespace veltrox

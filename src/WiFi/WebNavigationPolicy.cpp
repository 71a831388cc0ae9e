/*
 * Sorts a requested address by its prefix and packs the answer into a WebNavigationAction.
 * decide() decodes the address once and works on that text throughout; share, app and home-page
 * links return before the chrome rules, while a photo link passes through them and is recognised
 * last. shareLink() and appLink() start from Ignore and change the kind only when enough fields
 * are found. beginsWith() does the prefix matching for both decide() and isWebPage().
 */
#include "WiFi/WebNavigationPolicy.h"

#include "Common/Util/AppSettings.h"
#include "WiFi/PortalLogon.h"

#include "platform/foundation/Text.h"

#include <cctype>

namespace veltrox {

namespace {

constexpr std::string_view kSharePrefix = "share:////";
constexpr std::string_view kShareSeparator = "////";
constexpr std::string_view kAppLinkPrefix = "Veltrox://";
constexpr std::string_view kPhotoPrefix = "ios:://showPhoto";
constexpr std::string_view kPhotoSeparator = "::/";
constexpr std::string_view kPhotoMethod = "/showPhoto/getParam1:withParam2:";

// An empty part would be found in any text; the guard keeps an empty `appStoreHost` from matching
// every address.
bool contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// The other fields keep their defaults: chrome Unchanged and no `webUrl`.
WebNavigationAction refusal(WebNavigationAction::Kind kind) {
    WebNavigationAction action;
    action.kind = kind;
    return action;
}

WebNavigationAction shareLink(std::string_view s) {
    auto parts = platform::Text::components(s, kShareSeparator);
    auto action = refusal(WebNavigationAction::Kind::Ignore);
    if (parts.size() < 5) return action;
    action.kind = WebNavigationAction::Kind::Share;
    action.share.shareUrl = parts[1];
    action.share.shareTitle = parts[2];
    action.share.sharePic = parts[3];
    action.share.shareContent = parts[4];
    return action;
}

WebNavigationAction appLink(std::string_view s) {
    auto action = refusal(WebNavigationAction::Kind::Ignore);
    size_t gallery = s.find("gallery="), topic = s.find("topic=");
    if (gallery == std::string_view::npos && topic == std::string_view::npos) return action;
    // A topic wins over a gallery.
    std::string_view rest = s.substr(topic != std::string_view::npos ? topic : gallery);
    auto parts = platform::Text::components(rest, "=");
    if (parts.size() < 2 || parts[1].empty()) return action;
    action.kind = WebNavigationAction::Kind::AppLink;
    action.scene = parts[0] == "topic" ? "specialController" : "pictureListController";
    action.id = parts[1];
    return action;
}

} // namespace

WebPolicySettings WebPolicySettings::fromAppSettings() {
    const auto& settings = AppSettings::shared();
    // The four strings are filled in declaration order; swapping two would still compile.
    return {settings.string("homePagePrefix"), settings.string("portalProbeUrl"), PortalLogon::portalPrefix(),
            settings.string("appStoreHost")};
}

std::string WebNavigationPolicy::readableAddress(std::string_view url) {
    auto unescaped = platform::Text::percentUnescape(url);
    return unescaped ? *unescaped : std::string(url);
}

std::string WebNavigationPolicy::openingAddress(std::string_view url, std::string_view account) {
    if (url.empty()) return "about:blank";
    // Everything outside the unreserved characters is escaped, so an account "a&b" goes out as
    // "a%26b" and cannot start another parameter.
    return std::string(url) +
           "?userAccount=" + platform::Text::percentEscape(account, platform::Text::kUnreserved);
}

bool WebNavigationPolicy::isWebPage(std::string_view url) {
    // Leading blanks and control characters are dropped by the engine's address reader: look past
    // them as it does.
    while (!url.empty() && static_cast<unsigned char>(url.front()) <= ' ')
        url.remove_prefix(1);
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!beginsWith(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
    return false;
}

bool WebNavigationPolicy::beginsWith(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    size_t colon = prefix.find(':');
    size_t schemeLength = colon == std::string_view::npos ? 0 : colon;
    for (size_t i = 0; i < schemeLength; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return text.substr(schemeLength, prefix.size() - schemeLength) == prefix.substr(schemeLength);
}

WebNavigationAction WebNavigationPolicy::decide(std::string_view url, const WebPolicySettings& settings,
                                                const std::optional<std::string>& storedSSID) {
    const std::string s = readableAddress(url);
    // These links come before the chrome rules: an app link carries the brand word in its own
    // scheme and would otherwise hide the close button and the tip.
    if (beginsWith(s, kSharePrefix)) return shareLink(s);
    if (beginsWith(s, kAppLinkPrefix)) return appLink(s);
    if (beginsWith(s, settings.homePagePrefix)) return refusal(WebNavigationAction::Kind::HomePage);

    WebNavigationAction action;
    // A photo link is recorded here as well, which is one reason why webWiFiLogonDidEnd() tests
    // the scheme before loading `webUrl`.
    if (!beginsWith(s, settings.probeUrl) && !beginsWith(s, settings.portalPrefix)) action.webUrl = s;
    if (contains(s, kBrandWord)) {
        action.tipBar = Visibility::Hide;
        action.closeButton = Visibility::Hide;
    } else {
        if (!contains(s, settings.appStoreHost)) action.closeButton = Visibility::Show;
        // A stored network name leaves the tip Unchanged; it does not hide it.
        if (storedSSID && storedSSID->empty()) action.tipBar = Visibility::Show;
    }

    if (beginsWith(s, kPhotoPrefix)) {
        auto parts = platform::Text::components(s, kPhotoSeparator);
        action.kind = WebNavigationAction::Kind::Ignore;
        // "ios:://showPhoto/getParam1:withParam2:::/2::/LIST" splits into "ios", the method text,
        // "2" and "LIST". The method keeps one trailing colon because the separator takes the last
        // two of the three.
        if (parts.size() >= 4 && parts[1] == kPhotoMethod) {
            action.kind = WebNavigationAction::Kind::ShowPhoto;
            action.photoIndex = parts[2];
            action.photoList = parts[3];
        }
    }
    return action;
}

} // namespace veltrox

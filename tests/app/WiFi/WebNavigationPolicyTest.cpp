/*
 * Checks the decision taken for each address a web view is about to open. decide() takes the
 * address, the settings and the stored SSID, and returns one action: a kind, the values that kind
 * carries, the wanted state of the close button and tip bar, and the page worth returning to.
 * Links meant for the app are recognised by their prefix and never allowed to load, while ordinary
 * pages load and set the chrome. The remaining tests cover the prefix comparison, the check on
 * addresses from outside and the address handed to the browser. The tests share only constant
 * settings, so their order does not matter.
 */
#include "WiFi/WebNavigationPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrox::test {
namespace {

using Kind = WebNavigationAction::Kind;

// Filled by position: home page, probe page, portal pages, store host. The probe and portal
// entries share a host and port, so only their paths tell them from other pages there.
const WebPolicySettings kSettings{"http://home.example/", "http://portal.example:8003/portal/probe",
                                  "http://portal.example:8003/smp", "itunes.apple.com"};

// The SSID has three states: a name for a known network, an empty string for mobile data, and
// nullopt when none is stored. The default is a name, which keeps the tip bar out of cases that
// are not about it.
WebNavigationAction decide(const std::string& url, std::optional<std::string> ssid = std::string("Veltrox")) {
    return WebNavigationPolicy::decide(url, kSettings, ssid);
}

TEST(WebNavigationPolicy, ShareLinksCarryFourValues) {
    struct Case {
        std::string url;
        Kind kind;
        ShareInfo share;
    };
    // The link is cut at "////": part 0 is the scheme, then come page, title, picture and text.
    // ShareInfo is filled as page, picture, title, text, so parts 2 and 3 trade places: a, b, c, d
    // is expected as a, c, b, d. Four empty values still make a share, but three values are too
    // few.
    const std::vector<Case> cases = {
        {"share:////http://a/p.html////标题////http://a/i.jpg////正文",
         Kind::Share,
         {"http://a/p.html", "http://a/i.jpg", "标题", "正文"}},
        // As the engine hands it over: escaped text, lower-case scheme.
        {"share:////http://a/p.html////%E6%A0%87%E9%A2%98////http://a/i.jpg////a%20b",
         Kind::Share,
         {"http://a/p.html", "http://a/i.jpg", "标题", "a b"}},
        // A value holding "////" spreads over further parts; only parts 1 to 4 count.
        {"share:////http://a////b////c////d////e", Kind::Share, {"http://a", "c", "b", "d"}},
        {"share:////////////////", Kind::Share, {}},
        {"share:////a////b////c", Kind::Ignore, {}},
        {"share:////", Kind::Ignore, {}},
    };
    for (const auto& c : cases) {
        auto action = decide(c.url);
        EXPECT_EQ(action.kind, c.kind) << c.url;
        EXPECT_EQ(action.share, c.share) << c.url;
        // A share link must neither load nor replace the page to return to.
        EXPECT_FALSE(action.webUrl) << c.url;
        EXPECT_FALSE(action.allows());
    }
}

TEST(WebNavigationPolicy, AppLinksOpenATopicOrAGallery) {
    struct Case {
        std::string url;
        Kind kind;
        std::string scene, id;
    };
    // A topic is preferred to a gallery wherever it stands in the link. The id runs up to the next
    // "=" and not to "&", hence "9&gallery" in the fourth case. An empty id makes the link
    // ignored.
    const std::vector<Case> cases = {
        {"Veltrox://open?gallery=123", Kind::AppLink, "pictureListController", "123"},
        {"veltrox://open?gallery=123", Kind::AppLink, "pictureListController", "123"},
        {"veltrox://open?gallery=5&topic=9", Kind::AppLink, "specialController", "9"},
        {"veltrox://open?topic=9&gallery=5", Kind::AppLink, "specialController", "9&gallery"},
        {"veltrox://open?gallery=", Kind::Ignore, "", ""},
        {"veltrox://open?gallery=5&topic=", Kind::Ignore, "", ""}, // the empty topic still wins
        {"veltrox://open?album=5", Kind::Ignore, "", ""},
        {"veltrox://", Kind::Ignore, "", ""},
    };
    for (const auto& c : cases) {
        auto action = decide(c.url);
        EXPECT_EQ(action.kind, c.kind) << c.url;
        EXPECT_EQ(action.scene, c.scene) << c.url;
        EXPECT_EQ(action.id, c.id) << c.url;
        EXPECT_FALSE(action.webUrl) << c.url;
    }
}

TEST(WebNavigationPolicy, TheHomePageBringsUpTheOverlayAndIsNeverLoaded) {
    for (const char* url :
         {"http://home.example/", "http://home.example/index.html?x=1", "HTTP://home.example/"}) {
        // With an empty SSID an ordinary page would show the tip bar, so Unchanged below proves
        // that the home page is settled before the chrome is.
        auto action = decide(url, std::string());
        EXPECT_EQ(action.kind, Kind::HomePage) << url;
        EXPECT_FALSE(action.webUrl) << url;
        EXPECT_EQ(action.tipBar, Visibility::Unchanged) << url;
    }
    // The setting ends in "/", so a longer host name differs from it at that character and loads
    // as a usual page.
    EXPECT_EQ(decide("http://home.example.org/").kind, Kind::Load);
    // An empty setting matches nothing.
    EXPECT_EQ(WebNavigationPolicy::decide("http://a/", {}, std::string("x")).kind, Kind::Load);
}

TEST(WebNavigationPolicy, PagesSetTheChromeAndThePageWorthReturningTo) {
    struct Case {
        std::string url;
        std::optional<std::string> ssid;
        Visibility close, tip;
        bool webUrl;
    };
    const auto Show = Visibility::Show, Hide = Visibility::Hide, Same = Visibility::Unchanged;
    // Each row gives address, SSID, close button, tip bar, and whether the page is remembered. A
    // missing SSID does not count as mobile data: only the empty string brings up the tip.
    const std::vector<Case> cases = {
        // The service's own pages hide both, on any network.
        {"http://web.example/Veltrox/news.html", std::string(), Hide, Hide, true},
        {"http://web.example/Veltrox/news.html", std::nullopt, Hide, Hide, true},
        // The brand word is matched with case.
        {"http://web.example/veltrox/news.html", std::string("Veltrox"), Show, Same, true},
        // Other pages: the close button; the tip only on mobile data (stored SSID empty).
        {"http://other.example/a.html", std::string(), Show, Show, true},
        {"http://other.example/a.html", std::string("Veltrox"), Show, Same, true},
        {"http://other.example/a.html", std::nullopt, Show, Same, true},
        {"https://itunes.apple.com/cn/app/id1", std::string(), Same, Show, true},
        // Probe and portal pages pass but never become the page to return to.
        {"http://portal.example:8003/portal/probe", std::string("Veltrox"), Show, Same, false},
        {"http://portal.example:8003/smp/login.html?wlanuserip=1", std::string("Veltrox"), Show, Same, false},
        {"http://portal.example:8003/other.html", std::string("Veltrox"), Show, Same, true},
    };
    for (const auto& c : cases) {
        auto action = decide(c.url, c.ssid);
        EXPECT_EQ(action.kind, Kind::Load) << c.url;
        EXPECT_EQ(action.closeButton, c.close) << c.url;
        EXPECT_EQ(action.tipBar, c.tip) << c.url << " ssid " << c.ssid.value_or("(none)");
        // No address in the table holds escapes, so the remembered page equals the address passed
        // in.
        EXPECT_EQ(action.webUrl, c.webUrl ? std::optional(c.url) : std::nullopt) << c.url;
    }
    // The page to return to is the readable address.
    EXPECT_EQ(decide("http://a.example/%E6%96%B0.html").webUrl, "http://a.example/新.html");
    // %E6 alone is only the first byte of a three-byte character, so unescaping gives no valid
    // text and the address is kept as it came. The full %E6%96%B0 above reads as one character.
    EXPECT_EQ(decide("http://a.example/%E6.html").webUrl, "http://a.example/%E6.html")
        << "not UTF-8: as sent";
}

TEST(WebNavigationPolicy, PhotoLinksOpenThePicturesWithTheirJsonList) {
    const std::string list = R"([{"src":"http://a/1.jpg","des":"站台"}])";
    // The index stands between ":::/" and "::/", and everything after that is the list, including
    // the "://" inside its own addresses. The empty SSID is there for the tip bar check below.
    auto action = decide("ios:://showPhoto/getParam1:withParam2:::/2::/" + list, std::string());
    EXPECT_EQ(action.kind, Kind::ShowPhoto);
    EXPECT_EQ(action.photoIndex, "2");
    EXPECT_EQ(action.photoList, list);
    EXPECT_FALSE(action.allows());
    // The link is a page like any other for the chrome.
    EXPECT_EQ(action.tipBar, Visibility::Show);
    EXPECT_EQ(action.closeButton, Visibility::Show);

    // As the engine hands it over: escaped JSON.
    action = decide("ios:://showPhoto/getParam1:withParam2:::/0::/%5B%7B%22src%22:%22x%22%7D%5D");
    EXPECT_EQ(action.kind, Kind::ShowPhoto);
    EXPECT_EQ(action.photoList, R"([{"src":"x"}])");

    // The first link has no list, the second names another call, and the third has neither call
    // nor values. Each is dropped rather than loaded as a page.
    for (const char* incomplete : {"ios:://showPhoto/getParam1:withParam2:::/2",
                                   "ios:://showPhoto/other:::/2::/[]", "ios:://showPhoto"})
        EXPECT_EQ(decide(incomplete).kind, Kind::Ignore) << incomplete;
}

TEST(WebNavigationPolicy, PrefixesCompareTheSchemeWithoutCase) {
    EXPECT_TRUE(WebNavigationPolicy::beginsWith("veltrox://x", "Veltrox://"));
    EXPECT_TRUE(WebNavigationPolicy::beginsWith("HTTP://home.example/a", "http://home.example/"));
    // Only the scheme ignores case; a host in capitals does not match.
    EXPECT_FALSE(WebNavigationPolicy::beginsWith("http://HOME.example/a", "http://home.example/"));
    EXPECT_FALSE(WebNavigationPolicy::beginsWith("veltrox:/", "Veltrox://"));
    // An empty prefix matches nothing, although every text formally begins with it. Otherwise a
    // setting left blank would catch every address.
    EXPECT_FALSE(WebNavigationPolicy::beginsWith("anything", ""));
}

TEST(WebNavigationPolicy, OnlyWebPagesOpenFromOutside) {
    // Accepted are http and https in either case with a host after them; a leading space does no
    // harm.
    for (const char* url :
         {"http://a.example/p.html", "https://a.example", "HTTPS://a.example/p?x=1", " http://a.example/"})
        EXPECT_TRUE(WebNavigationPolicy::isWebPage(url)) << url;
    for (const char* url :
         {"file:///etc/passwd", "FILE:///etc/passwd", " file:///etc/passwd", "javascript:alert(1)",
          "JavaScript:alert(1)", "\tjavascript:alert(1)", "data:text/html,<p>x</p>", "about:blank",
          "Veltrox://open?topic=1", "http:///etc/passwd", "http://", "https:", "//a.example/p", "/etc/passwd",
          "", "ftp://a.example/"})
        EXPECT_FALSE(WebNavigationPolicy::isWebPage(url)) << url;
}

TEST(WebNavigationPolicy, TheBrowserOpensTheAddressWithTheEncodedAccount) {
    struct Case {
        std::string url, account, opened;
    };
    // The account is appended after "?userAccount=" even when it is empty or the address already
    // has a query. It is escaped because a raw "&" would begin another parameter and a raw "#"
    // would cut off the rest as a fragment. An empty address gives about:blank and carries no
    // account.
    for (const Case& c :
         {Case{"http://a.example/p?x=1", "100001", "http://a.example/p?x=1?userAccount=100001"},
          Case{"http://a.example/p", "", "http://a.example/p?userAccount="},
          Case{"http://a.example/p", "a&b#c 1", "http://a.example/p?userAccount=a%26b%23c%201"},
          Case{"", "100001", "about:blank"}})
        EXPECT_EQ(WebNavigationPolicy::openingAddress(c.url, c.account), c.opened)
            << c.url << " " << c.account;
}

} // namespace
} // namespace veltrox::test

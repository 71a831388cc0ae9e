// The app's one browser screen (scene "webViewController"): a page in a web view, the JavaScript
// bridge to the service's pages, the favourite star and the share panel, and the start-Wi-Fi
// overlay that stands in for the service's home page.
//
// An opener sets `url` (and, usually, a FavorInfo it keeps sharing with the browser) and pushes
// the screen; open() does both. The page is opened as "<url>?userAccount=<account>" (the account
// percent-encoded, empty when nobody is logged on).
//
// Every navigation the web view is about to take goes through WebNavigationPolicy; this screen
// carries out its answer (share data, app links, the photo viewer, the overlay, the chrome). The
// answer to a GET of the page itself is checked before it shows: 404 and 500 put the error view
// over the page instead (the page to return to, the close button and the tip bar stay as they
// were: a navigation's chrome waits for its answer), and a tap on it opens the page again. Pages find a
// `Veltrox` object with showPhoto(index, data) and setShareInfo(url, title, image, text) before their own
// scripts run. The overlay that stands in for the home page starts the free Wi-Fi through WebWiFiLogon, which
// shows the portal page in this screen's web view.
//
//     auto browser = WebViewController::open(navigationController(), advert.jumpUrl,
//                                            std::make_shared<FavorInfo>(FavorInfo::advert(...)));
#pragma once

#include "Model/FavorInfo.h"
#include "WiFi/BrowserChrome.h"
#include "WiFi/FavorAndShare.h"
#include "WiFi/WebNavigationPolicy.h"
#include "WiFi/WebWiFiLogonHost.h"
#include "WiFi/WebWiFiViewDelegate.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/web/Forward.h"
#include "platform/web/WebViewDelegate.h"

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrox {

class PageLinkRecipient;

class ShareView;
class WebWiFiLogon;
class WebWiFiView;

class WebViewController : public platform::ViewController,
                          public platform::WebViewDelegate,
                          public platform::GestureRecognizerDelegate,
                          public WebWiFiViewDelegate,
                          public WebWiFiLogonHost {
public:
    static std::shared_ptr<WebViewController> create();
    // Instantiates the scene "webViewController" with `url` and `favorInfo` and pushes it on
    // `navigation`. Nothing happens (nullptr) without a navigation controller or when `url` is not
    // a web page (WebNavigationPolicy::isWebPage: no local files, no scripts).
    static std::shared_ptr<WebViewController>
    open(const std::shared_ptr<platform::NavigationController>& navigation, std::string url,
         std::shared_ptr<FavorInfo> favorInfo = nullptr, bool animated = true);
    // The same with no address: the browser opens on an empty page ("about:blank").
    static std::shared_ptr<WebViewController>
    openEmptyPage(const std::shared_ptr<platform::NavigationController>& navigation, bool animated);
    ~WebViewController() override;

    // Inputs
    std::string url;
    // The page descriptor, shared with the opener. Reading it when none was set creates one with
    // main type "0" and sub type "0".
    std::shared_ptr<FavorInfo> favorInfo();
    void setFavorInfo(std::shared_ptr<FavorInfo> info) { m_favorInfo = std::move(info); }
    bool hasFavorInfo() const { return m_favorInfo != nullptr; }

    // The bridge statements every page gets.
    static const char* const kShowPhotoBridge;
    static const char* const kShareInfoBridge;

protected:
    WebViewController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Instantiates the scene with `url` and `favorInfo` and pushes it on `navigation`.
    static std::shared_ptr<WebViewController>
    pushed(const std::shared_ptr<platform::NavigationController>& navigation, std::string url,
           std::shared_ptr<FavorInfo> favorInfo, bool animated);

    // ---- Buttons and taps
    void doBack();
    // The close button: leaves the browser.
    void doClose(const std::any& sender);
    void doCloseTipsView();
    void singleTap();
    void doFavor();
    void doShare();

    // ---- Favourites and sharing
    void updateFavorBtn();
    void updateBtnStatus();
    void getShareInfoWithPKID(const std::string& contentId);

    // Opens the page's pictures in the gallery, starting at `index`.
    void getParam1_withParam2(const std::string& index, const std::string& list);

    // ---- WebWiFiViewDelegate
    void webWifiDoBack() override;
    void webWifiDoStart() override;

    // ---- WebWiFiLogonHost
    void webWiFiLogonLoadPortalPage(const std::string& url) override;
    bool webWiFiLogonOpenAdvertPage(const AdvertSlotFields& fields) override;
    void webWiFiLogonDidEnd(bool granted) override;

    // ---- WebViewDelegate
    void webView_shouldStartLoadWithRequest_navigationType(
        platform::WebView&, const platform::WebRequest&, platform::NavigationType,
        std::shared_ptr<platform::NavigationDecision> decision) override;
    bool webView_shouldShowResponse(platform::WebView&, const platform::WebResponse&) override;
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webView_didFailLoadWithError(platform::WebView&, const platform::Error&) override;

    // The address the page is opened with (WebNavigationPolicy::openingAddress with the account
    // logged on).
    std::string openingAddress() const;
    void buildNavigationItems();
    void buildTipsBar();
    // Shows the close button and the tip bar as the chrome says, and lays the page out.
    void drawChrome();
    void takeShareData(const ShareInfo& share);
    void openAppLink(const std::string& scene, const std::string& id);
    // Pushes the scene `sceneId` (a PageLinkRecipient) handed the content id `contentId`;
    // `handOver`, when given, hands it more before the push. Nothing opens while the browser is not
    // the top screen: a page opens at most one screen until the passenger comes back to it.
    void pushPageLink(const std::string& sceneId, const std::string& contentId,
                      const std::function<void(PageLinkRecipient&)>& handOver = {});
    void showErrorView();
    void hideSpinner();
    // Hides the spinner once the page shows something other than one blank colour, or after
    // kPaintWait of real time.
    void showSpinner();
    void hideSpinnerOncePainted();
    bool pageIsPainted() const;
    // The page under the mobile-data tip bar while it shows, over the whole view otherwise.
    void layoutPage();
    void readContentId();
    void leaveBrowser();
    void resumeAdvertVideo();
    void showWebWiFiView();
    void slideWebWiFiViewOut();
    // Hands the share piece the descriptor's share data and the page's content id.
    void updateShareContent();

    // Views (the screen owns them through its view tree and navigation item).
    std::shared_ptr<platform::WebView> m_webView;
    std::weak_ptr<platform::View> tipsView;
    std::weak_ptr<platform::Button> closeBtn, favorBtn, shareBtn, backBtn;
    std::shared_ptr<platform::View> errView;
    std::shared_ptr<WebWiFiView> webWiFiView;
    // The page on its way: its load counts as work under way (the web view's), and the look for
    // its first paint is a task posted on each turn, so the app is not idle until it shows.
    std::shared_ptr<platform::LoadingSpinner> m_spinner;
    // The star's and the share button's work.
    std::shared_ptr<FavorAndShare> favorAndShare;

    std::shared_ptr<FavorInfo> m_favorInfo;
    BrowserChrome m_chrome;
    static constexpr std::chrono::seconds kPaintWait{5};
    std::chrono::steady_clock::time_point m_spinnerDeadline;
    std::shared_ptr<WebWiFiLogon> m_logon;
    WebPolicySettings m_policySettings;
    bool m_left = false; // the leaving steps ran
};

} // namespace veltrox

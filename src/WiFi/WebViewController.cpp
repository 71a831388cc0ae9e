/*
 * Runs the in-app browser screen, from building its views to carrying out what WebNavigationPolicy
 * decides for each navigation. Chrome state lives in `m_chrome`: an allowed navigation is held
 * there until its answer or the end of the load applies it, and drawChrome() then copies it to the
 * close button, tip bar and page frame. The content id read from a page goes into `m_favorInfo`,
 * which the favourite and share buttons follow. The start-Wi-Fi overlay hands its work to
 * `m_logon`, which reports back through the webWiFiLogon methods.
 */
#include "WiFi/WebViewController.h"

#include "Common/Util/AppState.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/PushedScreen.h"
#include "Common/Views/ScreenKit.h"
#include "Service/CmsService.h"
#include "Service/UserService.h"
#include "WiFi/AdvertPage.h"
#include "WiFi/PageLinkRecipient.h"
#include "WiFi/WebWiFiLogon.h"
#include "WiFi/WebWiFiView.h"

#include "platform/device/MediaPlayer.h"
#include "platform/device/MediaPlayerView.h"
#include "platform/foundation/Bind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

namespace {

// Used for the bar's height and for the page's top in layoutPage(); the two must agree.
constexpr double kTipsHeight = 30;
// A global variable of the page; an empty result is treated as a page without a content id.
constexpr const char* kContentIdScript = "window.title_pk_id";

std::shared_ptr<platform::Button> barButton(const std::string& title, const std::string& id, double width) {
    auto button = platform::Button::create(platform::ButtonType::Custom, {0, 0, width, 44});
    button->setTitle(title);
    button->setTitleColor(platform::Color::rgb(51, 51, 51));
    button->setAccessibilityIdentifier(id);
    return button;
}

} // namespace

// Turns a script call into a navigation the policy can read: showPhoto(2, data) goes to
// "ios:://showPhoto/getParam1:withParam2:::/2::/" followed by the data. It also creates the
// `Veltrox` object that the next bridge extends.
const char* const WebViewController::kShowPhotoBridge =
    "var Veltrox={};Veltrox.showPhoto = function(index,data){window.location.href = "
    "'ios:://showPhoto/getParam1:withParam2:::/' + index + '::/' + data};";
// Needs the object made by kShowPhotoBridge, so it must be added after it. Its "////" is the
// separator the policy splits share links on.
const char* const WebViewController::kShareInfoBridge =
    "Veltrox.setShareInfo = function(shareUrl, shareTitle, shareImg, shareContent) {window.location.href = "
    "'share:////' + shareUrl +'////' + shareTitle + '////' + shareImg + '////' + shareContent}";

std::shared_ptr<WebViewController> WebViewController::create() {
    return std::shared_ptr<WebViewController>(new WebViewController());
}

// Returns null when there is no navigation controller, when the address is no web page or when the
// storyboard gives no browser; nothing is pushed then.
std::shared_ptr<WebViewController>
WebViewController::open(const std::shared_ptr<platform::NavigationController>& navigation, std::string url,
                        std::shared_ptr<FavorInfo> favorInfo, bool animated) {
    // Addresses come from pushes, adverts and replies: only web pages open, never a local file or
    // a script.
    if (!navigation || !WebNavigationPolicy::isWebPage(url)) return nullptr;
    return pushed(navigation, std::move(url), std::move(favorInfo), animated);
}

// Goes round the web-page test, which would refuse the empty address; openingAddress() turns that
// into "about:blank".
std::shared_ptr<WebViewController>
WebViewController::openEmptyPage(const std::shared_ptr<platform::NavigationController>& navigation,
                                 bool animated) {
    return navigation ? pushed(navigation, "", nullptr, animated) : nullptr;
}

std::shared_ptr<WebViewController>
WebViewController::pushed(const std::shared_ptr<platform::NavigationController>& navigation, std::string url,
                          std::shared_ptr<FavorInfo> favorInfo, bool animated) {
    auto browser = platform::Storyboard::named("Main")->instantiate<WebViewController>("webViewController");
    if (!browser) return nullptr;
    // Address and favourite data are set before the push, because viewDidLoad() builds the first
    // request from `url`.
    browser->url = std::move(url);
    browser->setFavorInfo(std::move(favorInfo));
    navigation->pushViewController(browser, animated);
    return browser;
}

WebViewController::~WebViewController() = default;

// Creates the record on first use. Code that only looks, such as updateFavorBtn(), tests
// `m_favorInfo` directly so that looking does not create one.
std::shared_ptr<FavorInfo> WebViewController::favorInfo() {
    if (!m_favorInfo) {
        m_favorInfo = std::make_shared<FavorInfo>();
        m_favorInfo->mainType = "0";
        m_favorInfo->subType = "0";
    }
    return m_favorInfo;
}

// Reads the account at each call, so a retry from the error view uses whoever is logged on by
// then.
std::string WebViewController::openingAddress() const {
    return WebNavigationPolicy::openingAddress(url, Session::account());
}

void WebViewController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::white());
    m_webView = platform::WebView::create(root->bounds());
    m_webView->setAccessibilityIdentifier("webView");
    root->addSubview(m_webView);
    // Must precede buildTipsBar(), which measures view() and adds the bar to it, above the web
    // view.
    setView(root);
    buildTipsBar();
    buildNavigationItems();
}

void WebViewController::buildTipsBar() {
    auto bar = platform::View::create({0, 0, view()->bounds().width(), kTipsHeight});
    bar->setBackgroundColor(platform::Color::rgb(255, 248, 220));
    bar->setHidden(true);
    bar->setAccessibilityIdentifier("webTips");
    // The label ends where the close button begins: in a bar 320 wide it spans 10 to 280 and the
    // button 280 to 320.
    auto label = platform::Label::create({10, 0, bar->bounds().width() - 50, kTipsHeight},
                                         std::string(WebNavigationPolicy::kMobileDataTip));
    label->setFont(platform::Font::systemFont(12));
    label->setTextColor(platform::Color::rgb(153, 102, 0));
    bar->addSubview(label);
    auto close = platform::Button::create(platform::ButtonType::Custom,
                                          {bar->bounds().width() - 40, 0, 40, kTipsHeight});
    close->setTitle("×");
    close->setTitleColor(platform::Color::rgb(153, 102, 0));
    close->setAccessibilityIdentifier("webTipsClose");
    bar->addSubview(close);
    view()->addSubview(bar);
    // A weak reference; the view hierarchy keeps the bar alive, so users of `tipsView` lock it
    // first.
    tipsView = bar;
}

void WebViewController::buildNavigationItems() {
    // The app's green back arrow; it walks the page's own history back first (doBack).
    auto back = BackBarItem::button(ScreenKit::green());
    back->setAccessibilityIdentifier("webBack");
    auto close = barButton("关闭", "webClose", 50);
    // Stays hidden until the policy asks for it and drawChrome() shows it.
    close->setHidden(true);
    // Wide enough for the star and "已收藏" side by side.
    auto favor = barButton("", "webFavor", 80);
    favor->setImage(platform::Image::named("web_favor"), platform::ControlState::Normal);
    favor->setImage(platform::Image::named("web_favored"), platform::ControlState::Selected);
    favor->setTitle("收藏", platform::ControlState::Normal);
    favor->setTitle("已收藏", platform::ControlState::Selected);
    auto share = barButton("分享", "webShare", 50);
    navigationItem()->setLeftBarButtonItems({platform::BarButtonItem::createWithCustomView(back),
                                             platform::BarButtonItem::createWithCustomView(close)});
    navigationItem()->setRightBarButtonItems({platform::BarButtonItem::createWithCustomView(share),
                                              platform::BarButtonItem::createWithCustomView(favor)});
    // These members are weak too: the navigation items own the buttons.
    backBtn = back;
    closeBtn = close;
    favorBtn = favor;
    shareBtn = share;
}

void WebViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto me = self<WebViewController>();
    // Wiring: every target is held weakly.
    if (auto button = backBtn.lock())
        button->addTarget(me, platform::ControlEvent::TouchUpInside, &WebViewController::doBack);
    if (auto button = closeBtn.lock())
        button->addTarget(
            me, platform::ControlEvent::TouchUpInside,
            [](WebViewController& browser, platform::Control& sender) { browser.doClose(&sender); });
    if (auto button = favorBtn.lock())
        button->addTarget(me, platform::ControlEvent::TouchUpInside, &WebViewController::doFavor);
    if (auto button = shareBtn.lock())
        button->addTarget(me, platform::ControlEvent::TouchUpInside, &WebViewController::doShare);
    // The tip's close button has no member of its own and is found by type, so any further button
    // put in this bar would close the tip as well.
    if (auto bar = tipsView.lock())
        for (auto& sub : bar->subviews())
            if (auto button = std::dynamic_pointer_cast<platform::Button>(sub))
                button->addTarget(me, platform::ControlEvent::TouchUpInside,
                                  &WebViewController::doCloseTipsView);

    // Taken once, before the first load, since every navigation decision uses this copy. Settings
    // changed later do not reach a browser already open.
    m_policySettings = WebPolicySettings::fromAppSettings();
    PushedScreen::enableSwipeBack(*this, me);

    // Delegate and scripts come before loadRequest(), so that the first navigation is put to the
    // policy and the first page finds the bridges.
    m_webView->setDelegate(me);
    m_webView->addUserScript(kShowPhotoBridge);
    m_webView->addUserScript(kShareInfoBridge);
    m_webView->setBounces(false);
    m_webView->loadRequest(platform::WebRequest::withURL(openingAddress()));
    // The first page of the process waits for the web engine to start: the spinner shows meanwhile.
    if (m_webView->isLoading()) showSpinner();

    // Both stay hidden until updateBtnStatus() knows the page's content and share data.
    if (auto favor = favorBtn.lock()) favor->setHidden(true);
    if (auto share = shareBtn.lock()) share->setHidden(true);
    updateFavorBtn();
    if (auto share = shareBtn.lock()) share->setEnabled(true);

    favorAndShare = FavorAndShare::create(view());
    // The share button rests while the panel shows.
    favorAndShare->panelChanged = [button = shareBtn](bool open) {
        // The callback holds a weak copy of the button reference, not the screen, so the panel
        // keeps neither alive.
        if (auto share = button.lock()) share->setEnabled(!open);
    };
    // Has to follow the creation of `favorAndShare`; without it the call returns at once.
    updateShareContent();
}

void WebViewController::viewDidLayoutSubviews() {
    layoutPage();
}

void WebViewController::layoutPage() {
    auto bounds = view()->bounds();
    // The page starts under the mobile-data tip while the tip shows, so it covers none of it.
    auto bar = tipsView.lock();
    // In a view 600 high, a shown tip puts the page at 30 with height 570; otherwise it takes all
    // 600.
    double top = bar && !bar->isHidden() ? kTipsHeight : 0;
    m_webView->setFrame({0, top, bounds.width(), bounds.height() - top});
    if (bar) bar->setFrame({0, 0, bounds.width(), kTipsHeight});
    // The error view covers the full bounds, the tip bar's strip included.
    if (errView) errView->setFrame(bounds);
}

void WebViewController::viewWillAppear(bool animated) {
    // The overlay and the log-on can leave the bar hidden, so each appearance brings it back.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    // `m_logon` is null until the overlay's start button has been used.
    if (m_logon) m_logon->bringAdvertToFront();
    PushedScreen::willAppear();
}

void WebViewController::viewWillDisappear(bool) {
    PushedScreen::willDisappear();
}

void WebViewController::viewDidDisappear(bool) {
    // Leaving by the swipe-back gesture resumes a paused advert as the back button does.
    auto navigation = navigationController();
    // The screen also disappears when another is pushed over it; it is then still in the stack and
    // nothing is resumed. No navigation controller counts as having left.
    bool stacked =
        navigation && std::find(navigation->viewControllers().begin(), navigation->viewControllers().end(),
                                shared_from_this()) != navigation->viewControllers().end();
    // `m_left` is already set when a button closed the browser, which keeps the advert from being
    // resumed twice.
    if (!m_left && !stacked) {
        m_left = true;
        resumeAdvertVideo();
    }
}

// MARK: - Navigation policy

void WebViewController::webView_shouldStartLoadWithRequest_navigationType(
    platform::WebView&, const platform::WebRequest& request, platform::NavigationType,
    std::shared_ptr<platform::NavigationDecision> decision) {
    // The stored SSID is read for each navigation, so a change of network counts from the next one
    // on.
    auto action = WebNavigationPolicy::decide(
        request.url, m_policySettings, platform::UserDefaults::standard().stringForKey(DefaultsKey::ssid));
    if (action.allows()) {
        // The page's answer comes first: an error page changes neither the page to return to nor
        // the bar (webView_shouldShowResponse).
        m_chrome.allowed(std::move(action));
        return decision->allow();
    }
    // From here on the web view stays on its present page; the switch only picks what the screen
    // does instead.
    decision->refuse();
    using Kind = WebNavigationAction::Kind;
    switch (action.kind) {
    case Kind::Share:
        takeShareData(action.share);
        break;
    case Kind::AppLink:
        openAppLink(action.scene, action.id);
        break;
    case Kind::HomePage:
        showWebWiFiView();
        break;
    case Kind::ShowPhoto:
        // A refused navigation gets no answer to wait for, so its chrome changes are applied at
        // once rather than held.
        m_chrome.apply(action);
        drawChrome();
        getParam1_withParam2(action.photoIndex, action.photoList);
        break;
    case Kind::Ignore:
        // An incomplete photo link still carries chrome changes; an ignored share or app link
        // carries none.
        m_chrome.apply(action);
        drawChrome();
        break;
    // Handled by allows() above; listed so that the switch names every kind.
    case Kind::Load:
        break;
    }
}

bool WebViewController::webView_shouldShowResponse(platform::WebView&,
                                                   const platform::WebResponse& response) {
    // False marks an error answer: the error view goes up and the web view is told not to show the
    // page.
    if (!m_chrome.answered(response.httpMethod, response.statusCode)) {
        showErrorView();
        return false;
    }
    drawChrome();
    return true;
}

void WebViewController::drawChrome() {
    if (auto close = closeBtn.lock()) close->setHidden(!m_chrome.closeShown());
    if (auto bar = tipsView.lock()) bar->setHidden(!m_chrome.tipShown());
    // Comes last, because the page's frame depends on whether the bar has just been hidden.
    layoutPage();
}

void WebViewController::takeShareData(const ShareInfo& share) {
    // The record is filled in place, so its `fId` and types survive; only the four share fields
    // change.
    auto info = favorInfo();
    info->shareUrl = share.shareUrl;
    info->shareTitle = share.shareTitle;
    info->sharePic = share.sharePic;
    info->shareContent = share.shareContent;
    updateShareContent();
    updateBtnStatus();
}

void WebViewController::openAppLink(const std::string& scene, const std::string& id) {
    // Any scene name but "specialController" opens the picture list.
    pushPageLink(scene == "specialController" ? "specialController" : "pictureListController", id);
}

void WebViewController::getParam1_withParam2(const std::string& index, const std::string& list) {
    // The pictures go with the content id of the page last read. The lambda may capture by
    // reference because pushPageLink() runs it before returning.
    pushPageLink("pictureListController", m_chrome.contentId(),
                 [&](PageLinkRecipient& gallery) { gallery.setPagePhotos(index, list); });
}

void WebViewController::pushPageLink(const std::string& sceneId, const std::string& contentId,
                                     const std::function<void(PageLinkRecipient&)>& handOver) {
    auto navigation = navigationController();
    // A page opens one screen at a time: until the passenger is back on it, its further links (a
    // page calling the bridge in a loop) open nothing.
    if (!navigation || navigation->topViewController() != shared_from_this()) return;
    auto scene = platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(sceneId);
    if (!scene) return;
    // A scene that takes no links is still pushed, just without an id.
    if (auto recipient = std::dynamic_pointer_cast<PageLinkRecipient>(scene)) {
        // The id and the pictures are handed over before the push, so the new screen has them when
        // it appears.
        recipient->setLinkedContentId(contentId);
        if (handOver) handOver(*recipient);
    }
    navigation->pushViewController(scene, true);
}

// MARK: - Loading

void WebViewController::webViewDidStartLoad(platform::WebView&) {
    // The bridge statements are in place before each document's scripts (user scripts).
    showSpinner();
}

void WebViewController::showSpinner() {
    // viewDidLoad() and the start of a load can both ask for the spinner; the second request
    // changes nothing.
    if (m_spinner) return;
    m_spinner = platform::LoadingSpinner::create("");
    m_spinner->showInView(view());
}

void WebViewController::webViewDidFinishLoad(platform::WebView&) {
    // Reading the page's snapshot and scripts waits on the engine, which lets other events run
    // meanwhile, the one that closes this screen among them: keep it alive until done.
    auto protector = self<WebViewController>();
    // The engine draws the page a moment after it has loaded: the spinner stays until then.
    m_spinnerDeadline = std::chrono::steady_clock::now() + kPaintWait;
    // A page without a status (a file, data) was allowed as it is.
    if (m_chrome.applyHeld()) drawChrome();
    hideSpinnerOncePainted();
    m_chrome.setContentId(m_webView->stringByEvaluatingJavaScriptFromString(kContentIdScript));
    // An empty id leaves the record as it was, so an `fId` given by the opener survives a page
    // that names none.
    if (const std::string& contentId = m_chrome.contentId(); !contentId.empty()) {
        favorInfo()->fId = contentId;
        // The reply comes later and refreshes the share button itself through takeShareData(); the
        // updates below work with what is known now.
        getShareInfoWithPKID(contentId);
    }
    // Follows the `fId` assignment, since the star is looked up by that id.
    updateFavorBtn();
    updateBtnStatus();
    if (m_logon) m_logon->webViewDidFinishLoad(*m_webView);
}

void WebViewController::webView_didFailLoadWithError(platform::WebView&, const platform::Error& error) {
    hideSpinner();
    // No answer is no error page. A load cut short by the next one leaves that one's chrome to its
    // own answer.
    if (!m_webView->isLoading() && m_chrome.applyHeld()) drawChrome();
    if (m_logon) m_logon->webView_didFailLoadWithError(error);
}

// Compares grid points with the top-left pixel. True also stands for "stop waiting", as when there
// is no snapshot or it has no size.
bool WebViewController::pageIsPainted() const {
    auto shot = m_webView->snapshot();
    if (!shot.ok() || !shot.value()) return true; // nothing to wait for
    const auto& image = *shot.value();
    const int w = image.pixelWidth(), h = image.pixelHeight();
    if (w <= 0 || h <= 0) return true;
    // A blank page is one colour throughout; any pixel of another colour on a coarse grid means
    // the page has been drawn.
    const platform::Color first = image.pixelAt(0, 0);
    // An image of 800 by 1200 pixels is read every 50 pixels both ways, 384 points in all. The
    // minimum step of 1 keeps the loops moving when a side is shorter than its divisor.
    for (int y = 0; y < h; y += std::max(1, h / 24))
        for (int x = 0; x < w; x += std::max(1, w / 16)) {
            platform::Color c = image.pixelAt(x, y);
            // The differences of the three channels are added up, so 0.02 in each gives 0.06 and
            // counts as another colour.
            if (std::abs(c.red - first.red) + std::abs(c.green - first.green) +
                    std::abs(c.blue - first.blue) >
                0.05)
                return true;
        }
    return false;
}

void WebViewController::hideSpinnerOncePainted() {
    // Also ends the chain of posted calls once something else has removed the spinner.
    if (!m_spinner) return;
    auto protector = self<WebViewController>(); // pageIsPainted() waits on the engine
    // The deadline covers pages that really are one colour, which would otherwise keep the spinner
    // for good.
    if (pageIsPainted() || std::chrono::steady_clock::now() >= m_spinnerDeadline) {
        hideSpinner();
        return;
    }
    // Painting is the engine's real work, not the app's clock: look again on the next turn.
    platform::RunLoop::main().post(
        platform::bindWeak(self<WebViewController>(), &WebViewController::hideSpinnerOncePainted));
}

void WebViewController::hideSpinner() {
    // Taken out first: leaving the view may bring this back here before dismiss() returns.
    if (auto spinner = std::move(m_spinner)) spinner->dismiss();
}

// Unlike webViewDidFinishLoad(), this also stores an empty id, which clears the star, and it does
// not create a record where there is none.
void WebViewController::readContentId() {
    m_chrome.setContentId(m_webView->stringByEvaluatingJavaScriptFromString(kContentIdScript));
    if (m_favorInfo) m_favorInfo->fId = m_chrome.contentId();
    updateFavorBtn();
}

void WebViewController::showErrorView() {
    // One error view at a time: a new one replaces the one shown.
    if (errView) errView->removeFromSuperview();
    auto bounds = view()->bounds();
    errView = platform::View::create({0, 0, bounds.width(), bounds.height()});
    errView->setAccessibilityIdentifier("webErrorView");
    auto picture = platform::ImageView::create({0, 0, bounds.width(), bounds.height()});
    picture->setImageNamed("404");
    errView->addSubview(picture);
    // The recogniser sits on the whole view, so a tap anywhere on it tries again.
    errView->addGestureRecognizer(
        platform::TapGestureRecognizer::create(self<WebViewController>(), &WebViewController::singleTap));
    view()->addSubview(errView);
}

void WebViewController::singleTap() {
    if (errView) errView->removeFromSuperview();
    // Dropped as well as removed, so that layoutPage() stops sizing it.
    errView.reset();
    // Starts over from the browser's opening address, not from the page that failed.
    m_webView->loadRequest(platform::WebRequest::withURL(openingAddress()));
}

// MARK: - Buttons

void WebViewController::doBack() {
    if (m_webView->canGoBack())
        m_webView->goBack();
    else
        leaveBrowser();
    // Runs whichever way the step went; after goBack() the end of the load reads the id again.
    readContentId();
}

void WebViewController::doClose(const std::any&) {
    // Leaves at once, however much page history there is, where doBack() would first step through
    // it.
    leaveBrowser();
}

void WebViewController::doCloseTipsView() {
    // Changes only the state; drawChrome() then hides the bar and gives its 30 points back to the
    // page.
    m_chrome.closeTip();
    drawChrome();
}

void WebViewController::leaveBrowser() {
    UserService::cancelRequst();
    // Set before the pop, so that viewDidDisappear() finds the advert already dealt with.
    m_left = true;
    resumeAdvertVideo();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void WebViewController::resumeAdvertVideo() {
    auto delegate = AppState::shared();
    if (!delegate) return;
    // Set even when no player exists; only the steps below need one.
    delegate->isPlay = true;
    if (!delegate->movie) return;
    // Brought forward before playing, because the player's view lies in the main window, where
    // other views may cover it.
    if (auto window = AppState::mainWindow()) window->bringSubviewToFront(delegate->movie->view());
    delegate->movie->play();
}

// MARK: - Favourites

void WebViewController::updateFavorBtn() {
    auto favor = favorBtn.lock();
    if (!favor) return;
    // Without a record the page counts as not favoured.
    const bool favoured = m_favorInfo && FavorAndShare::isFavoured(m_favorInfo->fId);
    // NOTE: a button's selected state is not an animatable property: the star takes its look at
    // once, and the half second only times the block.
    platform::View::animate({.duration = 0.5}, [&] { favor->setSelected(favoured); });
}

void WebViewController::updateBtnStatus() {
    // The star depends on the chrome state and the log-on, the share button on the record alone; a
    // null record is passed on as it is.
    if (auto favor = favorBtn.lock()) favor->setHidden(!m_chrome.favorShown(Session::isLoggedOn()));
    if (auto share = shareBtn.lock()) share->setHidden(!BrowserChrome::shareShown(m_favorInfo.get()));
}

void WebViewController::doFavor() {
    if (m_favorInfo) favorAndShare->toggleFavor(favorBtn.lock(), *m_favorInfo);
}

void WebViewController::getShareInfoWithPKID(const std::string& contentId) {
    if (!Session::isLoggedOn()) return;
    // The weak binding drops a reply that arrives after the screen has gone. There is no failure
    // handler, so a failed request leaves the present share data in place.
    CmsService::getShareList({{"id", contentId}},
                             platform::bindWeak(self<WebViewController>(),
                                                [](WebViewController& browser, const ShareInfo& share) {
                                                    browser.takeShareData(share);
                                                }),
                             nullptr);
}

// MARK: - Sharing

void WebViewController::doShare() {
    // The same test that shows the button in updateBtnStatus(), repeated at the tap because the
    // record can change in between.
    if (!BrowserChrome::shareShown(m_favorInfo.get())) return;
    // Refreshed just before opening, so the panel starts with the record's present values.
    updateShareContent();
    favorAndShare->openSharePanel();
}

void WebViewController::updateShareContent() {
    if (!favorAndShare) return;
    // Stays empty when there is no record, which replaces whatever was set before.
    FavorAndShare::Content content;
    if (m_favorInfo)
        content = {m_favorInfo->shareTitle, m_favorInfo->shareContent, m_favorInfo->shareUrl,
                   m_favorInfo->sharePic};
    favorAndShare->setShareContent(std::move(content), m_chrome.contentId());
}

// MARK: - Start-Wi-Fi overlay

void WebViewController::showWebWiFiView() {
    // Hidden before the bounds are read, so the overlay is sized for the view without the bar.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // An overlay that slid out earlier is still attached, so it is taken off before a new one is
    // made.
    if (webWiFiView) webWiFiView->removeFromSuperview();
    auto bounds = view()->bounds();
    webWiFiView = WebWiFiView::loadFromNib();
    webWiFiView->setAccessibilityIdentifier("webWiFiView");
    webWiFiView->delegate = self<WebViewController>();
    // Starts just below the visible area and rises: in a view 600 high, from y = 600 to 0.
    webWiFiView->setFrame({0, bounds.maxY(), bounds.width(), bounds.height()});
    view()->addSubview(webWiFiView);
    platform::View::animate({.duration = 0.5}, [&] {
        webWiFiView->setFrame({0, 0, bounds.width(), bounds.height()});
    });
}

void WebViewController::slideWebWiFiViewOut() {
    auto bounds = view()->bounds();
    if (webWiFiView)
        platform::View::animate({.duration = 1.0}, [&] {
            // Leaves over the top edge, at y = -600 in a view 600 high. It is only moved, so
            // webWiFiLogonDidEnd() can still reach its button.
            webWiFiView->setFrame({0, -bounds.height(), bounds.width(), bounds.height()});
        });
}

void WebViewController::webWifiDoBack() {
    slideWebWiFiViewOut();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    // With page history the browser stays open and steps back, away from the page that led to the
    // overlay; otherwise the screen closes.
    if (m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    m_left = true;
    resumeAdvertVideo();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void WebViewController::webWifiDoStart() {
    // Made on the first start and kept, so later starts reuse the same log-on.
    if (!m_logon) m_logon = WebWiFiLogon::create(self<WebViewController>());
    auto button = webWiFiView ? webWiFiView->wifiBtn.lock() : nullptr;
    // Disabled first: a start that ends at once enables it again.
    if (button) button->setEnabled(false);
    // A refused start gives the button back unless an earlier run is still going; that run's end
    // enables it in webWiFiLogonDidEnd().
    if (!m_logon->start() && button) button->setEnabled(!m_logon->isRunning());
}

void WebViewController::webWiFiLogonLoadPortalPage(const std::string& url) {
    // The load passes through the policy as usual. An address under the portal prefix does not
    // replace `webUrl`, so the earlier page can be reopened afterwards.
    m_webView->loadRequest(platform::WebRequest::withURL(url));
}

bool WebViewController::webWiFiLogonOpenAdvertPage(const AdvertSlotFields& fields) {
    auto navigation = navigationController();
    // If no advert opens, the bar stays hidden, as the overlay needs it.
    if (!AdvertPage::open(navigation, fields)) return false;
    navigation->setNavigationBarHidden(false, false);
    return true;
}

void WebViewController::webWiFiLogonDidEnd(bool granted) {
    // Without access the overlay stays where it is, and only the button below is enabled for
    // another try.
    if (granted) {
        slideWebWiFiViewOut();
        // Only a web page is opened again (the page worth returning to may be any address).
        const std::string& webUrl = m_chrome.webUrl();
        if (platform::WebRequest::hasScheme(webUrl, "http") ||
            platform::WebRequest::hasScheme(webUrl, "https"))
            m_webView->loadRequest(platform::WebRequest::withURL(webUrl));
        if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
    }
    if (auto button = webWiFiView ? webWiFiView->wifiBtn.lock() : nullptr) button->setEnabled(true);
}

} // namespace veltrox

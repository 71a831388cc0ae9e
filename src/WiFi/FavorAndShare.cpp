/*
 * Carries the star and share actions for a screen it holds only weakly. toggleFavor() flips the
 * star first, sends the change to the server, and then either mirrors it in the local table or
 * flips the star back. setShareContent() stores what is to be shared and starts loading its
 * picture, openSharePanel() lays the panel over the screen, and the doShare methods end in
 * share(), which sends, counts and closes. m_favorPending admits one change at a time, m_layer one
 * panel.
 */
#include "WiFi/FavorAndShare.h"

#include "Common/Util/SQLiteUtil.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ShareView.h"
#include "Service/UserService.h"

#include "platform/device/ShareKit.h"
#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {

// The share panel's place by screen width in pixels.
platform::Point sharePanelOrigin(int pixelWidth) {
    // At two pixels a point, 640 pixels are 320 points, so x 10 centres the panel of 300; 750
    // pixels are 375 points, where x 37 leaves 38 on the right.
    if (pixelWidth == 750) return {37, 180};
    if (pixelWidth == 640) return {10, 140};
    return {58, 200};
}

} // namespace

std::shared_ptr<FavorAndShare> FavorAndShare::create(const std::shared_ptr<platform::View>& screen) {
    return std::shared_ptr<FavorAndShare>(new FavorAndShare(screen));
}

FavorAndShare::FavorAndShare(const std::shared_ptr<platform::View>& screen)
    : m_screen(screen), m_picture(platform::ImageView::create()) {}

bool FavorAndShare::isFavoured(const std::string& contentId) {
    auto db = SQLiteUtil::use();
    // Answers from the local table without asking the server; when there is no database, the
    // content counts as not favoured.
    return db && !db->getFavor(contentId).empty();
}

void FavorAndShare::toggleFavor(const std::shared_ptr<platform::Button>& star, const FavorInfo& info) {
    auto screen = m_screen.lock();
    // A second tap before the server has answered the first changes nothing: two changes in
    // flight could land in either order and leave the star saying the opposite of the server.
    if (!star || !screen || m_favorPending) return;
    m_favorPending = true;
    star->setSelected(!star->isSelected());
    // Read after the flip, so it is the wanted state: an unselected star becomes selected and
    // sends status "0", a selected one sends "1".
    const bool add = star->isSelected();
    m_busy.show(screen);
    // Copied, because `info` is a reference that may be gone by the time the server answers.
    const std::string contentId = info.fId;
    std::weak_ptr<FavorAndShare> weak = shared_from_this();
    std::weak_ptr<platform::Button> weakStar = star;
    UserService::updateFavor(
        {{"mainType", info.mainType},
         {"subType", info.subType},
         {"id", contentId},
         {"status", add ? "0" : "1"}},
        [weak, contentId, add](const std::string&) {
            // The local table mirrors the server whether or not the screen is still there.
            if (Session::isLoggedOn()) {
                if (auto db = SQLiteUtil::use()) {
                    if (add)
                        db->insertFavor(contentId);
                    else
                        db->deleFavorWithId(contentId);
                }
            }
            if (auto self = weak.lock()) self->favorDidFinish(add);
        },
        [weak, weakStar, add](const platform::Error& error) {
            if (auto self = weak.lock()) self->favorDidFail(weakStar, add, error);
        });
}

void FavorAndShare::favorDidFinish(bool added) {
    // Both outcomes have to clear this flag; left set, it would make the star ignore every later
    // tap.
    m_favorPending = false;
    m_busy.hide();
    WiFiUtil::showMessage(added ? "收藏成功" : "已取消收藏");
}

void FavorAndShare::favorDidFail(const std::weak_ptr<platform::Button>& star, bool added,
                                 const platform::Error& error) {
    m_favorPending = false;
    m_busy.hide();
    WiFiUtil::showMessage(error.description);
    // The star was flipped before the request, so a failed add puts it back to unselected and a
    // failed removal to selected.
    if (auto button = star.lock()) button->setSelected(!added);
}

void FavorAndShare::setShareContent(Content content, std::string contentId) {
    // An unchanged address starts no new load, so a call that alters only the text or title keeps
    // the picture.
    if (content.picture != m_content.picture) {
        if (content.picture.empty()) {
            // No picture of its own: the app's "shareImg" goes, never the content's earlier one.
            platform::RemoteImageViews::cancel(*m_picture);
            m_picture->setImage(nullptr);
        } else {
            platform::RemoteImageViews::setImage(m_picture, content.picture);
        }
    }
    m_content = std::move(content);
    m_contentId = std::move(contentId);
}

void FavorAndShare::openSharePanel() {
    auto screen = m_screen.lock();
    if (!screen || m_layer) return;
    // Over the screen's view as it is laid out (under a navigation bar it is shorter than the
    // screen), so the dimming ends at the window's bottom edge.
    auto bounds = screen->bounds();
    m_layer = platform::View::create(bounds);
    m_layer->setBackgroundColor(platform::Color::rgb(0, 0, 0, 0.6));
    auto cover = platform::Button::create(platform::ButtonType::Custom, bounds);
    cover->setAccessibilityIdentifier("shareCover");
    cover->addTarget(shared_from_this(), platform::ControlEvent::TouchUpInside,
                     [](FavorAndShare& actions) { actions.doClose(); });
    auto panel = ShareView::loadFromNib();
    panel->setCornerRadius(8);
    panel->delegate = shared_from_this();
    panel->scanShareChannel();
    auto origin = sharePanelOrigin(platform::Screen::main().pixelWidth());
    panel->setFrame({origin.x, origin.y, 300, 275});
    // The cover goes beneath the panel, so a tap beside the panel closes it while the panel's own
    // buttons stay reachable.
    m_layer->addSubview(cover);
    m_layer->addSubview(panel);
    screen->addSubview(m_layer);
    // Called through a copy, so a handler that replaces panelChanged does not destroy the function
    // it is running in.
    if (auto changed = panelChanged) changed(true);
}

void FavorAndShare::doClose() {
    if (!m_layer) return;
    m_layer->removeFromSuperview();
    // Emptied before the handler is called, so the handler may open the panel again at once.
    m_layer.reset();
    if (auto changed = panelChanged) changed(false);
}

void FavorAndShare::share(const std::string& platformName, const std::string& client) {
    platform::ShareContent content;
    const bool card = platformName != "sina";
    // "sina" gets no title or url field below, so its address travels in the text: "News" and "u"
    // become "News u".
    content.text = card ? m_content.text : m_content.text + " " + m_content.url;
    content.image = m_picture->image() ? m_picture->image() : platform::Image::named("shareImg");
    if (card) {
        content.title = m_content.title;
        content.url = m_content.url;
    }
    platform::ShareKit::shared().share(platformName, std::move(content), nullptr);
    // Counted once the share is handed over; no result handler is passed, so the count does not
    // depend on the outcome.
    SQLiteUtil::countStatistic("share", m_contentId);
    SQLiteUtil::countStatistic("shareClient", client);
    doClose();
}

void FavorAndShare::doShareWeiXin() {
    share("wxsession", "weixin");
}

void FavorAndShare::doSharePYQ() {
    share("wxtimeline", "circle");
}

void FavorAndShare::doShareQQ() {
    share("qq", "qq");
}

void FavorAndShare::doShareQQZ() {
    share("qzone", "qzone");
}

void FavorAndShare::doShareWB() {
    share("sina", "weibo");
}

} // namespace veltrox

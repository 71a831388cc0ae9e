/*
 * Lays a picture or a video over the app window and runs it down second by second. show()
 * constructs the object and then calls build(), which picks the view, has addOverlay() draw the
 * strip, labels and optional box, and starts the timer that drives tick(). The tap handler and the
 * tick meet in the shared flag AppState::isPlay: while it is false, no second counts. The run ends
 * with remove(), which takes back what build() did to the window, the status bar and the shared
 * player.
 */
#include "WiFi/AdvertPreroll.h"

#include "Common/Util/AppState.h"
#include "Common/Views/ScreenKit.h"

#include "platform/device/MediaPlayer.h"
#include "platform/device/MediaPlayerView.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <numbers>

namespace veltrox {

namespace {

// Prefers the app delegate's window and falls back to the key window. build() copes with a null
// result: it lays out in an empty rectangle and adds nothing.
std::shared_ptr<platform::Window> appWindow() {
    auto delegate = platform::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    return window ? window : platform::Window::keyWindow();
}

} // namespace

std::shared_ptr<AdvertPreroll> AdvertPreroll::show(const CreativeSelection::Creative& creative,
                                                   const AdvertSlotFields& fields,
                                                   std::weak_ptr<AdvertPrerollDelegate> delegate) {
    auto preroll = std::shared_ptr<AdvertPreroll>(new AdvertPreroll(fields, std::move(delegate)));
    // build() has to wait until the shared_ptr exists, because it calls shared_from_this() for the
    // timer and the button; from the constructor that would throw std::bad_weak_ptr.
    preroll->build(creative);
    return preroll;
}

void AdvertPreroll::build(const CreativeSelection::Creative& creative) {
    auto window = appWindow();
    m_window = window;
    const platform::Rect screen = window ? window->bounds() : platform::Rect{};
    const double w = screen.size.width, h = screen.size.height;
    const bool shown =
        creative.kind == CreativeSelection::Kind::Image || creative.kind == CreativeSelection::Kind::Video;
    // A Fallback or Nothing creative gets no box even when the fields still hold a page address
    // from an earlier creative.
    const bool hasPage = shown && !m_fields.url.empty();

    if (creative.kind == CreativeSelection::Kind::Video) {
        m_movie = platform::MediaPlayer::create(creative.address);
        if (auto app = AppState::shared()) app->movie = m_movie;
        auto view = m_movie->view();
        view->setAccessibilityIdentifier("advertVideo");
        // Landscape: the view's own width is the screen's height.
        view->setBounds({{0, 0}, {h, w}});
        view->setCenter(screen.center());
        // On a screen of 400 by 800 the bounds are 800 by 400; a quarter turn about the shared
        // centre makes them cover the 400 by 800 exactly.
        view->setTransform(platform::AffineTransform::rotation(std::numbers::pi / 2));
        // The overlay is a child of the turned view and is laid out in its unturned coordinates,
        // hence h as the width and w as the height.
        addOverlay(*view, h, w, hasPage);
        if (window) window->addSubview(view);
        m_movie->play();
        m_playIndex = kVideoSeconds;
    } else {
        m_adImgView = platform::ImageView::create(screen, platform::Image::named("default_launch"));
        m_adImgView->setAccessibilityIdentifier("advertImage");
        m_adImgView->setContentMode(platform::ContentMode::ScaleAspectFill);
        m_adImgView->setClipsToBounds(true);
        if (creative.kind == CreativeSelection::Kind::Image)
            platform::RemoteImageViews::setImage(m_adImgView, creative.address,
                                                 platform::Image::named("default_launch"));
        m_adImgView->setUserInteractionEnabled(hasPage);
        addOverlay(*m_adImgView, w, h, hasPage);
        if (window) window->addSubview(m_adImgView);
        m_playIndex = kImageSeconds;
    }
    m_timeLabel->setText(std::to_string(m_playIndex));
    platform::Application::shared().setStatusBarHidden(true);
    m_adTimer.start(shared_from_this(), &AdvertPreroll::tick);
}

void AdvertPreroll::addOverlay(platform::View& host, double w, double h, bool hasPage) {
    auto strip = platform::View::create({{0, 0}, {w, 20}});
    strip->setBackgroundColor(platform::Color::black());
    strip->setAlpha(0.5);
    host.addSubview(strip);

    // build() sets m_movie before this call for a video and leaves it null for a picture, so it
    // tells which layout applies.
    const bool video = m_movie != nullptr;
    const auto white = platform::Color::white();
    m_timeLabel = ScreenKit::label(
        21, white, {}, video ? platform::Rect{{w - 30, 0}, {30, 20}} : platform::Rect{{w - 20, 0}, {15, 20}});
    m_timeLabel->setAccessibilityIdentifier("advertCountdown");
    host.addSubview(m_timeLabel);
    m_caption = ScreenKit::centredLabel(16, white, kCaption,
                                        video ? platform::Rect{{w - 330, 0}, {300, 20}}
                                              : platform::Rect{{w - 320, 0}, {300, 20}});
    host.addSubview(m_caption);
    if (!hasPage) return;

    auto box = platform::View::create({{w - 120, h - 40}, {110, 30}});
    box->setBackgroundColor(platform::Color::black());
    box->setAlpha(0.5);
    host.addSubview(box);
    auto label = ScreenKit::label(14, white, "详细了解", {{w - 110, h - 40}, {60, 30}});
    host.addSubview(label);
    // With w 400 the label spans x 290 to 350, so the picture spans 355 to 381 and stays inside
    // the box, which ends at 390.
    const platform::Rect labelFrame = label->frame();
    host.addSubview(platform::ImageView::create(
        {{labelFrame.origin.x + labelFrame.size.width + 5, labelFrame.origin.y + 2}, {26, 26}},
        platform::Image::named("detail_img")));
    // The button has the box's frame and is added last, so it lies over the box, the label and the
    // picture and takes the tap.
    m_learnMore = platform::Button::create(platform::ButtonType::Custom, {{w - 120, h - 40}, {110, 30}});
    m_learnMore->setAccessibilityIdentifier("advertLearnMore");
    m_learnMore->addTarget(shared_from_this(), platform::ControlEvent::TouchUpInside,
                           &AdvertPreroll::learnMore);
    host.addSubview(m_learnMore);
}

std::shared_ptr<platform::View> AdvertPreroll::advertView() const {
    if (m_movie) return m_movie->view();
    return m_adImgView;
}

void AdvertPreroll::tick(int64_t seconds) {
    auto app = AppState::shared();
    if (app && (app->isBackground || !app->isPlay)) return;
    // A delegate call may drop the owner's last reference to this object; the local one keeps it
    // alive until the loop is done.
    auto protector = shared_from_this();
    // Second by second, so the delegate hears each value passed, until the end or a removal.
    for (; seconds > 0 && m_adTimer.isRunning(); --seconds) {
        // With 2 left and a late tick of 4 seconds, the delegate hears 1, then 0, then the finish;
        // the stopped timer ends the loop and the fourth second is dropped.
        if (m_playIndex > 0) {
            --m_playIndex;
            m_timeLabel->setText(std::to_string(m_playIndex));
            if (auto delegate = m_delegate.lock()) delegate->advertPreroll_didCountDownTo(*this, m_playIndex);
            continue;
        }
        // Stopped before the delegate is told, so isRunning() is already false in the callback,
        // which may itself call remove().
        m_adTimer.stop();
        if (auto delegate = m_delegate.lock()) delegate->advertPrerollDidFinish(*this);
    }
}

void AdvertPreroll::remove() {
    m_adTimer.stop();
    if (auto view = advertView()) view->removeFromSuperview();
    if (m_movie) {
        m_movie->stop();
        // Cleared only while it still holds this player, so that a player stored there since is
        // left alone.
        if (auto app = AppState::shared(); app && app->movie == m_movie) app->movie = nullptr;
    }
    platform::Application::shared().setStatusBarHidden(false);
}

void AdvertPreroll::bringToFront() {
    auto window = m_window.lock();
    auto view = advertView();
    // After remove() the view has no superview, so a late call neither reorders the window nor
    // restarts the stopped video.
    if (!window || !view || view->superview().get() != window.get()) return;
    window->bringSubviewToFront(view);
    if (m_movie) m_movie->play();
}

void AdvertPreroll::learnMore(platform::Control& sender) {
    sender.setEnabled(false);
    if (!m_fields.url.empty()) {
        // Cleared before the delegate is asked, so no tick counts while the page opens. On success
        // neither this method nor bringToFront() sets it again: whoever resumes the advert must do
        // so, or the countdown stays halted.
        if (auto app = AppState::shared()) app->isPlay = false;
        if (auto window = m_window.lock(); window && advertView()) window->sendSubviewToBack(advertView());
        if (m_movie) m_movie->pause();
        auto delegate = m_delegate.lock();
        if (!delegate || !delegate->advertPrerollOpenPage(*this)) {
            // No page came up to leave: nothing else would let the advert play on.
            if (auto app = AppState::shared()) app->isPlay = true;
            bringToFront();
        }
    }
    sender.setEnabled(true);
}

} // namespace veltrox

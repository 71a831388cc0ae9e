#include "WiFi/WiFiFirstRunOverlay.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "WiFi/WiFiPopups.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace veltrox {

namespace {

// The height of the picture's lit circle's centre, as a part of the picture's height, and the
// dimming around it.
constexpr double kGuideCircleHeight = 0.33;
const platform::Color kGuideDimming = platform::Color::black().withAlpha(170 / 255.0);

} // namespace

std::shared_ptr<WiFiFirstRunOverlay> WiFiFirstRunOverlay::show(const platform::View& button) {
    auto window = WiFiPopups::window();
    if (!window) return nullptr;
    auto overlay = std::shared_ptr<WiFiFirstRunOverlay>(new WiFiFirstRunOverlay());
    const auto bounds = platform::Screen::main().bounds();
    auto& view = overlay->m_view;
    view = platform::View::create(bounds);
    view->setAccessibilityIdentifier("firstRunOverlay");
    view->setAccessibilityLabel("首次使用引导");
    // The picture's own dimming, for the band its move onto the button uncovers.
    view->setBackgroundColor(kGuideDimming);
    auto picture = platform::ImageView::create(bounds);
    picture->setImageNamed("first_start_3");
    view->addSubview(picture);
    overlay->place(button);
    view->addGestureRecognizer(
        platform::TapGestureRecognizer::create(overlay, &WiFiFirstRunOverlay::viewOnSingleTap));
    window->addSubview(view);
    platform::UserDefaults::standard().setString(DefaultsKey::wifiFirstRunShown, "1");
    Defaults::store();
    return overlay;
}

WiFiFirstRunOverlay::~WiFiFirstRunOverlay() {
    if (m_view) m_view->removeFromSuperview();
}

void WiFiFirstRunOverlay::place(const platform::View& button) {
    auto window = WiFiPopups::window();
    if (!m_view || m_view->subviews().empty() || !window || !button.window()) return;
    // The picture lights a circle at a fixed height of its own; the page puts the button where
    // its layout puts it. The picture moves up or down so that the circle lies on the button.
    const auto bounds = m_view->bounds();
    const double centre = button.convertRect_toView(button.bounds(), window.get()).center().y;
    auto picture = m_view->subviews().front();
    picture->setFrame({0, centre - bounds.height() * kGuideCircleHeight, bounds.width(), bounds.height()});
}

void WiFiFirstRunOverlay::viewOnSingleTap() {
    if (m_view) m_view->removeFromSuperview();
    m_view = nullptr;
}

} // namespace veltrox

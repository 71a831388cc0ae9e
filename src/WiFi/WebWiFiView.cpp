/*
 * Builds the start-Wi-Fi overlay in code and passes its two taps on. loadFromNib() lays out the
 * back arrow, the two texts and the start button from the screen's size, wires both buttons to the
 * overlay, and leaves the start button reachable through wifiBtn. A tap runs doBack or
 * doStartWiFi, which hand it to the delegate; no state is kept about the start itself.
 */
#include "WiFi/WebWiFiView.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace veltrox {

WebWiFiView::WebWiFiView() : platform::View(platform::Screen::main().bounds()) {}

std::shared_ptr<WebWiFiView> WebWiFiView::loadFromNib() {
    // The constructor is private, so make_shared could not reach it. The buttons below need a
    // shared pointer to the overlay as their target, which does not exist yet while a constructor
    // runs.
    auto overlay = std::shared_ptr<WebWiFiView>(new WebWiFiView());
    const double width = overlay->bounds().width(), height = overlay->bounds().height();
    overlay->setBackgroundColor(platform::Color::white());

    // The app's back arrow, where a navigation bar's would be.
    auto back = BackBarItem::button(ScreenKit::green());
    back->setFrame({8, 20, 44, 44});
    back->setAccessibilityIdentifier("webWiFiBack");
    back->addTarget(overlay, platform::ControlEvent::TouchUpInside,
                    [](WebWiFiView& view, platform::Control& sender) { view.doBack(&sender); });
    overlay->addSubview(back);

    auto title = platform::Label::create({0, height * 0.3, width, 30}, "轨道交通免费WiFi");
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::boldSystemFont(20));
    title->setTextColor(ScreenKit::green());
    overlay->addSubview(title);
    auto hint = platform::Label::create({20, height * 0.3 + 40, width - 40, 40},
                                        "您正在使用轨道交通WiFi，观看广告后即可免费上网");
    hint->setTextAlignment(platform::TextAlignment::Center);
    hint->setNumberOfLines(0);
    hint->setFont(platform::Font::systemFont(14));
    hint->setTextColor(platform::Color::rgb(102, 102, 102));
    overlay->addSubview(hint);

    // Everything hangs from 30% of the height: on a screen 568 points high the title starts at
    // 170.4, the hint at 210.4 and this button at 280.4.
    auto start =
        platform::Button::create(platform::ButtonType::Custom, {40, height * 0.3 + 110, width - 80, 44});
    start->setTitle("免费上网");
    start->setTitleColor(platform::Color::white());
    start->setBackgroundColor(ScreenKit::green());
    start->setCornerRadius(22);
    start->setAccessibilityIdentifier("webWiFiStart");
    start->addTarget(overlay, platform::ControlEvent::TouchUpInside,
                     [](WebWiFiView& view, platform::Control& sender) { view.doStartWiFi(&sender); });
    overlay->addSubview(start);
    // wifiBtn is weak: after this function returns, the overlay's subview list is what keeps the
    // button alive.
    overlay->wifiBtn = start;
    return overlay;
}

// With the delegate gone the tap does nothing.
void WebWiFiView::doBack(const std::any&) {
    if (auto target = delegate.lock()) target->webWifiDoBack();
}

void WebWiFiView::doStartWiFi(const std::any&) {
    if (auto target = delegate.lock()) target->webWifiDoStart();
}

} // namespace veltrox

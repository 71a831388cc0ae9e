/*
 * Builds the notice in code with fixed texts and forwards its one button's tap to a weak delegate.
 * The owner sets that delegate after loadFromNib(); the notice does not remove itself, and without
 * a live delegate the tap does nothing.
 */
#include "WiFi/DisconnectView.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

DisconnectView::DisconnectView() : platform::View({0, 0, width, height}) {}

std::shared_ptr<DisconnectView> DisconnectView::loadFromNib() {
    auto notice = std::shared_ptr<DisconnectView>(new DisconnectView());
    notice->setBackgroundColor(platform::Color::white());
    notice->setCornerRadius(10);
    // Clipping keeps square-cornered children, such as the full-width button at the bottom, within
    // the rounded corners.
    notice->setClipsToBounds(true);

    // Starting half its 48 points left of the middle centres the icon: x 126 to 174 of 300.
    auto icon = platform::ImageView::create({width / 2 - 24, 18, 48, 48});
    icon->setImageNamed("wifi_disconnected");
    notice->addSubview(icon);
    auto title = platform::Label::create({10, 74, width - 20, 26}, "网络已断开");
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(platform::Font::boldSystemFont(17));
    title->setTextColor(platform::Color::rgb(51, 51, 51));
    notice->addSubview(title);
    auto text = platform::Label::create({20, 104, width - 40, 56},
                                        "您已离开轨道免费WiFi的覆盖范围，免费网络暂时无法使用。");
    text->setNumberOfLines(0);
    text->setTextAlignment(platform::TextAlignment::Center);
    text->setFont(platform::Font::systemFont(14));
    text->setTextColor(platform::Color::rgb(102, 102, 102));
    notice->addSubview(text);

    // Takes the bottom 50 points, y 170 to 220; the text above ends at 160.
    auto close = platform::Button::create(platform::ButtonType::Custom, {0, height - 50, width, 50});
    close->setAccessibilityIdentifier("disconnectClose");
    close->setTitle("知道了");
    close->setTitleColor(ScreenKit::green());
    close->addTarget(notice, platform::ControlEvent::TouchUpInside, &DisconnectView::doClose);
    notice->addSubview(close);
    return notice;
}

void DisconnectView::doClose() {
    if (auto owner = delegate.lock()) owner->closeDisconnectView();
}

} // namespace veltrox

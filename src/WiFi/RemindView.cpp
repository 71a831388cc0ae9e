/*
 * Builds the reconnect notice in code and passes a tap on either button to its delegate. Both
 * buttons share doClose(), and the notice does not remove itself: the owner decides what closing
 * means.
 */
#include "WiFi/RemindView.h"

#include "Common/Views/ScreenKit.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

// The origin is 0, 0, so whoever shows the notice has to place it.
RemindView::RemindView() : platform::View({0, 0, width, height}) {}

std::shared_ptr<RemindView> RemindView::loadFromNib() {
    // Held by a shared_ptr from the start because addTarget() below is given `notice` as the
    // target.
    auto notice = std::shared_ptr<RemindView>(new RemindView());
    notice->setBackgroundColor(platform::Color::white());
    notice->setCornerRadius(10);
    notice->setClipsToBounds(true);

    // Centres the 40-point icon: 300 / 2 - 20 = 130.
    auto icon = platform::ImageView::create({width / 2 - 20, 16, 40, 40});
    icon->setImageNamed("wifi_connected");
    notice->addSubview(icon);
    notice->tips = platform::Label::create({10, 62, width - 20, 30});
    notice->tips->setTextAlignment(platform::TextAlignment::Center);
    notice->tips->setFont(platform::Font::systemFont(16));
    notice->tips->setTextColor(platform::Color::rgb(51, 51, 51));
    notice->addSubview(notice->tips);

    notice->close1 = platform::Button::create(platform::ButtonType::Custom, {width - 40, 4, 36, 36});
    notice->close1->setAccessibilityIdentifier("remindClose");
    notice->close1->setImage(platform::Image::named("popup_close"));
    // Fills the bottom edge: 155 - 50 puts its top at 105.
    notice->close2 = platform::Button::create(platform::ButtonType::Custom, {0, height - 50, width, 50});
    notice->close2->setTitle("知道了");
    notice->close2->setTitleColor(ScreenKit::green());
    for (const auto& button : {notice->close1, notice->close2}) {
        button->addTarget(notice, platform::ControlEvent::TouchUpInside, &RemindView::doClose);
        notice->addSubview(button);
    }
    return notice;
}

void RemindView::doClose() {
    // A delegate that has gone locks to null, and the tap does nothing.
    if (auto owner = delegate.lock()) owner->closeRemind();
}

} // namespace veltrox

#include "Shop/ShopChrome.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace veltrox {

std::shared_ptr<platform::BarButtonItem> ShopChrome::backButton(platform::Color tint) {
    // The news pages' named button rather than a bare picture item, so that the inspector and the
    // simulator find it ("navBack") and tap it as a user would. A tap runs the item's action.
    auto button = BackBarItem::button(tint);
    auto item = platform::BarButtonItem::createWithCustomView(button);
    item->setTintColor(tint);
    std::weak_ptr<platform::BarButtonItem> weakItem = item;
    button->addTarget({}, platform::ControlEvent::TouchUpInside, [weakItem](platform::Control&) {
        if (auto it = weakItem.lock()) it->perform();
    });
    return item;
}

double ShopChrome::textWidth(const std::string& text, double fontSize) {
    double wrap = platform::Screen::main().bounds().width() - 16;
    return platform::TextMeasurer::current()
        .measure(text, platform::Font::systemFont(fontSize), wrap, 0, 5)
        .width;
}

std::shared_ptr<platform::View> ShopChrome::digitBox(double cornerRadius, double fontSize,
                                                     std::shared_ptr<platform::Label>& digits) {
    auto box = platform::View::create();
    box->setBackgroundColor(platform::Color::rgb(51, 51, 51));
    box->setCornerRadius(cornerRadius);
    digits = platform::Label::create({}, "00");
    digits->setFont(platform::Font::systemFont(fontSize));
    digits->setTextColor(platform::Color::white());
    digits->setTextAlignment(platform::TextAlignment::Center);
    box->addSubview(digits);
    return box;
}

void ShopChrome::standardBars(platform::NavigationController* navigation) {
    if (navigation) {
        auto bar = navigation->navigationBar();
        bar->setBarTintColor(ScreenKit::pageBackground());
        bar->setTitleFont(platform::Font::systemFont(18));
        bar->setTitleColor(platform::Color::rgb(51, 51, 51));
    }
    auto& item = platform::Appearance::tabBarItem();
    item.normalFont = platform::Font::systemFont(10);
    item.normalColor = platform::Color::rgb(102, 102, 102);
    item.selectedFont = platform::Font::systemFont(10);
    item.selectedColor = ScreenKit::green();
}

} // namespace veltrox

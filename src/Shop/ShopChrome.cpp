/*
 * Measures text and builds countdown boxes for the shop's screens; nothing is kept between calls.
 */
#include "Shop/ShopChrome.h"

#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace veltrox {

double ShopChrome::textWidth(const std::string& text, double fontSize) {
    // The limit follows the main screen, not the view that will show the text, so a narrower
    // container has to limit the width itself.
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
    // Neither the label nor the box gets a size here, so the caller must set both frames. `digits`
    // is replaced by the new label, through which the caller later changes the number.
    digits = platform::Label::create({}, "00");
    digits->setFont(platform::Font::systemFont(fontSize));
    digits->setTextColor(platform::Color::white());
    digits->setTextAlignment(platform::TextAlignment::Center);
    box->addSubview(digits);
    return box;
}

} // namespace veltrox

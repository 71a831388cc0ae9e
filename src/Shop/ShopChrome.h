// What the shop's goods and flash-sale screens draw beyond the screen kit (ScreenKit, BackBarItem):
// the grey of a control that cannot be used, text widths for the notes under a price, and the dark
// boxes of a countdown's digits.
//
//     auto box = ShopChrome::digitBox(3, 13, hourLabel);
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class ShopChrome {
public:
    ShopChrome() = delete;

    static platform::Color disabledGrey() { return platform::Color::rgb(200, 200, 200); }

    // The drawn width of `text` in the system font of `fontSize` with 5-pt line spacing, wrapped at
    // the screen width less 16 (so never wider than that).
    static double textWidth(const std::string& text, double fontSize);
    // A dark box with rounded corners holding two white countdown digits ("00") in `digits`.
    static std::shared_ptr<platform::View> digitBox(double cornerRadius, double fontSize,
                                                    std::shared_ptr<platform::Label>& digits);
};

} // namespace veltrox

// The look the shop screens share beyond the screen kit (ScreenKit: green, hairline, page grey, bar
// heights): the green back button "nav_btn_back", the colours that carry meaning in the shop, and the
// standard bar look that a screen with its own bar colours gives back when it goes.
//
//     navigationItem()->setLeftBarButtonItem(ShopChrome::backButton(self<T>(), &T::doBack));
#pragma once

#include "Common/Views/ScreenKit.h"

#include "platform/graphics/Color.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class ShopChrome {
public:
    ShopChrome() = delete;

    static platform::Color pink() { return platform::Color::rgb(253, 129, 137); }
    static platform::Color disabledGrey() { return platform::Color::rgb(200, 200, 200); }
    static platform::Color lineGrey() { return platform::Color::rgb(228, 228, 228); }
    // The phone's system orange.
    static platform::Color orange() { return {1, 0.5, 0, 1}; }

    // The bar button with the image "nav_btn_back" in `tint` (the app's green unless given), named
    // "navBack" for the inspector, calling `method` on the receiver.
    template <typename T, typename M>
    static std::shared_ptr<platform::BarButtonItem> backButton(const std::shared_ptr<T>& receiver, M method,
                                                               platform::Color tint = ScreenKit::green()) {
        auto item = backButton(tint);
        item->setTarget(std::weak_ptr<const void>(receiver),
                        platform::BarButtonItem::Action(platform::bindWeak(receiver, std::move(method))));
        return item;
    }
    static std::shared_ptr<platform::BarButtonItem> backButton(platform::Color tint);

    // The drawn width of `text` in the system font of `fontSize` with 5-pt line spacing, wrapped at
    // the screen width less 16 (so never wider than that).
    static double textWidth(const std::string& text, double fontSize);
    // A dark box with rounded corners holding two white countdown digits ("00") in `digits`.
    static std::shared_ptr<platform::View> digitBox(double cornerRadius, double fontSize,
                                                    std::shared_ptr<platform::Label>& digits);

    // The app's standard bars: bar tint (248, 248, 248), 18-pt titles in (51, 51, 51) on the stack's
    // bar, and 10-pt tab-bar item titles in (102, 102, 102), the app's green when selected.
    static void standardBars(platform::NavigationController* navigation);
};

} // namespace veltrox

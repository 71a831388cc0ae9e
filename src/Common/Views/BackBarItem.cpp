/*
 * Builds the button in one step and wires it in another, so the plain button and the bar item
 * share one look.
 */
#include "Common/Views/BackBarItem.h"

#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

namespace veltrox {

std::shared_ptr<platform::Button> BackBarItem::button(platform::Color tint) {
    auto button = platform::Button::create(platform::ButtonType::Custom, {0, 0, 44, 44});
    // Template rendering keeps only the picture's shape and paints it in the tint; if the picture
    // is not found, the button still has its full 44 by 44 tap area.
    if (auto arrow = platform::Image::named("nav_btn_back")) // drawn in the tint colour
        button->setImage(arrow->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate));
    button->setTintColor(tint);
    button->setAccessibilityLabel("返回");
    button->setAccessibilityIdentifier("navBack");
    return button;
}

std::shared_ptr<platform::BarButtonItem>
BackBarItem::make(std::weak_ptr<const void> target, std::function<void()> action, platform::Color tint) {
    auto button = BackBarItem::button(tint);
    // The target is handed over as a weak pointer, so the button does not keep its screen alive.
    button->addTarget(std::move(target), platform::ControlEvent::TouchUpInside,
                      [action = std::move(action)](platform::Control&) { action(); });
    return platform::BarButtonItem::createWithCustomView(button);
}

} // namespace veltrox

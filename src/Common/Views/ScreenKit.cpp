/*
 * Small factories and measures that give screens the same look. The label and image helpers return
 * new views that the caller adds and owns, while standardBars changes existing objects: the given
 * controller's bar and the shared tab item appearance.
 */
#include "Common/Views/ScreenKit.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace veltrox {

namespace {
// Side of the square mark in points, used for creating and for placing it, so the two agree.
constexpr double kCheckMark = 16;
} // namespace

// One device pixel in points: 0.5 at scale 2, a third at scale 3.
double ScreenKit::hairline() {
    return 1.0 / platform::Screen::main().scale();
}

std::shared_ptr<platform::Label> ScreenKit::label(double size, platform::Color colour, std::string text,
                                                  platform::Rect frame) {
    auto made = platform::Label::create(frame, std::move(text));
    made->setFont(platform::Font::systemFont(size));
    made->setTextColor(colour);
    return made;
}

std::shared_ptr<platform::Label> ScreenKit::centredLabel(double size, platform::Color colour,
                                                         std::string text, platform::Rect frame) {
    auto made = label(size, colour, std::move(text), frame);
    made->setTextAlignment(platform::TextAlignment::Center);
    return made;
}

std::shared_ptr<platform::ImageView> ScreenKit::photoView(platform::Rect frame) {
    auto photo = platform::ImageView::create(frame);
    // Filling keeps the photo's proportions and lets it run over the frame, so it is clipped on
    // the next line. With interaction off, touches go to the view beneath, such as a row.
    photo->setContentMode(platform::ContentMode::ScaleAspectFill);
    photo->setClipsToBounds(true);
    photo->setUserInteractionEnabled(false);
    return photo;
}

// The mark starts at the origin; placeCheckMark moves it once the row's size is known.
std::shared_ptr<platform::ImageView> ScreenKit::checkMark(std::string id) {
    auto mark = platform::ImageView::create({0, 0, kCheckMark, kCheckMark});
    mark->setImageNamed("selected_gou");
    mark->setAccessibilityIdentifier(std::move(id));
    return mark;
}

// Leaves 15 pt at the right and centres the mark vertically: in a row of 320 by 44 it lands at x =
// 320 - 15 - 16 = 289, y = (44 - 16) / 2 = 14. The place is worked out for the size given, so call
// it again when the row's size changes.
void ScreenKit::placeCheckMark(platform::View& mark, platform::Size rowSize) {
    mark.setFrame(
        {rowSize.width - 15 - kCheckMark, (rowSize.height - kCheckMark) / 2, kCheckMark, kCheckMark});
}

// `navigation` may be null: its bar is then skipped and the tab item style is still set.
void ScreenKit::standardBars(platform::NavigationController* navigation) {
    if (navigation) {
        auto bar = navigation->navigationBar();
        bar->setBarTintColor(pageBackground());
        bar->setTitleFont(platform::Font::systemFont(18));
        bar->setTitleColor(platform::Color::rgb(51, 51, 51));
    }
    auto& item = platform::Appearance::tabBarItem();
    item.normalFont = platform::Font::systemFont(10);
    item.normalColor = platform::Color::rgb(102, 102, 102);
    item.selectedFont = platform::Font::systemFont(10);
    item.selectedColor = green();
}

} // namespace veltrox

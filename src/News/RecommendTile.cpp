/*
 * Creates the three views of a recommendation tile and stacks them by frame. The owner calls add
 * once, then place whenever it lays out, and can use the returned bottom to position what follows.
 */
#include "News/RecommendTile.h"

#include "Common/Views/TextHeight.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

RecommendTile RecommendTile::add(platform::View& parent, const std::string& accessibilityId) {
    RecommendTile tile;
    tile.image = platform::ImageView::create();
    tile.image->setContentMode(platform::ContentMode::ScaleAspectFill);
    tile.image->setClipsToBounds(true);
    tile.title = platform::Label::create();
    tile.title->setFont(platform::Font::systemFont(15));
    tile.title->setTextColor(platform::Color::white());
    tile.title->setTextAlignment(platform::TextAlignment::Center);
    tile.title->setNumberOfLines(0);
    tile.button = platform::Button::create(platform::ButtonType::Custom);
    tile.button->setAccessibilityIdentifier(accessibilityId);
    parent.addSubview(tile.image);
    parent.addSubview(tile.title);
    // Added last so that it lies over the picture and title and takes the taps on both.
    parent.addSubview(tile.button);
    return tile;
}

double RecommendTile::place(platform::Point origin, double width, double pictureHeight) const {
    constexpr double kTitleHeight = 30;
    image->setFrame({origin.x, origin.y, width, pictureHeight});
    // Measured on each layout, since the text is set after add. From y = 80 with a 140-point
    // picture, a 30-point title starts at 220 and the tile ends at 250.
    double titleHeight = textHeight(*title, width, kTitleHeight);
    title->setFrame({origin.x, origin.y + pictureHeight, width, titleHeight});
    button->setFrame({origin.x, origin.y, width, pictureHeight + titleHeight});
    return origin.y + pictureHeight + titleHeight;
}

} // namespace veltrox

#include "News/RecommendTile.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

RecommendTile RecommendTile::add(platform::View& parent, platform::Rect frame,
                                 const std::string& accessibilityId) {
    constexpr double kTitleHeight = 30;
    RecommendTile tile;
    tile.image = platform::ImageView::create(
        {frame.x(), frame.y(), frame.width(), std::max(0.0, frame.height() - kTitleHeight)});
    tile.image->setContentMode(platform::ContentMode::ScaleAspectFill);
    tile.image->setClipsToBounds(true);
    tile.title = platform::Label::create(
        {frame.x(), frame.y() + frame.height() - kTitleHeight, frame.width(), kTitleHeight});
    tile.title->setFont(platform::Font::systemFont(15));
    tile.title->setTextColor(platform::Color::white());
    tile.title->setTextAlignment(platform::TextAlignment::Center);
    tile.button = platform::Button::create(platform::ButtonType::Custom, frame);
    tile.button->setAccessibilityIdentifier(accessibilityId);
    parent.addSubview(tile.image);
    parent.addSubview(tile.title);
    parent.addSubview(tile.button);
    return tile;
}

} // namespace veltrox

// One tile of a gallery's recommendation page: a picture with its title under it and a clear
// button over both. Shared by ReView and RecommendView, which place their tiles as they lay out.
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

struct RecommendTile {
    std::shared_ptr<platform::ImageView> image;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Button> button;

    // Adds a tile to `parent`; the button is named `accessibilityId`. place() gives it its frames.
    static RecommendTile add(platform::View& parent, const std::string& accessibilityId);
    // Lays the tile out from `origin`, `width` wide: the picture `pictureHeight` high, under it the
    // title in the lines its text needs (one line's 30 points at least), the button over both.
    // Returns the tile's bottom.
    double place(platform::Point origin, double width, double pictureHeight) const;
};

} // namespace veltrox

// One tile of a gallery's recommendation page: a picture with its title under it and a clear
// button over both. Shared by ReView and RecommendView.
#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

namespace veltrox {

struct RecommendTile {
    std::shared_ptr<platform::ImageView> image;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Button> button;

    // Adds a tile filling `frame` to `parent`; the button is named `accessibilityId`.
    static RecommendTile add(platform::View& parent, platform::Rect frame,
                             const std::string& accessibilityId);
};

} // namespace veltrox

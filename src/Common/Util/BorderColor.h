// A view's border colour given as a colour object and kept with the view, so that the place that
// styles a view (a scene's layout code standing for its interface file) sets it by one name and can
// read back what it set. The view's own border colour follows from it.
//
//     BorderColor::setBorderColorFromUIColor(*yearBtn, platform::Color::rgb(222, 222, 222));
//     BorderColor::borderColorFromUIColor(*yearBtn);   // that colour; nothing for a view never given one
//
// The colour lives as long as its view (a view that is not held by a shared pointer keeps none).
// Main thread only, like all view code.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

#include <optional>

namespace veltrox {

class BorderColor {
public:
    BorderColor() = delete;

    // The colour last stored for the view; nothing until one is set.
    static std::optional<platform::Color> borderColorFromUIColor(const platform::View& view);
    // Stores the colour with the view, then reads it back and applies it (setBorderColorFromUI).
    static void setBorderColorFromUIColor(platform::View& view, platform::Color color);
    // Sets the view's border colour to the colour.
    static void setBorderColorFromUI(platform::View& view, platform::Color color);
};

} // namespace veltrox

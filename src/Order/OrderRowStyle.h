// The pieces the order pages' rows are built from (beside ScreenKit's labels): their text colours,
// hairline rules whose thickness (or inset) a named constraint holds, and the grey arrow of a
// tappable row.
//
//     auto line = OrderRowStyle::rule(*cell, "bottomLineHeight", bottomLineHeight);
//     OrderRowStyle::placeBottomRule(*line, *bottomLineHeight, 15, cellBounds);
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class OrderRowStyle {
public:
    OrderRowStyle() = delete;

    static platform::Color darkText() { return platform::Color::rgb(51, 51, 51); }
    static platform::Color greyText() { return platform::Color::rgb(128, 128, 128); }
    static platform::Color ruleColor() { return platform::Color::rgb(228, 228, 228); }

    // A rule added to `parent`, with the constraint `name` (a hairline thick) added to `parent` too.
    static std::shared_ptr<platform::View> rule(platform::View& parent, const std::string& name,
                                                std::shared_ptr<platform::LayoutConstraint>& thickness);
    // Lays a rule along the bottom of `bounds`, `leading` points in from the left.
    static void placeBottomRule(platform::View& rule, const platform::LayoutConstraint& thickness,
                                double leading, platform::Rect bounds);
    // The grey arrow that marks a row as tappable.
    static std::shared_ptr<platform::ImageView> arrow();
};

} // namespace veltrox

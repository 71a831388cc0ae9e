// What every screen draws the same way: the bars' heights and look, the app's green and the colours
// that carry meaning in the shop and the orders, the one-pixel hairline and plain labels. A screen
// calls these instead of writing the numbers again.
//
//     auto table = TableView::create({0, 0, width, ScreenKit::belowNavigationBar(bounds.height())});
//     title = ScreenKit::label(15, ScreenKit::green(), "收藏");
//     line->setFrame({0, y, width, ScreenKit::hairline()});
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class ScreenKit {
public:
    ScreenKit() = delete;

    // The status bar and the navigation bar together: a pushed screen's content starts this far
    // below the top of the window.
    static constexpr double kNavigationBar = 64;
    // The tab bar at the foot of a tab's screen.
    static constexpr double kTabBar = 49;

    // The height left to a screen's content in `height` under the navigation bar.
    static constexpr double belowNavigationBar(double height) { return height - kNavigationBar; }

    // The app's green: selected tabs, links, confirm buttons, tags.
    static platform::Color green() { return platform::Color::rgb(57, 180, 74); }

    // The light grey behind list and form pages, and the standard navigation bar's tint.
    static platform::Color pageBackground() { return platform::Color::rgb(248, 248, 248); }

    // The pink of prices and of the shop's and the orders' buttons.
    static platform::Color pink() { return platform::Color::rgb(253, 129, 137); }
    // The grey of the lines between a shop or order page's parts.
    static platform::Color lineGrey() { return platform::Color::rgb(228, 228, 228); }
    // The phone's system orange.
    static platform::Color orange() { return {1, 0.5, 0, 1}; }

    // The app's standard bars: bar tint (248, 248, 248), 18-pt titles in (51, 51, 51) on the stack's
    // bar, and 10-pt tab-bar item titles in (102, 102, 102), the app's green when selected. A screen
    // with bars of its own colours gives them back with this when it goes.
    static void standardBars(platform::NavigationController* navigation);

    // One device pixel, in points (0.5 on a 2x screen).
    static double hairline();

    // A label in the system font of `size`, in `colour`, with `text` in `frame`; one line, left
    // aligned, clear background (the label's own defaults).
    static std::shared_ptr<platform::Label> label(double size, platform::Color colour, std::string text = {},
                                                  platform::Rect frame = {});
    // The same, its text centred.
    static std::shared_ptr<platform::Label> centredLabel(double size, platform::Color colour,
                                                         std::string text = {}, platform::Rect frame = {});

    // A picture view that fills `frame` with its photo keeping the photo's proportions, cutting off
    // what overflows (a form's photo slot); it takes no taps, so a button under or around it does.
    static std::shared_ptr<platform::ImageView> photoView(platform::Rect frame = {});

    // The check mark of a list's chosen row (the 16-pt "selected_gou"), known to tests by `id`, and
    // its place in a row of `rowSize`: 15 pt from the right edge, centred in the height. A cell
    // places it as it lays out, once its width is the table's.
    static std::shared_ptr<platform::ImageView> checkMark(std::string id);
    static void placeCheckMark(platform::View& mark, platform::Size rowSize);
};

} // namespace veltrox

// Draws a view tree into an image: what the screen would show of it. The shake-feedback screenshot
// and the simulator's `shot` use it.
//
// Views are drawn as they are presented (View::presentationFrame() and the others): a view whose
// animation runs is drawn part way, on the run loop's clock.
//
// For each visible view (not hidden, alpha of at least 0.01), in subview order: the background
// colour within the view's rounded corners (View::roundedCorners(); the others square), the view's
// own content (labels' text, buttons' images and title, image views' images by content mode, text
// fields' text or placeholder, and whatever a registered drawer paints, such as a web view's
// page), the subviews (content and subviews clipped to that rounded shape when the view clips),
// then the border along the same shape. Alpha applies to a view with everything inside it; a
// transform applies about the view's centre.
//
//     auto shot = ViewRenderer::render(*Window::keyWindow());      // scale 1: pixels == points
//     shot->writePng(caches + "/feedback.png");
#pragma once

#include "platform/foundation/Error.h"
#include "platform/graphics/Canvas.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Image;
class View;

class ViewRenderer {
public:
    // Paints a view's own content into its bounds, (0, 0, width, height) in the canvas.
    using Drawer = std::function<void(const View& view, Canvas& canvas)>;

    // `view` and its visible subviews in an image of the view's bounds size at `scale`.
    static std::shared_ptr<Image> render(const View& view, double scale = 1.0,
                                         Opacity opacity = Opacity::Transparent);
    // Draws `view` (its bounds at the canvas's origin) into `canvas`.
    static void draw(const View& view, Canvas& canvas);
    // As render(), leaving out every view (with its subviews) for which `skip` answers true: what
    // lies behind those views.
    static std::shared_ptr<Image>
    renderWithout(const View& view, const std::function<bool(const View&)>& skip, double scale = 1.0);
    static Result<void> writePng(const View& view, const std::string& path, double scale = 1.0);

    // Adds the drawer for views of class T (and its subclasses); later registrations win.
    template <typename T> static void registerDrawer(Drawer drawer) {
        registerDrawer([](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
                       std::move(drawer));
    }
    static void registerDrawer(std::function<bool(const View&)> matches, Drawer drawer);
};

} // namespace platform

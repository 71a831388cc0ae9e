/*
 * Paints a view tree by recursion: drawInside() paints one view in its own coordinates, then
 * places the canvas for each visible subview and calls itself. Content comes from a drawer looked
 * up in one list shared by the process and guarded by a mutex. The entry points differ in who owns
 * the canvas and in whether a skip test is passed down. Each level restores the canvas state it
 * saved, so siblings don't inherit each other's clip or transform.
 */
#include "platform/ui/ViewRenderer.h"

#include "platform/ui/ViewDrawers.h"

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

namespace {

std::mutex g_mutex;

// The toolkit's own drawers first; registered ones are added after them and asked first.
std::vector<ViewDrawerEntry>& drawers() {
    // Allocated once and not freed, so the list outlives other statics at exit. Callers hold
    // g_mutex.
    static auto* list = new std::vector<ViewDrawerEntry>(viewDrawers());
    return *list;
}

// Searches backwards, so the latest registration wins. The drawer is returned as a copy and runs
// after the lock is released, so it may itself render or register; `matches` runs under the lock
// and must do neither.
ViewRenderer::Drawer drawerFor(const View& view) {
    std::lock_guard lock(g_mutex);
    auto& list = drawers();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->matches(view)) return it->drawer;
    return nullptr;
}

bool isVisible(const View& view) {
    return view.isPresented();
}

using Skip = std::function<bool(const View&)>;

// Draws `view` in its own coordinates: its bounds rectangle at the canvas's origin.
void drawInside(const View& view, Canvas& canvas, const Skip& skip) {
    const Rect bounds = view.presentationBounds();
    Rect box(0, 0, bounds.width(), bounds.height());
    const double radius = view.cornerRadius();
    const RectCorner corners = view.roundedCorners();
    const double alpha = view.presentationAlpha();
    bool layer = alpha < 1;
    if (layer) canvas.beginTransparencyLayer(alpha);
    if (Color background = view.presentationBackgroundColor(); !background.isClear()) {
        canvas.setFillColor(background);
        canvas.fillRect(box, radius, corners);
    }
    canvas.save();
    if (view.clipsToBounds()) canvas.clip(box, radius, corners);
    if (auto drawer = drawerFor(view)) drawer(view, canvas);
    // Subview frames are in bounds coordinates: with a bounds origin of y 50, a subview at y 60
    // lands at y 10.
    canvas.translate(-bounds.x(), -bounds.y());
    // A copy: a drawer that waits for its content (a web page's snapshot) turns the run loop, and
    // what runs meanwhile may change the tree.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (!isVisible(*subview) || (skip && skip(*subview))) continue;
        Rect frame = subview->presentationFrame();
        canvas.save();
        // Placed by its centre; the transform turns and scales it about that centre.
        canvas.translate(frame.midX(), frame.midY());
        if (AffineTransform t = subview->presentationTransform(); !t.isIdentity())
            canvas.concat(t.a, t.b, t.c, t.d, t.tx, t.ty);
        // Back from the centre to the subview's corner: a frame at (10, 20) of 100 x 40 moves to
        // (60, 40), then by (-50, -20), ending at (10, 20) when there is no transform.
        canvas.translate(-frame.width() / 2, -frame.height() / 2);
        drawInside(*subview, canvas, skip);
        canvas.restore();
    }
    // Undoes the clip and the bounds offset, so the border is drawn over the subviews and along
    // the view's own edge.
    canvas.restore();
    double border = view.borderWidth();
    if (border > 0 && !view.borderColor().isClear()) {
        canvas.setStrokeColor(view.borderColor());
        canvas.setLineWidth(border);
        // A stroke straddles its path, so the path moves in by half the width: border 4 and radius
        // 10 give an inset of 2 and radius 8, with the outer edge on the box.
        canvas.strokeRect(box.insetBy(border / 2, border / 2), std::max(0.0, radius - border / 2), corners);
    }
    if (layer) canvas.endTransparencyLayer();
}

} // namespace

void ViewRenderer::registerDrawer(std::function<bool(const View&)> matches, Drawer drawer) {
    std::lock_guard lock(g_mutex);
    drawers().push_back({std::move(matches), std::move(drawer)});
}

void ViewRenderer::draw(const View& view, Canvas& canvas) {
    if (isVisible(view)) drawInside(view, canvas, nullptr);
}

std::shared_ptr<Image>
ViewRenderer::renderWithout(const View& view, const std::function<bool(const View&)>& skip, double scale) {
    Canvas canvas(view.presentationBounds().size, scale, Opacity::Transparent);
    // `skip` is asked about subviews only, not about `view` itself.
    if (isVisible(view)) drawInside(view, canvas, skip);
    return canvas.makeImage();
}

std::shared_ptr<Image> ViewRenderer::render(const View& view, double scale, Opacity opacity) {
    Canvas canvas(view.presentationBounds().size, scale, opacity);
    draw(view, canvas);
    return canvas.makeImage();
}

Result<void> ViewRenderer::writePng(const View& view, const std::string& path, double scale) {
    auto image = render(view, scale);
    if (!image) return Error{"ViewRenderer", 1, "ViewRenderer: the view has no area to draw"};
    return image->writePng(path);
}

} // namespace platform

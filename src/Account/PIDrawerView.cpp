/*
 * Turns a one-finger drag into strokes on an image that the view itself displays. The pan
 * recognizer feeds the touch methods, which keep the last two points and pass each new segment
 * through the current mode to strokeSegment. The finished image becomes the base of the next
 * segment.
 */
#include "Account/PIDrawerView.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace veltrox {

std::shared_ptr<PIDrawerView> PIDrawerView::create(platform::Rect frame) {
    auto view = std::shared_ptr<PIDrawerView>(new PIDrawerView());
    view->setFrame(frame);
    view->setUserInteractionEnabled(true);
    view->initialize();
    // The handler receives the view as an argument and captures nothing, so the recognizer's
    // closure does not own the view.
    auto pan =
        platform::PanGestureRecognizer::create(view, [](PIDrawerView& self, platform::GestureRecognizer& g) {
            auto at = g.locationInView(&self);
            switch (g.state()) {
            case platform::GestureState::Began:
                self.touchBegan(at);
                break;
            case platform::GestureState::Changed:
                self.touchMoved(at);
                break;
            case platform::GestureState::Ended:
                self.touchEnded(at);
                break;
            default:
                break;
            }
        });
    view->addGestureRecognizer(pan);
    return view;
}

void PIDrawerView::initialize() {
    previousPoint = {0, 0};
    currentPoint = {0, 0};
    drawingMode = kModeNone;
    selectedColor = platform::Color::black();
}

void PIDrawerView::clear() {
    viewImage = nullptr;
    setImage(nullptr);
}

// Beginning a drag draws nothing. Began at x 10, Changed at 14 and Ended at 20 give two segments,
// 10 to 14 and 14 to 20.
void PIDrawerView::touchBegan(platform::Point location) {
    previousPoint = location;
}

void PIDrawerView::touchMoved(platform::Point location) {
    currentPoint = location;
    handleTouches();
}

void PIDrawerView::touchEnded(platform::Point location) {
    currentPoint = location;
    handleTouches();
}

void PIDrawerView::handleTouches() {
    if (drawingMode == kModeNone) return;
    if (drawingMode == kModeDraw)
        drawLineNew();
    else
        eraseLine();
}

void PIDrawerView::drawLineNew() {
    strokeSegment(false);
}

void PIDrawerView::eraseLine() {
    strokeSegment(true);
}

// Every segment redraws the whole drawing into a fresh image of the layer's size at scale 1.
void PIDrawerView::strokeSegment(bool erase) {
    auto size = bounds().size;
    // A layer without area has no image to draw into; the drawing so far stays as it is.
    if (size.width <= 0 || size.height <= 0) return;
    platform::Canvas canvas(size, 1.0);
    if (viewImage) canvas.drawImage(*viewImage, {{0, 0}, size});
    canvas.setLineCap(platform::LineCap::Round);
    canvas.setLineWidth(1.0);
    // Clear blending takes the pixels under the line back to transparent, so no stroke colour is
    // needed.
    if (erase)
        canvas.setBlendMode(platform::BlendMode::Clear);
    else
        canvas.setStrokeColor(selectedColor);
    canvas.strokeLine(previousPoint, currentPoint);
    viewImage = canvas.makeImage();
    // The next segment starts where this one ended, which keeps the stroke unbroken.
    previousPoint = currentPoint;
    setImage(viewImage);
}

} // namespace veltrox

#include "tests/app/Order/Refund/RefundRig.h"

#include "platform/graphics/Canvas.h"

namespace veltrox::test {

void RefundRig::showOrderDetail() {
    // The push below needs the stack this sets up.
    app.showInTab(platform::ViewController::create());
    detail = OrderDetailStandIn::create();
    app.push(detail);
}

std::shared_ptr<platform::Image> RefundRig::photo(platform::Color color) {
    platform::Canvas canvas({8, 6}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(color);
    canvas.fillRect({0, 0, 8, 6});
    return canvas.makeImage();
}

} // namespace veltrox::test

#include "tests/app/Order/Refund/RefundFixture.h"

#include "platform/graphics/Canvas.h"

namespace veltrox::test {

void RefundTest::showOrderDetail() {
    showInTab(platform::ViewController::create());
    detail = OrderDetailStandIn::create();
    push(detail);
}

nlohmann::json RefundTest::lastBody(const std::string& tid) const {
    // With no request yet this gives a null json, since back() needs a non-empty list.
    auto requests = peer.requests(tid);
    return requests.empty() ? nlohmann::json() : requests.back().body;
}

std::shared_ptr<platform::Image> RefundTest::photo(platform::Color color) {
    platform::Canvas canvas({8, 6}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(color);
    canvas.fillRect({0, 0, 8, 6});
    return canvas.makeImage();
}

} // namespace veltrox::test

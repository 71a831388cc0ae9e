// What the after-sale screens' tests stand on, held by each fixture as a member: the app under test
// (peer, virtual time, a logged-on account once start() has run, "Main", a key window) in
// Asia/Shanghai, with a stand-in for the order detail page at the bottom of the stack, and helpers
// to open the refund screens on it.
//
//     class WaybillTest : public testing::Test {
//     protected:
//         void SetUp() override { rig.app.start(); }
//         RefundRig rig;
//     };
#pragma once

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Order/OrderChangeRecipient.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace veltrox::test {

// Stands where the order detail page stands: it takes order changes.
class OrderDetailStandIn : public platform::ViewController, public OrderChangeRecipient {
public:
    static std::shared_ptr<OrderDetailStandIn> create() {
        return std::shared_ptr<OrderDetailStandIn>(new OrderDetailStandIn());
    }
    void setOrderDidChange(bool changed) override { orderDidChange = changed; }
    bool orderDidChange = false;

private:
    OrderDetailStandIn() = default;
};

class RefundRig {
public:
    // A tab whose stack holds the order detail stand-in, with nothing over it yet.
    void showOrderDetail();
    // Instantiates scene `sceneId` as `T` and pushes it over what is shown.
    template <typename T> std::shared_ptr<T> open(const std::string& sceneId);
    static std::shared_ptr<platform::Image> photo(platform::Color color);

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<OrderDetailStandIn> detail;
};

} // namespace veltrox::test

#include "platform/ui/Storyboard.h"

namespace veltrox::test {

template <typename T> std::shared_ptr<T> RefundRig::open(const std::string& sceneId) {
    if (!app.nav) showOrderDetail();
    auto screen = std::dynamic_pointer_cast<T>(
        platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(sceneId));
    if (screen) app.push(screen);
    return screen;
}

} // namespace veltrox::test

// What the order confirmation's tests stand on, held by the fixture as a member: the app under test
// (peer, virtual time, a logged-on account once start() has run, "Main", a key window) in
// Asia/Shanghai, with a confirmation page opened on a ConfirmOrder of choice.
#pragma once

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Model/ConfirmOrder.h"
#include "Order/ConfirmOrderController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox::test {

class OrderRig {
public:
    // A delivery option {"delivery_num", "delivery_name", "delivery_price"}.
    static nlohmann::json option(int number, const std::string& price = "0");
    // Physical flash-sale goods at 50.00, limit 3, delivery [1 free, 2 paid, 3 from 99].
    static ConfirmOrder physicalOrder();
    // Opens the confirmation page and waits until its receivers have been fetched.
    void open(const ConfirmOrder& order);
    // The body of the latest order request.
    nlohmann::json lastOrder() const;

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<ConfirmOrderController> page;
};

} // namespace veltrox::test

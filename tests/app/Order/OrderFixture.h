// The order pages' fixture: the shop's (peer, virtual time, a logged-on account, "Main", a key
// window) with a confirmation page opened on a ConfirmOrder of choice.
#pragma once

#include "tests/app/Shop/ShopFixture.h"

#include "Model/ConfirmOrder.h"
#include "Order/ConfirmOrderController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox::test {

class OrderTest : public ShopTest {
protected:
    // A delivery option {"delivery_num", "delivery_name", "delivery_price"}.
    static nlohmann::json option(int number, const std::string& price = "0");
    // Physical flash-sale goods at 50.00, limit 3, delivery [1 free, 2 paid, 3 from 99].
    static ConfirmOrder physicalOrder();
    // Opens the confirmation page and waits until its receivers have been fetched.
    void open(const ConfirmOrder& order);
    // The body of the latest order request.
    nlohmann::json lastOrder() const;

    std::shared_ptr<ConfirmOrderController> page;
};

} // namespace veltrox::test

// The order detail's fixture: the shop's (peer, virtual time in Asia/Shanghai, a logged-on
// account, "Main", a key window) with order records to answer and the page opened on one of them.
#pragma once

#include "tests/app/Shop/ShopFixture.h"

#include "Order/OrderDetailController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox::test {

class OrderDetailTest : public ShopTest {
protected:
    // A physical order awaiting shipment as the detail reply sends it, with `changes` merged over it.
    static nlohmann::json record(const nlohmann::json& changes = nlohmann::json::object());
    // Answers the next order-detail request with `order`.
    void answerDetail(const nlohmann::json& order);
    // Pushes the page for `order` and waits until it has loaded.
    void open(const nlohmann::json& order);
    // Waits for the `count`-th request of `tid` and for the page's overlay to go.
    void awaitLoad(size_t count);

    std::shared_ptr<OrderDetailController> page;
};

} // namespace veltrox::test

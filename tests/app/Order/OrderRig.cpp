/*
 * Builds confirmation orders, opens the page for one of them in the running app and reads back
 * what the page sent. open() needs an app that has been started, and each call puts a new page
 * into `page`. It stops at its first failed assertion, so a caller that goes on regardless may
 * find `page` null or not yet filled.
 */
#include "tests/app/Order/OrderRig.h"

#include "platform/ui/Storyboard.h"

namespace veltrox::test {

nlohmann::json OrderRig::option(int number, const std::string& price) {
    return {{"delivery_num", std::to_string(number)},
            {"delivery_name", "配送" + std::to_string(number)},
            {"delivery_price", price}};
}

ConfirmOrder OrderRig::physicalOrder() {
    ConfirmOrder order;
    order.goods_img_url = "http://img/cup.jpg";
    order.promotion_number = "1";
    order.goods_name = "不锈钢保温杯";
    order.price = "50";
    order.market_price = "89";
    order.limit_count = 3;
    order.deliveryTypeList = nlohmann::json::array({option(1), option(2, "10"), option(3, "99")});
    order.goods_id = "6101";
    order.ptId = "801";
    order.specification = {{"颜色", "银色"}};
    order.type = "1";
    order.commodity_type_number = "1";
    return order;
}

void OrderRig::open(const ConfirmOrder& order) {
    // Counted before the page exists, so that an earlier page's fetches are not taken for this
    // one's: after 2, the wait is for a third.
    size_t fetches = app.requestCount("IF00171009");
    page = platform::Storyboard::named("Main")->instantiate<ConfirmOrderController>("confirmOrderController");
    ASSERT_TRUE(page);
    // As the goods page hands it over: through the interface.
    static_cast<ConfirmOrderRecipient&>(*page).setConfrimOrder(std::make_shared<ConfirmOrder>(order));
    app.showPushed(page);
    ASSERT_TRUE(app.waitForRequests("IF00171009", fetches + 1));
    // The reply has reached the page.
    ASSERT_TRUE(app.env.runUntilIdle());
    app.window->layoutIfNeeded();
}

nlohmann::json OrderRig::lastOrder() const {
    auto requests = app.peer.requests("IF00171018");
    // Without a request the result is a null JSON value, not an empty object.
    return requests.empty() ? nlohmann::json() : requests.back().body;
}

} // namespace veltrox::test

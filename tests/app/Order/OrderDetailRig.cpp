/*
 * Builds order records, scripts the peer to answer with them, and opens or reloads the detail
 * page, waiting until the load is over. Opening and reloading both count the earlier detail
 * requests first and then wait for one more, so an old load can't pass for the new one. The app
 * has to be started beforehand, and a reload needs a page that was opened.
 */
#include "tests/app/Order/OrderDetailRig.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Storyboard.h"

namespace veltrox::test {

nlohmann::json OrderDetailRig::record(const nlohmann::json& changes) {
    nlohmann::json order = {{"order_sn", "201612140900001"},
                            {"goods_name", "不锈钢保温杯 500ml"},
                            {"goods_img_url", ""},
                            {"promotion_number", "1"},
                            {"specification", "颜色:银色"},
                            {"quantity", "2"},
                            {"order_status", "待发货"},
                            {"order_online_state", "1"},
                            {"orderTime", "2026-12-14 09:00"},
                            {"last_receipt_time", "1798534800000"},
                            {"delivery_type_number", "1"},
                            {"delivery_type_name", "包邮"},
                            {"total_account", "25.00"},
                            {"total_product_price", "12.5"},
                            {"ship_name", "李明"},
                            {"mobile", "13800138000"},
                            {"address", "北京市朝阳区建国路88号"},
                            {"remarks", "工作日送达"},
                            {"delivery_corp_name", "顺丰速运"},
                            {"delivery_sn", "SF1029384756"},
                            {"delivery_corp_logo", nullptr},
                            {"status_num", "2"},
                            {"ticket_code", nlohmann::json::array()}};
    order.merge_patch(changes);
    // Only top-level keys are restored: a null inside a nested object stays dropped.
    for (const auto& [key, value] : changes.items()) // merge_patch drops nulls: keep them as sent
        if (value.is_null()) order[key] = nullptr;
    return order;
}

void OrderDetailRig::answerDetail(const nlohmann::json& order) {
    app.peer.script("IF00171012", peer::Script::body({{"orderDetail", order}}));
}

void OrderDetailRig::open(const nlohmann::json& order) {
    size_t loads = app.requestCount("IF00171012");
    answerDetail(order);
    page = platform::Storyboard::named("Main")->instantiate<OrderDetailController>("orderDetailController");
    // A fatal assertion here leaves this function but not the calling test, which would carry on
    // with a null page.
    ASSERT_TRUE(page);
    // The number may be absent, giving an empty string, but a null would make value() throw.
    page->order_sn = order.value("order_sn", "");
    app.showPushed(page);
    awaitLoad(loads + 1);
    ASSERT_TRUE(table());
}

std::shared_ptr<platform::TableView> OrderDetailRig::table() {
    return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("orderDetailTable"));
}

void OrderDetailRig::reloadAsChanged() {
    OrderChangeRecipient& recipient = *page;
    recipient.setOrderDidChange(true);
    // Covering the page and popping back makes it show again, so the mark must already be set.
    // This doesn't wait for the load.
    app.push(platform::ViewController::create());
    app.pop();
    recipient.setOrderDidChange(false);
}

void OrderDetailRig::reload(const nlohmann::json& order) {
    size_t loads = app.requestCount("IF00171012");
    answerDetail(order);
    reloadAsChanged();
    awaitLoad(loads + 1);
}

void OrderDetailRig::awaitLoad(size_t count) {
    // Without this first wait, the overlay could be missing simply because the load hasn't begun.
    ASSERT_TRUE(app.waitFor([&] { return app.requestCount("IF00171012") >= count; }));
    ASSERT_TRUE(app.waitFor([&] {
        // Virtual time has to be moved on by hand between looks at the screen.
        app.advanceHalfSecond();
        return platform::Inspector::screenText().find("hud:") == std::string::npos;
    }));
    app.window->layoutIfNeeded();
}

} // namespace veltrox::test

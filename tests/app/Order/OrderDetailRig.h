// What the order detail's tests stand on, held by each fixture as a member: the app under test
// (peer, virtual time, a logged-on account once start() has run, "Main", a key window) in
// Asia/Shanghai, with order records to answer and the page opened on one of them.
#pragma once

#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Order/OrderDetailController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace veltrox::test {

class OrderDetailRig {
public:
    // A physical order awaiting shipment as the detail reply sends it, with `changes` merged over it.
    static nlohmann::json record(const nlohmann::json& changes = nlohmann::json::object());
    // Answers the next order-detail request with `order`.
    void answerDetail(const nlohmann::json& order);
    // Pushes the page for `order` and waits until it has loaded.
    void open(const nlohmann::json& order);
    // Waits for the `count`-th request of `tid` and for the page's overlay to go.
    void awaitLoad(size_t count);
    // The page's list, as the screen shows it.
    static std::shared_ptr<platform::TableView> table();
    // Makes the page reload as a later screen that changed the order does (marked, the page
    // reloads when it shows again), then takes the mark off.
    void reloadAsChanged();
    // The same answered with `order`; waits for the load.
    void reload(const nlohmann::json& order);

    AppUnderTest app;
    platform::test::ZoneGuard zone;
    std::shared_ptr<OrderDetailController> page;
};

} // namespace veltrox::test

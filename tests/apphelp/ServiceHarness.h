// The service tests' rig: virtual time, a fresh sandbox and user defaults, the local peer on loopback
// ports with the app's settings pointed at it, and a device header. call() runs one service
// operation with a TestFuture's callbacks and waits until nothing is pending. A service test's
// fixture holds a rig as a member; screen fixtures hold an AppUnderTest (which is a rig) instead.
//
//     class ShopServiceTest : public testing::Test {
//     protected:
//         ServiceRig service;
//     };
//     TEST_F(ShopServiceTest, ...) {
//         service.logOn();
//         auto answer = service.call<AppList>([](auto success, auto failed) {
//             ShopService::getAppList({{"id", "1"}, {"start", ""}}, success, failed);
//         });
//         ASSERT_TRUE(answer.value());
//     }
#pragma once

#include "Service/ServiceCallbacks.h"
#include "Service/ServiceContext.h"
#include "peer/Peer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFuture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrox::test {

using platform::test::TestFuture;

class ServiceRig {
public:
    ServiceRig();
    ~ServiceRig();
    ServiceRig(const ServiceRig&) = delete;
    ServiceRig& operator=(const ServiceRig&) = delete;

    // Logs the fixture account 13800138000 on through UserService::longon; fails the test when it
    // does not succeed.
    void logOn();
    // Runs `operation` with a future's callbacks and waits until nothing is pending.
    template <typename T> TestFuture<T> call(const std::function<void(Success<T>, Failure)>& operation) {
        TestFuture<T> answer;
        operation(answer.callback(), answer.failureCallback());
        answer.wait();
        return answer;
    }
    // The body of the last request received for `tid`; null when none arrived.
    nlohmann::json lastBody(const std::string& tid) const;
    // The error-log text ("" when there is none).
    std::string errorLog() const;
    // Stands for a transport failure of `tid`: the API server answers HTTP 500.
    void failTransport(const std::string& tid);

    platform::test::TestEnvironment env;
    peer::Peer peer;
    std::shared_ptr<ServiceContext::Holder> context = std::make_shared<ServiceContext::Holder>();
};

} // namespace veltrox::test

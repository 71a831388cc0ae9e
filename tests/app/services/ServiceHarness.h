// The fixture of the service tests: virtual time, a fresh sandbox and user defaults, the local peer
// on loopback ports with the app's settings pointed at it, and a device header. call() runs one
// service operation and waits (in real time, for the real network) until it has answered.
//
//     TEST_F(ServiceTest, ...) {
//         logOn();
//         auto answer = call<AppList>([](auto success, auto failed) {
//             ShopService::getAppList({{"id", "1"}, {"start", ""}}, success, failed);
//         });
//         ASSERT_TRUE(answer.value);
//     }
#pragma once

#include "Service/ServiceCallbacks.h"
#include "Service/ServiceContext.h"
#include "peer/Peer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrox::test {

template <typename T> struct Answer {
    std::optional<T> value;
    std::optional<platform::Error> error;
    int calls = 0; // callbacks run, success and failure together
    bool answered() const { return calls > 0; }
};

class ServiceTest : public testing::Test {
protected:
    ServiceTest();
    ~ServiceTest() override;

    // Logs the fixture account 13800138000 on through UserService::longon; fails the test when it
    // does not succeed.
    void logOn();
    // Runs `operation` with callbacks that record the answer, and waits for it (5 s real time).
    template <typename T> Answer<T> call(const std::function<void(Success<T>, Failure)>& operation) {
        auto answer = std::make_shared<Answer<T>>();
        operation(
            [answer](const T& value) {
                answer->value = value;
                ++answer->calls;
            },
            [answer](const platform::Error& error) {
                answer->error = error;
                ++answer->calls;
            });
        env.runUntil([answer] { return answer->answered(); }, 5.0);
        // Let a second (wrong) callback show up.
        env.runUntil([] { return false; }, 0.02);
        return *answer;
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

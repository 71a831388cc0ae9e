// The answer of one asynchronous call, for tests (after Chromium's base::test::TestFuture): pass
// its callbacks to the call, then wait() for the answer or get() it.
//
//     TestFuture<UserInfo> info;
//     UserService::getUserInfo({}, info.callback(), info.failureCallback());
//     ASSERT_TRUE(info.wait());
//     EXPECT_EQ(info.get().nickname, "小明");
//
// wait() runs the main loop until nothing is pending (no request, reply or posted task) and so
// returns as soon as the call has answered, or has ended without answering; a second, wrong
// callback shows in calls(). It never waits a fixed time. Copies share one answer.
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace platform::test {

template <typename T> class TestFuture {
public:
    // The success callback: records the value.
    std::function<void(const T&)> callback() {
        return [state = m_state](const T& value) {
            state->value = value;
            ++state->calls;
        };
    }
    // The failure callback: records the error.
    std::function<void(const Error&)> failureCallback() {
        return [state = m_state](const Error& error) {
            state->error = error;
            ++state->calls;
        };
    }

    // Waits (up to `realTimeout` real seconds) until nothing is pending. True when a callback ran.
    bool wait(double realTimeout = TestEnvironment::kRealTimeWait) {
        waitUntilIdle(realTimeout);
        return isReady();
    }
    // The value, after wait(). Fails the test (and answers a default value) when the call failed
    // or did not answer.
    const T& get() {
        if (!isReady()) wait();
        if (!m_state->value) {
            ADD_FAILURE() << "TestFuture: no value"
                          << (m_state->error ? ": " + m_state->error->description
                                             : std::string(" (no answer)"));
            static const T none{};
            return none;
        }
        return *m_state->value;
    }

    bool isReady() const { return m_state->calls > 0; }
    const std::optional<T>& value() const { return m_state->value; }
    const std::optional<Error>& error() const { return m_state->error; }
    // Callbacks run, success and failure together (one for a well-behaved call).
    int calls() const { return m_state->calls; }

    // Runs the main loop until no request, reply or posted task is pending (up to `realTimeout`
    // real seconds). True when everything has settled.
    static bool waitUntilIdle(double realTimeout = TestEnvironment::kRealTimeWait) {
        return RunLoop::main().runUntil(
            [] { return PendingWork::count() == 0 && RunLoop::main().pendingTaskCount() == 0; }, realTimeout);
    }

private:
    struct State {
        std::optional<T> value;
        std::optional<Error> error;
        int calls = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace platform::test

/*
 * Checks registration for pushes and where the token, the errors and the payloads go. The push
 * service is simulated: a test sets its token or failure, registers, delivers a payload and then
 * runs the loop, because the callbacks are made there. The fixture installs a handler of its own.
 * The application tests leave the default one in place, which forwards to the application's
 * delegate, and they also check which state the application is in when a push arrives.
 */
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Application.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

struct RemoteNotificationsTest : ::testing::Test {
    test::TestEnvironment env;
    RemoteNotifications& push = RemoteNotifications::shared();
    std::optional<std::vector<uint8_t>> token;
    std::optional<Error> failure;
    std::vector<nlohmann::json> received;

    void SetUp() override {
        // The callbacks go by position: token, failure, payload, and a fourth that is left empty.
        // They capture the fixture, so they are valid only as long as it lives.
        push.setHandler({[this](const std::vector<uint8_t>& t) { token = t; },
                         [this](const Error& e) { failure = e; },
                         [this](const nlohmann::json& p) { received.push_back(p); },
                         {}});
    }
};

} // namespace

TEST_F(RemoteNotificationsTest, RegistrationHandsOutTheTokenLater) {
    SimulatedPushService::setDeviceToken({0xde, 0xad, 0x0b, 0xef});
    push.registerForRemoteNotifications();
    EXPECT_FALSE(token);
    env.loop().runUntilIdle();
    ASSERT_TRUE(token);
    EXPECT_EQ(*token, (std::vector<uint8_t>{0xde, 0xad, 0x0b, 0xef}));
    EXPECT_TRUE(push.isRegistered());
    EXPECT_FALSE(failure);
}

TEST_F(RemoteNotificationsTest, AFailedRegistrationReportsTheErrorAndDeliversNothing) {
    // Has to be set before registering, since the service's answer depends on it. After the
    // failure the kit counts as unregistered, so deliver refuses the push and the handler sees
    // nothing.
    SimulatedPushService::setRegistrationFailure(
        Error{RemoteNotifications::kErrorDomain, 3010, "no network"});
    push.registerForRemoteNotifications();
    env.loop().runUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "no network");
    EXPECT_FALSE(token);
    EXPECT_FALSE(push.isRegistered());
    EXPECT_FALSE(SimulatedPushService::deliver({{"aps", {{"alert", "hi"}}}}));
    env.loop().runUntilIdle();
    EXPECT_TRUE(received.empty());
}

TEST_F(RemoteNotificationsTest, PushesReachTheHandlerOnlyWhileRegistered) {
    nlohmann::json payload{{"aps", {{"alert", "新的回复"}, {"detailType", "6"}, {"id", "12"}}}};
    // deliver answers whether the push was accepted, which depends on the registration; it doesn't
    // say that the handler has run.
    EXPECT_FALSE(SimulatedPushService::deliver(payload));
    push.registerForRemoteNotifications();
    // The registration counts at once, before the loop has handed out the token, so a push sent
    // straight after it is accepted.
    EXPECT_TRUE(SimulatedPushService::deliver(payload));
    EXPECT_TRUE(received.empty()) << "delivered on the main loop";
    env.loop().runUntilIdle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], payload);

    push.unregisterForRemoteNotifications();
    EXPECT_FALSE(SimulatedPushService::deliver(payload));
    env.loop().runUntilIdle();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(RemoteNotificationsTest, TheDefaultTokenIs32Bytes) {
    push.registerForRemoteNotifications();
    env.loop().runUntilIdle();
    ASSERT_TRUE(token);
    // The test sets no token, so this is the size of the one the simulated service supplies by
    // itself.
    EXPECT_EQ(token->size(), 32u);
}

namespace {

class RecordingDelegate : public ApplicationDelegate {
public:
    std::vector<uint8_t> token;
    std::vector<std::pair<nlohmann::json, ApplicationState>> pushes;

    void
    application_didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                 const std::vector<uint8_t>& t) override {
        token = t;
    }
    void application_didReceiveRemoteNotification(Application& app, const nlohmann::json& payload) override {
        // Takes the state during the callback. Read after the loop, it would be Active for an
        // opened push as well, although the push arrived while the application was Inactive.
        pushes.emplace_back(payload, app.applicationState());
    }
};

} // namespace

TEST(RemoteNotificationsApplication, TokenAndPushesReachTheAppDelegateByDefault) {
    test::TestEnvironment env;
    Application::shared().resetForTesting();
    auto delegate = std::make_shared<RecordingDelegate>();
    Application::shared().setDelegate(delegate);
    Application::shared().launch();

    // No handler is set in this test: the token reaches the delegate through the default one.
    RemoteNotifications::shared().registerForRemoteNotifications();
    env.loop().runUntilIdle();
    EXPECT_EQ(delegate->token, SimulatedPushService::deviceToken());

    nlohmann::json payload{{"aps", {{"alert", "专题"}, {"detailType", "2"}, {"id", "7"}}}};
    ASSERT_TRUE(SimulatedPushService::deliver(payload));
    // The loop has to run before the application goes to the background. The state is noted when
    // the push is handled, so otherwise both pushes would be recorded as Background.
    env.loop().runUntilIdle();
    Application::shared().enterBackground();
    ASSERT_TRUE(SimulatedPushService::deliver(payload));
    env.loop().runUntilIdle();
    ASSERT_EQ(delegate->pushes.size(), 2u);
    EXPECT_EQ(delegate->pushes[0].second, ApplicationState::Active);
    EXPECT_EQ(delegate->pushes[1].second, ApplicationState::Background);
    // The application is shared and this test has put it in the background, so it is reset again
    // for whatever runs next.
    Application::shared().resetForTesting();
}

TEST(RemoteNotificationsApplication, TheAppRegistersThroughItselfAndAnOpenedPushArrivesWhileInactive) {
    test::TestEnvironment env;
    auto& app = Application::shared();
    // Ties the application's own register and unregister calls to this kit. The test then makes
    // those calls on app and reads their effect from RemoteNotifications.
    RemoteNotifications::attachToApplication();
    // Adds one ordered log of state changes and pushes to the recorder, so the test can check
    // where the push falls between them.
    struct StateLog : RecordingDelegate {
        std::vector<std::string> events;
        void applicationWillEnterForeground(Application&) override {
            events.push_back("willEnterForeground");
        }
        void applicationDidBecomeActive(Application&) override { events.push_back("didBecomeActive"); }
        void application_didReceiveRemoteNotification(Application& a, const nlohmann::json& p) override {
            // The base version notes the payload and the state; without this call pushes would
            // stay empty.
            RecordingDelegate::application_didReceiveRemoteNotification(a, p);
            events.push_back("push");
        }
    };
    auto delegate = std::make_shared<StateLog>();
    app.setDelegate(delegate);
    app.launch();

    nlohmann::json payload{{"aps", {{"alert", "专题"}, {"detailType", "2"}, {"id", "7"}}}};
    EXPECT_FALSE(SimulatedPushService::open(payload)); // not registered yet
    app.registerForRemoteNotifications();
    env.loop().runUntilIdle();
    EXPECT_EQ(delegate->token, SimulatedPushService::deviceToken());

    app.enterBackground();
    // Drops what was logged up to now, because the check below compares the whole list.
    delegate->events.clear();
    // Opening a push brings the application back to the front. The payload is delivered after
    // willEnterForeground and before didBecomeActive, which is why the recorded state is Inactive
    // while the final one is Active.
    ASSERT_TRUE(SimulatedPushService::open(payload));
    env.loop().runUntilIdle();
    ASSERT_EQ(delegate->pushes.size(), 1u);
    EXPECT_EQ(delegate->pushes[0].second, ApplicationState::Inactive);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"willEnterForeground", "push", "didBecomeActive"}));
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);

    app.unregisterForRemoteNotifications();
    EXPECT_FALSE(RemoteNotifications::shared().isRegistered());

    // The service's answer stands, also when its registration failed.
    SimulatedPushService::setRegistrationFailure(Error{"RemoteNotifications", 1, "no network"});
    // A registration that succeeds counts at once, so the false answer below, read without a run
    // of the loop, shows that the failure takes effect just as early.
    app.registerForRemoteNotifications();
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
}

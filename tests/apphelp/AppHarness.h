// The fixture of the app's tests: a whole app on virtual time against the local peer.
//
// Each harness gives a fresh sandbox and user defaults, a manual clock (2026-12-14 09:00 UTC by
// default), the default simulated phone, the peer on loopback ports with the app's settings
// pointed at it, and the storyboard "Main". launch() runs the application delegate's start-up; the
// screen is then driven through the inspection API.
//
//     AppHarness app;
//     app.storeSession();                  // resume the fixture account at launch
//     app.launch();
//     app.advance(4.0);                    // the launch advert's four ticks
//     ASSERT_TRUE(app.runUntil([&] { return app.rootSceneId() == "main"; }));
//     EXPECT_TRUE(app.screenShows("资讯"));
#pragma once

#include "app/AppDelegate.h"

#include "peer/Peer.h"
#include "tests/support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace veltrox::test {

class AppHarness {
public:
    // The fixture account of the peer.
    static constexpr const char* kPhoneNo = "13800138000";

    explicit AppHarness(platform::TimeInterval start = 1797238800.0);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Runs the start-up with the storyboard "Main" and the launch options (a push payload goes
    // under "remoteNotification").
    void launch(const nlohmann::json& options = nlohmann::json::object());
    // Stores a session of the fixture account, as a log-on would ("phoneNo", "rsaPubKey", "userAccount").
    void storeSession(const std::string& phoneNo = kPhoneNo);

    // Virtual time moves; real I/O is waited for with runUntil (`realTimeout` real seconds).
    void advance(double seconds);
    bool runUntil(const std::function<bool()>& done,
                  double realTimeout = platform::test::TestEnvironment::kRealTimeWait);
    // Runs the loop until it is at rest: no request, reply or posted task pending (up to
    // `realTimeout` real seconds), so that late callbacks and requests show up; answers the peer
    // holds back are not waited for. Virtual time does not move: the timeout is real time, a cap
    // for a machine under load, not a pause.
    bool runUntilAtRest(double realTimeout = platform::test::TestEnvironment::kRealTimeWait);
    // Waits until `count` requests of `tid` reached the peer.
    bool waitForRequests(const std::string& tid, size_t count = 1,
                         double realTimeout = platform::test::TestEnvironment::kRealTimeWait);

    peer::Peer& peer() { return m_peer; }
    platform::test::TestEnvironment& env() { return m_env; }
    std::shared_ptr<AppDelegate> delegate() const;

    // The scene identifier of the window's root ("launch", "logon", "main"); "" when there is none.
    std::string rootSceneId() const;
    // The screen as text, and whether it shows `text` anywhere.
    std::string screen() const;
    bool screenShows(const std::string& text) const;
    // Whether a label on the key window holds exactly `text`, shown or not: a toast's fade applies
    // its end state (alpha 0) at once, so the printout no longer lists it.
    static bool windowHoldsLabel(const std::string& text);
    // Taps the frontmost view that shows exactly `text`; false when there is none.
    bool tap(const std::string& text);
    bool tapId(const std::string& accessibilityIdentifier);

private:
    platform::test::TestEnvironment m_env;
    peer::Peer m_peer;
};

} // namespace veltrox::test

// The app under test, held by a screen fixture: the service rig (virtual time, sandbox, the local
// peer) plus a fresh application with the app delegate and a profile, the storyboard "Main", the
// area picker connected to the user service as the launch connects it, the shipped area.db in
// Documents, the fixture account logged on by start(), and a key window to show screens in.
//
//     class RefundTest : public testing::Test {
//     protected:
//         void SetUp() override { app.start(); }
//         AppUnderTest app;
//     };
//     TEST_F(RefundTest, ...) { app.showInTab(root); app.push(screen); ASSERT_TRUE(app.waitFor(...)); }
#pragma once

#include "tests/apphelp/ServiceHarness.h"

#include "Model/UserInfo.h"
#include "app/AppDelegate.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrox::test {

class AppUnderTest : public ServiceRig {
public:
    AppUnderTest();
    ~AppUnderTest();

    // Copies area.db into Documents and logs the fixture account on; fails the test otherwise.
    void start();

    // A key window whose root is a tab bar with one navigation stack rooted at `root`.
    std::shared_ptr<platform::NavigationController>
    showInTab(const std::shared_ptr<platform::ViewController>& root);
    // A root screen in a tab, with `screen` pushed over it.
    void showPushed(const std::shared_ptr<platform::ViewController>& screen);
    // Pushes `screen` onto the shown stack and lets the push finish.
    void push(const std::shared_ptr<platform::ViewController>& screen);
    void pop();
    // Runs the loop until `done`, or fails after the harness's real-time wait (kRealTimeWait).
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done); }
    // Half a second of virtual time: transitions and short animations finish. Real I/O is not
    // waited for (waitFor, waitForRequests).
    void advanceHalfSecond() { env.advance(0.5); }
    // Whether a toast (or any visible view) shows `text`.
    static bool shows(const std::string& text);
    // Requests of `tid` the peer has answered (it records a request when it answers it), and a wait
    // until `count` of them were.
    size_t requestCount(const std::string& tid) const { return peer.requests(tid).size(); }
    bool waitForRequests(const std::string& tid, size_t count);

    std::string account; // the logged-on user's account
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<UserInfo> profile;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

} // namespace veltrox::test

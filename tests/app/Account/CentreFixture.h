// The personal centre's fixture: the service fixture (peer, sandbox, virtual time) plus a fresh
// application with the app delegate and a profile, the storyboard "Main", the shipped area.db in
// Documents, the fixture account logged on, and helpers to show screens in a key window.
#pragma once

#include "tests/app/Service/ServiceHarness.h"
#include "tests/apphelp/RowPress.h"

#include "Model/UserInfo.h"
#include "app/AppDelegate.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace veltrox::test {

class CentreTest : public ServiceTest {
protected:
    CentreTest();
    ~CentreTest() override;
    void SetUp() override;

    // A key window whose root is a tab bar with one navigation stack rooted at `root`.
    std::shared_ptr<platform::NavigationController>
    showInTab(const std::shared_ptr<platform::ViewController>& root);
    // Pushes `screen` onto the shown stack and lets the push finish.
    void push(const std::shared_ptr<platform::ViewController>& screen);
    void pop();
    // Runs the loop until `done`, or fails after the harness's real-time wait (kRealTimeWait).
    bool waitFor(const std::function<bool()>& done) { return env.runUntil(done); }
    // Lets transitions and short animations finish.
    void settle() { env.advance(0.5); }
    // Whether a toast (or any visible view) shows `text`.
    static bool shows(const std::string& text);

    std::string account; // the logged-on user's account
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<UserInfo> profile;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};

} // namespace veltrox::test

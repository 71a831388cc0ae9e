/*
 * Builds the application around one screen under test. The constructor wires the delegate, profile
 * and default peer answer; start() then adds the database and the logged-on account. showInTab()
 * or showPushed() must come before push() and pop(), which use the nav and window made there.
 * Transitions finish by moving virtual time, while requests are waited for in real time.
 */
#include "tests/apphelp/AppUnderTest.h"

#include "tests/apphelp/AppHarness.h"

#include "Common/Util/DBUtil.h"
#include "app/Scenes.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

namespace veltrox::test {

AppUnderTest::AppUnderTest() {
    registerMainStoryboard();
    delegate = AppDelegate::create();
    platform::Application::shared().setDelegate(delegate);
    profile = std::make_shared<UserInfo>();
    delegate->userInfo = profile;
    // What the launch connects that a screen under test reaches: the area picker's profile save.
    AppDelegate::connectAreaPicker();
    // The message download answers an empty list unless a test says otherwise.
    peer.script("IF00151002", peer::Script::body({{"pushList", nlohmann::json::array()}}).always());
}

AppUnderTest::~AppUnderTest() {
    // Members are destroyed in reverse order of declaration, which would drop nav first; the
    // explicit resets let the window go before it.
    window.reset();
    nav.reset();
}

void AppUnderTest::start() {
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    logOn();
    // The log-on leaves the account in the user defaults; a missing entry becomes empty text and
    // fails the check below.
    account = platform::UserDefaults::standard().stringForKey("userAccount").value_or("");
    ASSERT_FALSE(account.empty());
}

std::shared_ptr<platform::NavigationController>
AppUnderTest::showInTab(const std::shared_ptr<platform::ViewController>& root) {
    nav = platform::NavigationController::create(root);
    auto tabs = platform::TabBarController::create();
    tabs->setViewControllers({nav});
    window = platform::Window::create();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    advanceHalfSecond();
    return nav;
}

void AppUnderTest::showPushed(const std::shared_ptr<platform::ViewController>& screen) {
    // The blank root gives the screen something to be popped back to.
    showInTab(platform::ViewController::create());
    push(screen);
}

void AppUnderTest::push(const std::shared_ptr<platform::ViewController>& screen) {
    nav->pushViewController(screen, true);
    advanceHalfSecond();
    window->layoutIfNeeded();
}

void AppUnderTest::pop() {
    nav->popViewControllerAnimated(true);
    advanceHalfSecond();
    window->layoutIfNeeded();
}

bool AppUnderTest::shows(const std::string& text) {
    // The second check finds a toast label whose fade has already set its alpha to 0.
    return platform::Inspector::findText(text) || AppHarness::windowHoldsLabel(text);
}

bool AppUnderTest::waitForRequests(const std::string& tid, size_t count) {
    // Compares the total held for tid, not new arrivals: after one earlier request, pass 2 to wait
    // for the next.
    return waitFor([&] { return peer.requests(tid).size() >= count; });
}

} // namespace veltrox::test

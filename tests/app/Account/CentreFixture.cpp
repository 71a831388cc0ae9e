/*
 * Sets up the app for the personal centre's tests: the constructor installs the delegate and a
 * profile, and SetUp then copies the database and logs the account on. A test calls showInTab
 * first, since push and pop work on the navigation stack and window it creates.
 */
#include "tests/app/Account/CentreFixture.h"

#include "tests/apphelp/AppHarness.h"

#include "Common/Util/DBUtil.h"
#include "Common/Util/SQLiteUtil.h"
#include "app/Scenes.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

#include <algorithm>

namespace veltrox::test {

CentreTest::CentreTest() {
    registerMainStoryboard();
    app = AppDelegate::create();
    platform::Application::shared().setDelegate(app);
    // The test and the delegate share one profile object, so a change made through either is seen
    // by both.
    profile = std::make_shared<UserInfo>();
    app->userInfo = profile;
    // The message download answers an empty list unless a test says otherwise.
    peer.script("IF00151002", peer::Script::body({{"pushList", nlohmann::json::array()}}).always());
}

CentreTest::~CentreTest() {
    window.reset();
    nav.reset();
}

// A fatal failure here makes GoogleTest skip the test body. The account is read after logOn
// because an empty one is taken as a failed setup.
void CentreTest::SetUp() {
    ASSERT_TRUE(DBUtil::copyFileFromResourceTOSandbox());
    logOn();
    account = platform::UserDefaults::standard().stringForKey("userAccount").value_or("");
    ASSERT_FALSE(account.empty());
}

std::shared_ptr<platform::NavigationController>
CentreTest::showInTab(const std::shared_ptr<platform::ViewController>& root) {
    nav = platform::NavigationController::create(root);
    auto tabs = platform::TabBarController::create();
    tabs->setViewControllers({nav});
    window = platform::Window::create();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    settle();
    return nav;
}

void CentreTest::push(const std::shared_ptr<platform::ViewController>& screen) {
    nav->pushViewController(screen, true);
    settle();
    window->layoutIfNeeded();
}

void CentreTest::pop() {
    nav->popViewControllerAnimated(true);
    settle();
    window->layoutIfNeeded();
}

// Text the inspector does not find still counts when a label in the window holds it.
bool CentreTest::shows(const std::string& text) {
    return platform::Inspector::findText(text) || AppHarness::windowHoldsLabel(text);
}

} // namespace veltrox::test

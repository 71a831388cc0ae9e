// Walks the rows of the discover tab and of settings as a user does: every row opens a screen,
// and every screen it opens can be left with its back control and comes back to the row's screen.
#include "tests/apphelp/AppHarness.h"

#include "Account/IntroductionController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrox::test {
namespace {

class ScreenWalk : public testing::Test {
protected:
    void SetUp() override {
        // Some rows open web pages.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the web view needs an X display (run under xvfb-run)";
        app = std::make_unique<AppHarness>();
        app->storeSession();
        app->launch();
        app->advance(4.0);
        ASSERT_TRUE(app->runUntil([&] { return app->rootSceneId() == "main"; }));
        auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(
            platform::Window::keyWindow()->rootViewController());
        tabs->userSelectedIndex(2);
        app->advance(4.0); // the shake tip goes
        stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
        ASSERT_TRUE(stack);
    }

    // Taps `row`, expects a new screen with a back control, and leaves it with that control.
    void openAndLeave(const std::string& row) {
        auto home = stack->topViewController();
        ASSERT_TRUE(app->tap(row)) << row << "\n" << app->screen();
        app->advance(1.0);
        ASSERT_NE(stack->topViewController(), home) << row;
        ASSERT_FALSE(stack->isNavigationBarHidden()) << row;
        auto left = stack->navigationBar()->leftViews();
        ASSERT_FALSE(left.empty()) << row << ": no back control";
        ASSERT_TRUE(platform::Inspector::tap(left.front())) << row;
        app->advance(1.0);
        EXPECT_EQ(stack->topViewController(), home) << row;
    }

    std::unique_ptr<AppHarness> app;
    std::shared_ptr<platform::NavigationController> stack;
};

TEST_F(ScreenWalk, EveryRowOfTheDiscoverTabAndOfSettingsOpensAScreenTheUserCanLeave) {
    for (const char* row : {"我的抽奖", "我的收藏", "消息"})
        openAndLeave(row);
    // The screens still to be built leave with a swipe too.
    for (const char* row : {"我的抽奖", "我的收藏"}) {
        ASSERT_TRUE(app->tap(row));
        app->advance(1.0);
        EXPECT_TRUE(platform::Inspector::swipeBack()) << row;
        app->advance(1.0);
    }

    ASSERT_TRUE(app->tap("设置"));
    app->advance(1.0);
    for (const char* row : {"修改手机号", "修改密码", "消息中心", "意见反馈", "关于", "关注我们"})
        openAndLeave(row);

    // The about page's rows: the company's page, and the feature guide over everything.
    ASSERT_TRUE(app->tap("关于"));
    app->advance(1.0);
    openAndLeave("官方网站");
    ASSERT_TRUE(app->tap("功能介绍"));
    app->advance(1.0);
    auto guide = std::dynamic_pointer_cast<IntroductionController>(
        platform::Application::shared().frontViewController());
    ASSERT_TRUE(guide) << app->screen();
    // Its last page closes it on a tap.
    auto pages =
        std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId("introductionPages"));
    ASSERT_TRUE(pages);
    pages->setContentOffset({(IntroductionController::pages - 1) * pages->bounds().size.width, 0});
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("introduction_close")));
    app->advance(1.0);
    EXPECT_EQ(stack->topViewController()->sceneIdentifier(), "aboutController");
    EXPECT_FALSE(std::dynamic_pointer_cast<IntroductionController>(
        platform::Application::shared().frontViewController()));
}

TEST_F(ScreenWalk, TheRegistrationFormOpensTheAgreement) {
    app.reset();
    AppHarness fresh;
    fresh.launch();
    fresh.advance(4.0);
    ASSERT_EQ(fresh.rootSceneId(), "logon");
    auto logon = std::dynamic_pointer_cast<platform::NavigationController>(
        platform::Window::keyWindow()->rootViewController());
    if (auto guide = logon->presentedViewController()) guide->dismissViewController(false);
    fresh.advance(1.0);
    ASSERT_TRUE(fresh.tap("注册")) << fresh.screen();
    fresh.advance(1.0);
    ASSERT_TRUE(fresh.tap("《用户协议》")) << fresh.screen();
    fresh.advance(1.0);
    EXPECT_EQ(logon->topViewController()->sceneIdentifier(), "agreementController");
    // The web view starts its engine on first use: give it time.
    EXPECT_TRUE(fresh.runUntil([&] { return fresh.peer().hits("/app/agreement.html") > 0; }));
}

} // namespace
} // namespace veltrox::test

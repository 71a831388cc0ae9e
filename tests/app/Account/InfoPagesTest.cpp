#include "tests/apphelp/AppUnderTest.h"

#include "Account/AboutController.h"
#include "Account/AgreementController.h"
#include "Account/EnterpriseIntroductionController.h"
#include "Account/WeixinWeiboController.h"
#include "Common/Util/AppSettings.h"

#include "platform/device/Pasteboard.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LoadingSpinner.h"
#include "platform/ui/Storyboard.h"
#include "platform/web/WebView.h"

#include <cstdlib>

namespace veltrox::test {
namespace {

class InfoPagesTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    AppUnderTest app;
};

// The company page, noting what its web view told it: a refused connection can start and fail
// within one turn of the loop, too quickly to look at the spinner in between.
class WatchedIntroduction : public EnterpriseIntroductionController {
public:
    static std::shared_ptr<WatchedIntroduction> create() {
        return std::shared_ptr<WatchedIntroduction>(new WatchedIntroduction());
    }
    void webViewDidStartLoad(platform::WebView& web) override {
        EnterpriseIntroductionController::webViewDidStartLoad(web);
        spinnerShown = spinner() != nullptr;
    }
    // The engine may end a refused load as failed or as finished on its own error page.
    void webView_didFailLoadWithError(platform::WebView& web, const platform::Error& error) override {
        EnterpriseIntroductionController::webView_didFailLoadWithError(web, error);
        ended = true;
        spinnerLeft = spinner() != nullptr;
    }
    void webViewDidFinishLoad(platform::WebView& web) override {
        EnterpriseIntroductionController::webViewDidFinishLoad(web);
        ended = true;
        spinnerLeft = spinner() != nullptr;
    }
    bool spinnerShown = false;
    bool ended = false;
    bool spinnerLeft = false;
};

TEST_F(InfoPagesTest, AboutPageShowsExactlyTheShortVersion) {
    app.showInTab(platform::ViewController::create());
    auto about = AboutController::create();
    app.push(about);
    auto version = std::dynamic_pointer_cast<platform::Label>(platform::Inspector::findId("version"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->text(), "1.0.0"); // the bundle's CFBundleShortVersionString
    // The rows' hairlines.
    for (const auto& line : about->view()->constraints()) {
        if (line->identifier() == "line") {
            EXPECT_DOUBLE_EQ(line->constant(), 0.5);
        }
    }
    ASSERT_TRUE(about->view()->constraintWithIdentifier("line"));
}

TEST_F(InfoPagesTest, FollowUsBorderWidthByScreenPixels) {
    const std::pair<int, double> cases[] = {{640, 100},  {749, 100},  {750, 118},
                                            {1079, 118}, {1080, 134}, {1242, 134}};
    for (auto [pixels, width] : cases)
        EXPECT_EQ(WeixinWeiboController::borderWidthFor(pixels), width) << pixels;
}

TEST_F(InfoPagesTest, FollowUsOpensTheMicroblogAndCopiesTheAccountFromTheSettings) {
    AppSettings::shared().overrideValue("microblogUrl", "http://127.0.0.1:9/weibo");
    AppSettings::shared().overrideValue("publicAccountId", "veltrox_test");
    app.showInTab(platform::ViewController::create());
    auto page = WeixinWeiboController::create();
    app.push(page);
    ASSERT_TRUE(platform::Inspector::tapText("新浪微博"));
    ASSERT_FALSE(platform::Application::shared().openedURLs().empty());
    EXPECT_EQ(platform::Application::shared().openedURLs().back(), "http://127.0.0.1:9/weibo");
    ASSERT_TRUE(platform::Inspector::tapText("微信公众号"));
    EXPECT_EQ(platform::Pasteboard::general().string(), "veltrox_test");
    EXPECT_TRUE(app.shows("微信号已复制"));
}

class WebPagesTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the web view needs an X display (run under xvfb-run)";
        app.start();
    }

    AppUnderTest app;
};

TEST_F(WebPagesTest, SpinnerShowsWhileThePageLoadsAndGoesWhenItHasLoaded) {
    AppSettings::shared().overrideValue("agreementUrl", app.peer.webBaseUrl() + "/app/agreement.html");
    app.showInTab(platform::ViewController::create());
    app.push(AgreementController::create());
    auto web = platform::Inspector::find<platform::WebView>();
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->bounces());
    EXPECT_TRUE(
        app.waitFor([&] { return platform::Inspector::find<platform::LoadingSpinner>() != nullptr; }));
    EXPECT_TRUE(
        app.waitFor([&] { return platform::Inspector::find<platform::LoadingSpinner>() == nullptr; }));
    EXPECT_GE(app.peer.hits("/app/agreement.html"), 1);
}

// "官方网站" opens a page of that title about the operator, not a company's introduction.
TEST_F(WebPagesTest, TheWebsiteRowOpensTheOperatorsSite) {
    AppSettings::shared().overrideValue("companyIntroUrl", app.peer.webBaseUrl() + "/app/about.html");
    app.showInTab(platform::ViewController::create());
    app.push(platform::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("aboutController"));
    ASSERT_TRUE(platform::Inspector::tapText("官方网站"));
    app.settle();
    auto page = std::dynamic_pointer_cast<EnterpriseIntroductionController>(app.nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "官方网站");
    auto web = platform::Inspector::find<platform::WebView>();
    ASSERT_TRUE(web);
    ASSERT_TRUE(app.waitFor([&] {
        return platform::Inspector::find<platform::LoadingSpinner>() == nullptr && !web->isLoading();
    }));
    const std::string heading = web->stringByEvaluatingJavaScriptFromString("document.title");
    EXPECT_NE(heading.find("城市轨道交通"), std::string::npos) << heading;
    EXPECT_NE(heading.find("官方网站"), std::string::npos) << heading;
}

TEST_F(WebPagesTest, FailedLoadHidesTheSpinnerAndShowsNothingElse) {
    // A port nobody listens on.
    AppSettings::shared().overrideValue("companyIntroUrl", "http://127.0.0.1:9/app/about.html");
    app.showInTab(platform::ViewController::create());
    auto page = WatchedIntroduction::create();
    app.push(page);
    ASSERT_TRUE(app.waitFor([&] { return page->ended; }));
    EXPECT_TRUE(page->spinnerShown);
    EXPECT_FALSE(page->spinnerLeft);
    EXPECT_FALSE(platform::Inspector::find<platform::LoadingSpinner>());
    EXPECT_FALSE(platform::Inspector::find<platform::Alert>());
}

} // namespace
} // namespace veltrox::test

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
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace veltrox::test {
namespace {

class InfoPagesTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    AppUnderTest app;
};

// A loopback port that takes connections and never answers: a page asked of it stays on its way
// until hangUp() ends its connections, and its load fails.
class SilentPort {
public:
    SilentPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_fd, 4);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(m_fd); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return m_port; }
    // Closes every connection made so far without an answer, and hangs up on each one that comes
    // after it, so a page that asks again fails too. The port keeps listening: WebKit fails a load
    // whose connection ends, but one whose connection is reset (what closing the listener does to
    // connections it never accepted) it can leave on its way for good.
    void hangUp() {
        for (int connection; (connection = ::accept(m_fd, nullptr, nullptr)) >= 0;)
            ::close(connection);
    }

private:
    int m_fd = -1;
    int m_port = 0;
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
    app.advanceHalfSecond();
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
    // A server that takes the connection and never answers, until it hangs up.
    SilentPort silent;
    AppSettings::shared().overrideValue(
        "companyIntroUrl", "http://127.0.0.1:" + std::to_string(silent.port()) + "/app/about.html");
    app.showInTab(platform::ViewController::create());
    app.push(EnterpriseIntroductionController::create());
    auto web = platform::Inspector::find<platform::WebView>();
    ASSERT_TRUE(web);
    ASSERT_TRUE(
        app.waitFor([&] { return platform::Inspector::find<platform::LoadingSpinner>() != nullptr; }));
    // The engine may end the load as failed or as finished on its own error page.
    ASSERT_TRUE(app.waitFor([&] {
        silent.hangUp();
        return platform::Inspector::find<platform::LoadingSpinner>() == nullptr && !web->isLoading();
    }));
    EXPECT_FALSE(platform::Inspector::find<platform::Alert>());
}

} // namespace
} // namespace veltrox::test

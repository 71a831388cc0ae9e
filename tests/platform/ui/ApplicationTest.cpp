/*
 * Checks what the application object tells its delegate and its controllers: launch, moves between
 * foreground and background, opened URLs, notification settings and shakes. The delegate and the
 * logging controllers append a line for each call they get, and the tests compare whole logs, so a
 * missing, extra or misplaced call fails. The application is one shared object, so a test that
 * needs a delegate installs its own first. Which URL callback is used depends on the simulated
 * system version.
 */
#include "UiRig.h"

#include "platform/foundation/SimulatedDevice.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

using Log = std::vector<std::string>;

// Writes each callback as one line of text, arguments included, so that order and content are
// checked by a single comparison. The log is public so that a test can clear it between steps.
class RecordingDelegate : public ApplicationDelegate {
public:
    Log log;
    bool application_didFinishLaunchingWithOptions(Application& app, const nlohmann::json& options) override {
        log.push_back("launch " + options.dump());
        // The window exists, its root is the initial scene, it is not shown yet: the scene loads
        // once the start-up is done.
        auto root = window() ? window()->rootViewController() : nullptr;
        log.push_back(root ? "root set" : "no root");
        // This must only ask whether the view is loaded: causing it to load would change the very
        // order that is being recorded.
        if (root) log.push_back(root->isViewLoaded() ? "root loaded" : "root not loaded");
        // No window is key while the delegate is still being called; the launch test finds one as
        // soon as launch has returned.
        EXPECT_EQ(app.keyWindow(), nullptr);
        return true;
    }
    void applicationWillResignActive(Application&) override { log.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { log.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { log.push_back("foreground"); }
    void applicationDidBecomeActive(Application&) override { log.push_back("active"); }
    void applicationWillTerminate(Application&) override { log.push_back("terminate"); }
    // The older form, with source and annotation as separate arguments. Its line says "from" where
    // the newer form says "options", so a log shows which of the two was called.
    bool application_openURL_sourceApplication_annotation(Application&, const std::string& url,
                                                          const std::string& sourceApplication,
                                                          const nlohmann::json& annotation) override {
        log.push_back("open " + url + " from " + sourceApplication + " " + annotation.dump());
        return true;
    }
    bool application_openURL_options(Application&, const std::string& url,
                                     const nlohmann::json& options) override {
        log.push_back("open " + url + " options " + options.dump());
        return true;
    }
    void application_didRegisterUserNotificationSettings(Application&, uint32_t types) override {
        log.push_back("settings " + std::to_string(types));
    }
};

class ApplicationTest : public testing::Test {
protected:
    UiRig rig;
};

TEST_F(ApplicationTest, LaunchShowsTheInitialSceneAndRunsTheLifeCycle) {
    Log controllerLog;
    Storyboard::named("Main")->registerScene("launch",
                                             [&] { return LoggingController::create("L", &controllerLog); });
    Storyboard::named("Main")->setInitialScene("launch");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    EXPECT_TRUE(app.launch({{"k", 1}}));
    // The "active" entry comes last, after the launch callback has returned, and the controller's
    // own log shows one load followed by one appearance.
    EXPECT_EQ(delegate->log, (Log{"launch {\"k\":1}", "root set", "root not loaded", "active"}));
    ASSERT_TRUE(app.keyWindow());
    EXPECT_EQ(app.keyWindow()->rootViewController()->sceneIdentifier(), "launch");
    EXPECT_EQ(controllerLog, (Log{"L.load", "L.willAppear", "L.didAppear"}));

    delegate->log.clear();
    // The log was just cleared, so this ignored call must leave no trace. The second
    // enterBackground below must not either: the expected log has one "resign" and one
    // "background" for the two calls.
    app.enterForeground(); // not in the background: ignored
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.enterBackground();
    app.enterForeground();
    app.terminate();
    EXPECT_EQ(delegate->log, (Log{"resign", "background", "foreground", "active", "terminate"}));
}

TEST_F(ApplicationTest, UrlsInAndOut) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    EXPECT_TRUE(app.handleOpenURL("myAlipay://safepay/?x=1"));
    // With no source given the text has two spaces, one on each side of the empty name, and the
    // missing annotation is written as null.
    EXPECT_EQ(delegate->log.back(), "open myAlipay://safepay/?x=1 from  null");
    EXPECT_FALSE(app.canOpenURL("mqq://"));
    EXPECT_FALSE(app.openURL("weixin://"));
    // Installed in mixed case and asked for in lower case: scheme names are matched without regard
    // to case.
    app.setSchemeInstalled("WeiXin", true);
    EXPECT_TRUE(app.canOpenURL("weixin://"));
    EXPECT_TRUE(app.openURL("prefs:root=WIFI"));
    // Only URLs that were really opened are recorded; the refused attempt before the scheme was
    // installed is not among them.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"prefs:root=WIFI"}));
}

TEST_F(ApplicationTest, AnOpenedUrlReachesTheFormTheSystemVersionCalls) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    const std::string url = "myAlipay://safepay/?x=1";
    struct Case {
        const char* version;
        std::string source;
        nlohmann::json annotation;
        std::string expected;
    };
    // The change of form lies at 9.0: 8.4 and below use the separate arguments, 9.0 and above the
    // options. 10.0 is there because it sorts before 9.0 as text, so versions have to be compared
    // by number. In the options form an empty source and a null annotation are left out instead of
    // being passed as empty entries.
    for (const auto& c : std::vector<Case>{
             {"8.4", "com.example.pay", {{"k", 1}}, "from com.example.pay {\"k\":1}"},
             {"8.0", "", nullptr, "from  null"},
             {"7.1.2", "com.example.pay", nullptr, "from com.example.pay null"},
             {"9.0",
              "com.example.pay",
              {{"k", 1}},
              "options {\"annotation\":{\"k\":1},\"sourceApplication\":\"com.example.pay\"}"},
             {"9.3.5", "com.example.pay", nullptr, "options {\"sourceApplication\":\"com.example.pay\"}"},
             {"10.0", "", nullptr, "options {}"},
         }) {
        SCOPED_TRACE(c.version);
        SimulatedDevice::setSystem("iOS", c.version);
        // Cleared for each version, so that the comparison below also proves that only one of the
        // two forms was called.
        delegate->log.clear();
        EXPECT_TRUE(app.handleOpenURL(url, c.source, c.annotation));
        EXPECT_EQ(delegate->log, (Log{"open " + url + " " + c.expected}));
    }

    // A delegate that takes no URL answers NO in either form, and so does an app without one.
    app.setDelegate(std::make_shared<ApplicationDelegate>());
    // One version from each side of the change, so that the default answer of both forms is tried.
    for (const char* version : {"8.4", "9.0"}) {
        SimulatedDevice::setSystem("iOS", version);
        EXPECT_FALSE(app.handleOpenURL(url)) << version;
    }
    app.setDelegate(nullptr);
    EXPECT_FALSE(app.handleOpenURL(url));
}

TEST_F(ApplicationTest, NotificationSettingsAnswerLater) {
    auto delegate = std::make_shared<RecordingDelegate>();
    Application::shared().setDelegate(delegate);
    Application::shared().registerUserNotificationSettings(uint32_t(NotificationType::Badge) |
                                                           uint32_t(NotificationType::Alert));
    // The answer must not come from inside the registering call. Advancing by zero seconds runs
    // what is already due, and 5 is the two requested types combined as bits.
    EXPECT_TRUE(delegate->log.empty());
    rig.env.advance(0);
    EXPECT_EQ(delegate->log, (Log{"settings 5"}));
}

TEST_F(ApplicationTest, ShakeReachesTheFrontController) {
    Log log;
    auto news = LoggingController::create("news", &log), find = LoggingController::create("find", &log);
    auto detail = LoggingController::create("detail", &log);
    auto tabs = TabBarController::create();
    auto findNav = NavigationController::create(find);
    tabs->setViewControllers({NavigationController::create(news), findNav});
    rig.show(tabs);
    // The find tab is chosen and then covered by the pushed detail controller, which makes detail
    // the front one. The news controller sits in a tab that is not selected and the find
    // controller lies beneath, so neither may count a shake.
    tabs->setSelectedIndex(1);
    findNav->pushViewController(detail, false);
    Application::shared().shake();
    EXPECT_EQ(detail->shakes, 1);
    EXPECT_EQ(find->shakes + news->shakes, 0);
}

TEST_F(ApplicationTest, ResetRestoresDefaults) {
    // Both values are changed from their defaults first, so that the checks after the reset cannot
    // pass by themselves.
    Appearance::navigationBar().titleColor = Color::rgb(51, 51, 51);
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
    Application::shared().resetForTesting();
    EXPECT_EQ(Appearance::navigationBar().titleColor, Color::black());
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
    EXPECT_FALSE(Storyboard::named("Main")->hasScene("launch"));
}

} // namespace
} // namespace platform::test

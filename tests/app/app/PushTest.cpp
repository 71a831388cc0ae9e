/*
 * Sends pushes through the running app and checks what the user ends up with: the scene on top of
 * the selected tab, the value handed to it, the tab selected or its badge. Payloads built by
 * push() arrive through the application once it runs, or in the launch options when the push is
 * what starts it. The application's state at delivery decides the path: in the background a
 * content push opens its scene at once, while in the foreground it waits for a tap on the banner.
 * The helpers read the key window's tab bar, so the main tab bar has to be shown before they are
 * called.
 */
#include "tests/apphelp/AppHarness.h"

#include "WiFi/WebViewController.h"
#include "app/MainTabBar.h"
#include "tests/apphelp/HandedOver.h"

#include "platform/device/RemoteNotifications.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrox::test {
namespace {

// An empty type leaves detailType out, so push("") has an "aps" that names no kind. The id and url
// keys are there even when empty; a test that wants no url key erases it.
nlohmann::json push(const std::string& type, const std::string& id = "", const std::string& url = "") {
    nlohmann::json aps = {{"alert", "新消息"}, {"id", id}, {"url", url}};
    if (!type.empty()) aps["detailType"] = type;
    return {{"aps", aps}};
}

// Null while the window's root is another scene, such as the launch scene. The tests use the
// result unchecked, so showMainTabBar() must come first.
std::shared_ptr<platform::TabBarController> tabBar() {
    return std::dynamic_pointer_cast<platform::TabBarController>(
        platform::Window::keyWindow()->rootViewController());
}

// The screen on top of the selected tab.
std::shared_ptr<platform::ViewController> shownTop() {
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->selectedViewController());
    return nav->topViewController();
}

std::shared_ptr<platform::ViewController> selectedTop() {
    return shownTop();
}

class PushRouting : public testing::Test {
protected:
    // The launch alone leaves the launch scene as the root. Showing the tab bar straight away
    // spares the tests the wait for the advert and puts the news scene on top, the starting point
    // they compare with.
    PushRouting() {
        app.launch();
        MainTabBar::showMainTabBar();
    }
    // The application state has to be set before this call, since the push is routed by the state
    // it finds on delivery.
    void receive(const nlohmann::json& payload) {
        platform::Application::shared().deliverRemoteNotification(payload);
        app.advance(1.0); // animations and posted deliveries
    }
    AppHarness app;
};

TEST_F(PushRouting, FromTheBackgroundEachKindOpensItsScene) {
    // The key names the property of the opened screen that must hold the push's id: the same "g7"
    // is handed to a gallery as pId and to a special as newsId.
    struct Case {
        const char* type;
        const char* scene;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"1", "pictureListController", "pId", "g7"},
        {"2", "specialController", "newsId", "g7"},
    };
    auto& application = platform::Application::shared();
    application.enterBackground();
    // Both web-page types open the same browser. They stand outside the table because the address
    // is read from the controller itself and not by a scene and key.
    for (const char* type : {"0", "3"}) {
        receive(push(type, "g7", "http://127.0.0.1/a.html"));
        auto browser = std::dynamic_pointer_cast<WebViewController>(shownTop());
        ASSERT_TRUE(browser) << type;
        EXPECT_EQ(browser->url, "http://127.0.0.1/a.html") << type;
        EXPECT_FALSE(browser->hasFavorInfo()) << type;
        // Back to the root without an animation, so that each payload starts from the same stack
        // and a screen left by the last one cannot pass for the new one.
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->selectedViewController())
            ->popToRootViewControllerAnimated(false);
    }
    for (const auto& c : cases) {
        receive(push(c.type, "g7", "http://127.0.0.1/a.html"));
        auto top = selectedTop();
        ASSERT_TRUE(top) << c.type;
        EXPECT_EQ(top->sceneIdentifier(), c.scene) << c.type;
        EXPECT_EQ(handedOver(top, c.key), c.value) << c.type;
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->selectedViewController())
            ->popToRootViewControllerAnimated(false);
    }
    // A gallery opened by a push also gets its favourite information, which the browser above does
    // not. The new id, g8, shows that fId comes from this push and not from the g7 before it.
    receive(push("1", "g8"));
    EXPECT_EQ(handedOver(selectedTop(), "favorInfo.fId"), "g8");
    EXPECT_EQ(handedOver(selectedTop(), "favorInfo.mainType"), "0");
    EXPECT_EQ(handedOver(selectedTop(), "favorInfo.subType"), "1");
}

TEST_F(PushRouting, ANotificationTappedInTheBackgroundOpensItsSceneAsTheAppComesForward) {
    platform::RemoteNotifications::attachToApplication();
    auto& application = platform::Application::shared();
    application.registerForRemoteNotifications(); // as the start-up does once notifications are allowed
    app.advance(1.0);
    application.enterBackground();
    // Stands for a tap on the system's notification. The test never calls enterForeground()
    // itself, so the Active state below shows that opening the notification brought the app
    // forward.
    ASSERT_TRUE(platform::SimulatedPushService::open(push("1", "g9")));
    app.advance(1.0);
    EXPECT_EQ(application.applicationState(), platform::ApplicationState::Active);
    EXPECT_EQ(shownTop()->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(handedOver(selectedTop(), "pId"), "g9");
    EXPECT_FALSE(app.screenShows("新消息")); // no banner: the user already tapped the notification
}

TEST_F(PushRouting, UnknownOrMissingKindsOpenNothing) {
    platform::Application::shared().enterBackground();
    // One payload for each way of having no usable kind: an unknown detailType, an "aps" without
    // one, and no "aps" at all.
    for (const auto& payload : {push("9"), push(""), nlohmann::json{{"other", 1}}}) {
        receive(payload);
        EXPECT_EQ(shownTop()->sceneIdentifier(), "newsController") << payload.dump();
    }
}

TEST_F(PushRouting, ALinkThatIsNoWebPageOpensNothing) {
    platform::Application::shared().enterBackground();
    // Each address is tried with both web-page types, so neither can become a way round the check.
    // Nothing opens, so the stack needs no reset between rounds.
    for (const char* url : {"file:///etc/passwd", "javascript:document.write(1)", "data:text/html,x"}) {
        for (const char* type : {"0", "3"}) {
            receive(push(type, "g7", url));
            EXPECT_EQ(shownTop()->sceneIdentifier(), "newsController") << type << " " << url;
        }
    }
}

// A web-page push without an address opens the browser on an empty page whichever way it is
// opened: from the notification while the app is in the background, or by a tap on the banner.
TEST_F(PushRouting, AWebPageOfNoAddressOpensAnEmptyPageFromTheNotificationAndTheBanner) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the web view needs an X display (run under xvfb-run)";
    // The two forms of a missing address: push("3") carries an empty url, noUrl has no such key.
    // Both must end on about:blank.
    nlohmann::json noUrl = push("0");
    noUrl["aps"].erase("url");
    auto& application = platform::Application::shared();
    auto stack = [] {
        return std::dynamic_pointer_cast<platform::NavigationController>(tabBar()->selectedViewController());
    };
    // A notification round enters the background and comes forward again before it ends, so the
    // banner rounds find the app active and the push waits for its tap.
    for (bool banner : {false, true}) {
        for (const auto& payload : {push("3"), noUrl}) {
            SCOPED_TRACE(std::string(banner ? "banner " : "notification ") + payload.dump());
            if (!banner) application.enterBackground();
            receive(payload);
            if (banner) {
                EXPECT_EQ(shownTop()->sceneIdentifier(), "newsController");
                ASSERT_TRUE(app.tap("新消息")) << app.screen();
                app.advance(2.0);
            } else {
                application.enterForeground();
                app.advance(1.0);
            }
            ASSERT_EQ(shownTop()->sceneIdentifier(), "webViewController") << app.screen();
            auto page = std::dynamic_pointer_cast<platform::WebView>(platform::Inspector::findId("webView"));
            ASSERT_TRUE(page) << app.screen();
            EXPECT_EQ(page->request().url, "about:blank");
            // The page is looked at again once loading has settled, because an empty address taken
            // for a failed load would put the error view up only then.
            app.runUntilAtRest();
            EXPECT_TRUE(platform::Inspector::findId("webView")) << app.screen();
            EXPECT_FALSE(platform::Inspector::findId("webErrorView")) << app.screen();
            stack()->popToRootViewControllerAnimated(false);
            app.advance(1.0);
        }
    }
}

// Delivery in the foreground leaves the stack alone and shows the alert text as a banner. The
// gallery opens on the tap, still with the id the push carried.
TEST_F(PushRouting, WhileActiveContentWaitsForTheBannersTap) {
    receive(push("1", "g7"));
    EXPECT_EQ(shownTop()->sceneIdentifier(), "newsController");
    EXPECT_TRUE(app.screenShows("新消息"));
    ASSERT_TRUE(app.tap("新消息"));
    app.advance(2.0);
    EXPECT_EQ(shownTop()->sceneIdentifier(), "pictureListController");
    EXPECT_EQ(handedOver(selectedTop(), "pId"), "g7");
}

TEST_F(PushRouting, FeedbackReplyLightsTheDiscoverTabUnlessItIsSelected) {
    for (bool active : {true, false}) {
        auto& application = platform::Application::shared();
        if (!active) application.enterBackground();
        // The flags and the badge are cleared in each round, or the "1" left by the active round
        // would satisfy the checks of the background round.
        auto& defaults = platform::UserDefaults::standard();
        for (const char* key : {"f_p_flg", "s_f_flg", "f_l_flg"})
            defaults.setString(key, "0");
        auto discover = tabBar()->viewControllers().back();
        discover->tabBarItem()->setBadgeValue(std::nullopt);

        // With the discover tab selected the push still sets the three flags, but no badge
        // appears: the user is already on the tab it would point to.
        tabBar()->setSelectedIndex(2);
        receive(push("6"));
        EXPECT_FALSE(discover->tabBarItem()->badgeValue()) << active;
        for (const char* key : {"f_p_flg", "s_f_flg", "f_l_flg"})
            EXPECT_EQ(defaults.stringForKey(key).value_or(""), "1") << key;

        // From another tab the same push gives the badge "1". It opens no screen, so the news
        // scene stays on top in the background as well.
        tabBar()->setSelectedIndex(1);
        receive(push("6"));
        EXPECT_EQ(discover->tabBarItem()->badgeValue().value_or(""), "1") << active;
        EXPECT_EQ(shownTop()->sceneIdentifier(), "newsController");
        if (!active) application.enterForeground();
    }
}

TEST(PushLaunch, ALaunchFromAPushSelectsItsTab) {
    struct Case {
        nlohmann::json payload;
        const char* pushFlg;
        bool keepsPayload;
        size_t selected;
    };
    // A push without a kind sets pushFlg to "1", is not kept in pushDict and selects tab 2. A
    // special sets "2", is kept and selects tab 1, which is also where a start without a push
    // ends.
    const Case cases[] = {
        {push(""), "1", false, 2},
        {push("2", "t1"), "2", true, 1},
        {nullptr, "", false, 1},
    };
    for (const auto& c : cases) {
        AppHarness app;
        nlohmann::json options = nlohmann::json::object();
        // The null payload leaves the key out, so its launch gets empty options, as a start
        // without a push does.
        if (!c.payload.is_null()) options[platform::LaunchOptionsRemoteNotificationKey] = c.payload;
        app.launch(options);
        // Both fields are set by the launch itself and are read before the tab bar exists; the
        // selected tab can be checked only after it is shown.
        EXPECT_EQ(app.delegate()->pushFlg, c.pushFlg);
        EXPECT_EQ(!app.delegate()->pushDict.is_null(), c.keepsPayload);
        MainTabBar::showMainTabBar();
        EXPECT_EQ(tabBar()->selectedIndex(), c.selected) << c.pushFlg;
    }
}

TEST(PushLaunch, AWebPagePushOfNoAddressOpensTheBrowserOnAnEmptyPage) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the web view needs an X display (run under xvfb-run)";
    nlohmann::json noUrl = push("3");
    noUrl["aps"].erase("url");
    struct Case {
        nlohmann::json payload;
        bool opens;
    };
    // The rule for a running app holds for a start from a push: a missing address gives an empty
    // page, while an address of a refused scheme opens no browser and leaves the news scene.
    const Case cases[] = {
        {push("0"), true},
        {noUrl, true},
        {push("3", "", "file:///etc/passwd"), false},
        {push("0", "", "javascript:document.write(1)"), false},
        {push("3", "", "data:text/html,x"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        AppHarness app;
        app.launch({{platform::LaunchOptionsRemoteNotificationKey, c.payload}});
        MainTabBar::showMainTabBar();
        app.advance(1.0);
        EXPECT_EQ(platform::Inspector::findId("webView") != nullptr, c.opens) << app.screen();
        EXPECT_EQ(shownTop()->sceneIdentifier(), c.opens ? "webViewController" : "newsController");
        if (!c.opens) continue;
        auto page = std::dynamic_pointer_cast<platform::WebView>(platform::Inspector::findId("webView"));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->request().url, "about:blank");
        app.runUntilAtRest();
        EXPECT_FALSE(platform::Inspector::findId("webErrorView")) << app.screen();
    }
}

} // namespace
} // namespace veltrox::test

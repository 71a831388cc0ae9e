// Settings: the push switch, the cache size and its clearing, the red dot, and log-off.
#include "tests/app/Account/AccountRig.h"

#include "Account/AccountShell.h"
#include "Account/LoginController.h"
#include "Account/SetUpController.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace veltrox::test {
namespace {

using namespace platform;

// Each test gets its own rig. Settings are shown through showSettings(), which creates a new
// controller on each call, so a test that changes a stored value calls it again to see the effect.
// The view helpers look their views up by identifier at each use and keep no pointer to an earlier
// screen.
class Settings : public testing::Test {
protected:
    AccountRig rig;
    std::shared_ptr<SetUpController> showSettings() {
        auto settings = SetUpController::create();
        rig.showPushed(settings);
        return settings;
    }
    // The settings' views as shown.
    static std::shared_ptr<Switch> pushSwitch() {
        return std::dynamic_pointer_cast<Switch>(Inspector::findId("pushSwitch"));
    }
    static std::string cachesSize() {
        auto label = std::dynamic_pointer_cast<Label>(Inspector::findId("cachesSize"));
        // The marker text makes a missing label fail a comparison instead of crashing on null.
        return label ? label->text() : "<no cache size>";
    }
    // Settings shown anew: whether the feedback row's red dot is hidden.
    bool feedbackDotHidden() {
        showSettings();
        // A lookup that finds nothing counts as hidden. The case with flag 1 proves that the
        // lookup does find a dot that shows.
        return Inspector::findId("feedbackDot") == nullptr;
    }
    // The log-on scene's phone field.
    static std::string phoneShown() {
        auto field = std::dynamic_pointer_cast<TextField>(Inspector::findId("请输入手机号码"));
        return field ? field->text() : "<no phone field>";
    }
    // The file holds exactly the given number of bytes, which the expected cache sizes depend on.
    // The function returns void because ASSERT_TRUE needs it.
    static void putInCaches(const std::string& name, size_t bytes) {
        ASSERT_TRUE(
            Files::writeAtomically(Sandbox::current().caches() + "/" + name, std::string(bytes, 'x')).ok());
    }
};

// The rows start just under the navigation bar, each title at the row's left edge, and a row's
// title still opens its screen.
TEST_F(Settings, RowsStartUnderTheBarWithTheirTitlesOnTheLeft) {
    auto settings = showSettings();
    // With a null target the rectangle is converted to window coordinates, so the top of the
    // page's view serves as the bottom edge of the bar.
    const double barBottom = settings->view()->convertRect_toView(settings->view()->bounds(), nullptr).minY();
    // Starts far below any screen, so that the first title measured replaces it.
    double top = 1e9;
    for (const char* title :
         {"推送通知", "清理缓存", "修改手机号", "修改密码", "消息中心", "意见反馈", "关于", "关注我们"}) {
        auto label = Inspector::findText(title);
        ASSERT_TRUE(label) << title;
        Rect shown = label->convertRect_toView(label->bounds(), nullptr);
        EXPECT_LE(shown.minX(), 20) << title;
        top = std::min(top, shown.minY());
    }
    // The highest title may lie at most 20 points under the bar, whichever row it belongs to.
    EXPECT_LE(top - barBottom, 20) << "no empty band under the bar";
    ASSERT_TRUE(Inspector::tapText("修改密码"));
    rig.env.advance(1.0);
    EXPECT_EQ(frontController()->sceneIdentifier(), "modifyPWDController");
}

TEST_F(Settings, PushSwitchFollowsTheStoredFlag) {
    // Nothing but the exact lower-case text "true" turns the switch on. An absent flag, "TRUE" and
    // "1" all leave it off.
    struct Case {
        std::optional<std::string> push;
        bool on;
    } cases[] = {{std::nullopt, false}, {"true", true}, {"false", false}, {"TRUE", false}, {"1", false}};
    for (const auto& c : cases) {
        // The absent case removes the key, because an earlier pass may have stored a value.
        if (c.push)
            UserDefaults::standard().setString("Push", *c.push);
        else
            UserDefaults::standard().removeObject("Push");
        showSettings();
        ASSERT_TRUE(pushSwitch());
        EXPECT_EQ(pushSwitch()->isOn(), c.on) << c.push.value_or("(absent)");
    }
}

TEST_F(Settings, PushSwitchRegistersAndStores) {
    // The stored flag and the registration both start as on, so the first tap must undo both and
    // the second must bring both back.
    UserDefaults::standard().setString("Push", "true");
    Application::shared().registerForRemoteNotifications();
    showSettings();
    ASSERT_TRUE(Inspector::tap(pushSwitch()));
    EXPECT_FALSE(pushSwitch()->isOn());
    EXPECT_EQ(UserDefaults::standard().stringForKey("Push"), "false");
    EXPECT_FALSE(Application::shared().isRegisteredForRemoteNotifications());
    ASSERT_TRUE(Inspector::tap(pushSwitch()));
    EXPECT_EQ(UserDefaults::standard().stringForKey("Push"), "true");
    EXPECT_TRUE(Application::shared().isRegisteredForRemoteNotifications());
}

TEST_F(Settings, CacheSizeInMegabytesAndClearingAfterConfirmation) {
    // 1048576 and 524288 bytes make 1572864, which divided by 1048576 is the 1.50 shown below.
    putInCaches("a.png", 1048576);
    putInCaches("content.txt", 524288);
    showSettings();
    EXPECT_EQ(cachesSize(), "1.50M");

    Inspector::tapText("清理缓存");
    ASSERT_TRUE(Inspector::find<Alert>());
    EXPECT_EQ(Inspector::find<Alert>()->message(), "是否清理“Veltrox”缓存？");
    EXPECT_EQ(Inspector::find<Alert>()->buttonTitles(), (std::vector<std::string>{"确定", "取消"}));
    // Cancelling must leave both the shown size and the file as they were.
    ASSERT_TRUE(tapAlertButton("取消"));
    EXPECT_EQ(cachesSize(), "1.50M");
    EXPECT_TRUE(Files::exists(Sandbox::current().caches() + "/a.png"));

    Inspector::tapText("清理缓存");
    ASSERT_TRUE(tapAlertButton("确定"));
    EXPECT_EQ(cachesSize(), "0.00M");
    EXPECT_FALSE(Files::exists(Sandbox::current().caches() + "/a.png"));
    // Clearing empties the caches directory but leaves the directory itself in place.
    EXPECT_TRUE(Files::isDirectory(Sandbox::current().caches()));

    // Clearing an empty cache still goes through the confirmation and ends at 0.00M.
    Inspector::tapText("清理缓存"); // nothing left
    ASSERT_TRUE(tapAlertButton("确定"));
    EXPECT_EQ(cachesSize(), "0.00M");
}

TEST_F(Settings, RedDotOnlyForFlagOne) {
    for (auto [flag, shown] : {std::pair{"1", true}, {"0", false}, {"", false}, {"2", false}}) {
        // The flag is stored before the settings are shown, as feedbackDotHidden() opens a new
        // screen that has to reflect it.
        UserDefaults::standard().setString("s_f_flg", flag);
        EXPECT_EQ(!feedbackDotHidden(), shown) << flag;
    }
    UserDefaults::standard().removeObject("s_f_flg");
    EXPECT_TRUE(feedbackDotHidden());
}

TEST_F(Settings, CancelledLogOffKeepsTheSession) {
    rig.logOn();
    showSettings();
    Inspector::tapText("退出登录");
    ASSERT_TRUE(Inspector::find<Alert>());
    EXPECT_EQ(Inspector::find<Alert>()->message(), "确定是否登出？");
    EXPECT_EQ(Inspector::find<Alert>()->buttonTitles(), (std::vector<std::string>{"登出", "取消"}));
    ASSERT_TRUE(tapAlertButton("取消"));
    // A stored account that is not empty stands for a session still in place; log-off would have
    // blanked it.
    EXPECT_NE(UserDefaults::standard().stringForKey("userAccount").value_or(""), "");
    EXPECT_TRUE(front<SetUpController>());
}

TEST_F(Settings, LogOffStopsWiFiWithTheOldSessionThenResetsAndShowsAnEmptyLogOn) {
    rig.logOn();
    // Copied now, since log-off blanks the stored account and the stop request is compared with
    // the old one.
    std::string account = UserDefaults::standard().stringForKey("userAccount").value_or("");
    ASSERT_FALSE(account.empty());
    // These values differ from what a reset leaves, apart from Push, so the checks below can see
    // the reset happen.
    UserDefaults::standard().setString("Push", "true");
    UserDefaults::standard().setString("getUserInfo", "{}");
    UserDefaults::standard().setString("wifiTimeSum", "3600");
    rig.context->userIpValue = "10.1.2.3";
    showSettings();

    Inspector::tapText("退出登录");
    ASSERT_TRUE(tapAlertButton("登出"));

    // Reset at once, without waiting for the stop request's answer.
    auto& defaults = UserDefaults::standard();
    // The keys must hold an empty text. An absent key would fail here, as an empty optional does
    // not equal "".
    for (const char* key : {"rsaPubKey", "userAccount", "phoneNo", "getUserInfo"})
        EXPECT_EQ(defaults.stringForKey(key), "") << key;
    EXPECT_EQ(defaults.stringForKey("wifiTimeSum"), "0");
    // The time is compared exactly, which works because the test reads it from the rig's own
    // clock.
    EXPECT_EQ(defaults.dateForKey("wifiTime"), rig.env.now());
    EXPECT_EQ(defaults.stringForKey("Push"), "true");
    EXPECT_EQ(defaults.stringForKey("first"), "1");
    EXPECT_TRUE(AccountShell::isShake());

    ASSERT_TRUE(root());
    // The log-on scene has to be the root itself, not a screen pushed above the settings.
    EXPECT_EQ(root()->sceneIdentifier(), "logon");
    ASSERT_TRUE(front<LoginController>());
    EXPECT_EQ(phoneShown(), "");

    // Awaited last, so that the checks above prove the reset did not depend on it.
    ASSERT_TRUE(rig.waitForRequests("IF00161003"));
    auto stop = rig.peer.requests("IF00161003")[0];
    // The defaults are already blank by now, yet the request must still carry the account and the
    // address from before the reset.
    EXPECT_EQ(stop.useraccount, account);
    EXPECT_EQ(stop.sessionAccount, account); // signed with the session that ended
    EXPECT_EQ(stop.body["ip"], "10.1.2.3");
}

TEST_F(Settings, LogOffWithoutNetworkStillReachesTheLogOnScene) {
    rig.logOn();
    // The peer stops after the log-on, so there is a session to end when the network is gone.
    rig.peer.stop();
    showSettings();
    Inspector::tapText("退出登录");
    ASSERT_TRUE(tapAlertButton("登出"));
    ASSERT_TRUE(front<LoginController>());
    EXPECT_EQ(phoneShown(), "");
    // Lets the outstanding work run out, including the stop request that cannot reach the peer.
    // Its failure must not move the user away from the log-on scene.
    EXPECT_TRUE(rig.env.runUntilIdle());
    EXPECT_TRUE(front<LoginController>());
}

} // namespace
} // namespace veltrox::test

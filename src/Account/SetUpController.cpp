/*
 * Shows the settings list and carries out its actions. viewDidLoad lays the rows out at fixed
 * heights through addRow, which wires a row to a scene, to a segue or to nothing, and then places
 * the switch, the cache size and the feedback dot over their rows. The push choice and the
 * feedback mark live in UserDefaults as strings, and what can change while another screen is on
 * top is read again in viewWillAppear. Clearing the caches and logging out both wait for a
 * confirming alert, and logging out ends by showing the log-on scene.
 */
#include "Account/SetUpController.h"

#include "Account/AccountShell.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Service/ReloginAlert.h"
#include "Service/WiFiService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

#include <cstdio>

namespace veltrox {

using namespace platform;

namespace {

constexpr double rowHeight = 44;

} // namespace

std::shared_ptr<SetUpController> SetUpController::create() {
    return std::shared_ptr<SetUpController>(new SetUpController());
}

// Two decimals whatever the size: 0 gives "0.00M" and 3.456 gives "3.46M". snprintf bounds the
// text to the buffer, terminator included.
std::string SetUpController::cacheText(double megabytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fM", megabytes);
    return text;
}

void SetUpController::loadView() {
    auto root = View::create(Screen::main().bounds());
    root->setBackgroundColor(ScreenKit::pageBackground());
    setView(root);
}

// A non-empty `scene` pushes that storyboard scene, a non-empty `segue` performs that segue, and
// with both empty the row does nothing until the caller adds a target. The row always is a Button,
// although it is returned as a View.
std::shared_ptr<View> SetUpController::addRow(const std::string& title, double y, const std::string& scene,
                                              const std::string& segue) {
    double width = view()->bounds().size.width;
    auto row = Button::create(ButtonType::Custom, {0, y, width, rowHeight});
    row->setBackgroundColor(Color::white());
    // The title sits at the row's left edge, as in a settings list; the row takes the tap.
    auto label = Label::create({15, 0, width - 30, rowHeight}, title);
    label->setTextColor(Color::rgb(51, 51, 51));
    label->setUserInteractionEnabled(false);
    row->addSubview(label);
    if (!scene.empty())
        row->addTarget(self<SetUpController>(), ControlEvent::TouchUpInside, [scene](SetUpController& me) {
            if (auto nav = me.navigationController())
                nav->pushViewController(
                    Storyboard::named("Main")->instantiateViewControllerWithIdentifier(scene), true);
        });
    if (!segue.empty())
        row->addTarget(self<SetUpController>(), ControlEvent::TouchUpInside,
                       [segue](SetUpController& me, Control& sender) {
                           me.performSegueWithIdentifier_sender(segue, &sender);
                       });
    view()->addSubview(row);
    // Lies inside the row's last hairline rather than below it, so rows 44 apart touch without a
    // gap. It is added after the row, whose white background would otherwise cover it.
    auto line = View::create({0, y + rowHeight - ScreenKit::hairline(), width, ScreenKit::hairline()});
    line->setBackgroundColor(Color::rgb(221, 221, 221));
    view()->addSubview(line);
    return row;
}

void SetUpController::viewDidLoad() {
    setTitle("设置");
    auto self = this->self<SetUpController>();
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &SetUpController::doBack));
    // Skipped when the screen has no navigation controller or that one has no pop recognizer.
    if (auto nav = navigationController(); nav && nav->interactivePopGestureRecognizer()) {
        nav->interactivePopGestureRecognizer()->setEnabled(true);
        nav->interactivePopGestureRecognizer()->setDelegate(self);
    }
    double width = view()->bounds().size.width;

    // Rows from the top of the view, which starts under the navigation bar.
    addRow("推送通知", 16, {});
    pushSwitch = Switch::create({width - 71, 22, 51, 31});
    pushSwitch->setAccessibilityIdentifier("pushSwitch");
    // On only for the exact text "true"; a key not stored yet shows off. The state is set before
    // the target is added, so restoring it cannot run doPushOnOrOff and register again.
    pushSwitch->setOn(UserDefaults::standard().stringForKey(DefaultsKey::pushEnabled) ==
                      std::optional<std::string>("true"));
    pushSwitch->addTarget(self, ControlEvent::ValueChanged, [](SetUpController& me, Control& sender) {
        me.doPushOnOrOff(static_cast<Switch&>(sender));
    });
    view()->addSubview(pushSwitch);

    // The cast holds because addRow builds each row as a Button; changing that type there would
    // break this line unnoticed.
    auto clear = std::static_pointer_cast<Button>(addRow("清理缓存", 60, {}));
    clear->addTarget(self, ControlEvent::TouchUpInside, &SetUpController::doClear);
    cachesSize = Label::create({width - 120, 60, 100, rowHeight});
    cachesSize->setTextAlignment(TextAlignment::Right);
    cachesSize->setAccessibilityIdentifier("cachesSize");
    // The label lies over the right end of the clear row, so it must let taps through to the
    // button beneath.
    cachesSize->setUserInteractionEnabled(false);
    view()->addSubview(cachesSize);

    // Starts a new group: the clear row ends at 60 + 44 = 104, and 124 leaves a gap of 20. From
    // here each row begins where the one before ends.
    addRow("修改手机号", 124, "modifyPhoneNoController");
    addRow("修改密码", 168, "modifyPWDController");
    addRow("消息中心", 212, "msgListController");
    addRow("意见反馈", 256, "feedbackController");
    // Centred on the feedback row: 256 + (44 - 8) / 2 = 274. A corner radius of half the side
    // makes it a circle.
    f_flg = View::create({width - 40, 274, 8, 8});
    f_flg->setBackgroundColor(Color::rgb(255, 0, 0));
    f_flg->setCornerRadius(4);
    f_flg->setAccessibilityIdentifier("feedbackDot");
    f_flg->setUserInteractionEnabled(false);
    view()->addSubview(f_flg);

    addRow("关于", 300, {}, "about");
    addRow("关注我们", 344, {}, "followUs");

    auto logout = Button::create(ButtonType::Custom, {20, 416, width - 40, 44});
    logout->setTitle("退出登录", ControlState::Normal);
    logout->setTitleColor(Color::white(), ControlState::Normal);
    logout->setBackgroundColor(Color::rgb(230, 67, 64));
    logout->setCornerRadius(5);
    logout->addTarget(self, ControlEvent::TouchUpInside, &SetUpController::doLogout);
    view()->addSubview(logout);
}

// Runs on each return as well as the first time, so the cache size and the dot reflect what
// happened on a pushed screen. The dot shows only for a stored "1"; a missing key hides it.
void SetUpController::viewWillAppear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    refreshCacheSize();
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, false);
    f_flg->setHidden(UserDefaults::standard().stringForKey(DefaultsKey::feedbackMarkInSettings) !=
                     std::optional<std::string>("1"));
}

// Undoes the dark status bar set in viewWillAppear, whether the screen is popped or covered by a
// pushed one.
void SetUpController::viewWillDisappear(bool) {
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, false);
}

void SetUpController::refreshCacheSize() {
    cachesSize->setText(cacheText(WiFiUtil::sumCaches()));
}

void SetUpController::doBack() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Writes the same "true" and "false" that viewDidLoad compares with, so both places must change
// together. Defaults::store() follows either branch.
void SetUpController::doPushOnOrOff(Switch& sender) {
    auto& defaults = UserDefaults::standard();
    if (sender.isOn()) {
        Application::shared().registerForRemoteNotifications();
        defaults.setString(DefaultsKey::pushEnabled, "true");
    } else {
        Application::shared().unregisterForRemoteNotifications();
        defaults.setString(DefaultsKey::pushEnabled, "false");
    }
    Defaults::store();
}

void SetUpController::doClear() {
    auto alert = Alert::create("提示", "是否清理“Veltrox”缓存？");
    // The caches go even when the screen has gone by then; only the shown size needs the screen.
    alert->addButton(
        "确定", AlertActionStyle::Default,
        [refresh = bindWeak(self<SetUpController>(), &SetUpController::refreshCacheSize)]() mutable {
            // Deletes before refreshing, so the label shows the size left afterwards.
            WiFiUtil::delCaches();
            refresh();
        });
    alert->addButton("取消", AlertActionStyle::Cancel);
    alert->show();
}

void SetUpController::doLogout() {
    auto alert = Alert::create("提示", "确定是否登出？");
    // Captures nothing, since logOff needs no instance; the log-out works even if the screen is
    // gone when the button is tapped.
    alert->addButton("登出", AlertActionStyle::Default, [] { logOff(); });
    alert->addButton("取消", AlertActionStyle::Cancel);
    alert->show();
}

// The order matters: cancelling comes before the stop request, which would otherwise be cancelled
// with the rest, and the session is reset only after that request is built. The log-on scene comes
// last, when the old session is already cleared.
void SetUpController::logOff() {
    AccountShell::setShake(true);
    // What the ending session still has on its way (a grant, say) must not land in the next one: its
    // requests are cancelled as a forced re-login cancels them, and their answers never run.
    WiFiService::cancelRequst();
    // Built at once with the session that is about to end; its answer does not matter.
    WiFiService::stopWiFi(nlohmann::json::object(), nullptr, nullptr);
    ReloginAlert::resetSession();
    AccountShell::showLogonScene();
}

} // namespace veltrox

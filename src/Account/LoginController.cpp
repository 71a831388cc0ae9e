/*
 * Runs the log-on screen: it builds the form, offers the first-run guide once, and leads to
 * registration and password recovery. The guide takes two steps, since viewDidLoad only notes that
 * it is due and viewDidAppear presents it. A log-on goes from the button through the form check to
 * UserService, and logonDidFinish hands a successful one to AccountShell. The navigation bar is
 * hidden only while this screen shows.
 */
#include "Account/LoginController.h"

#include "Account/AccountShell.h"
#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/Session.h"
#include "Common/Views/ScreenKit.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace veltrox {

using namespace platform;

std::shared_ptr<LoginController> LoginController::create() {
    return std::shared_ptr<LoginController>(new LoginController());
}

void LoginController::viewDidLoad() {
    paintWindowBackground();
    presentGuideOnFirstStart();

    addLabel("手机号登录", 80)->setTextAlignment(TextAlignment::Center);
    addHairline(150);
    phoneNo = addField("请输入手机号码", 150, AccountForm::phoneLimit);
    phoneNo->setKeyboardType(KeyboardType::NumberPad);
    addHairline(194);
    password = addField("请输入密码", 195, AccountForm::passwordLimit, true);
    showBtn = addToggle(password);
    addHairline(239);
    double width = view()->bounds().size.width;
    logonBtn = addButton("登录", {20, 270, width - 40, 44}, &LoginController::onLoginClick);
    logonBtn->setCornerRadius(5);
    // The two links read as text on the screen's background.
    for (auto link : {addButton("注册", {20, 330, 100, 30}, &LoginController::doRegister),
                      addButton("忘记密码", {width - 120, 330, 100, 30}, &LoginController::doFindPWD)}) {
        link->setBackgroundColor(Color::clear());
        link->setTitleColor(ScreenKit::green(), ControlState::Normal);
    }

    setUpKeyboardShift(1334);
    // A height of 1136 takes the smaller shifts, -50 and -100; any other takes -100 and -150.
    bool mid = height == 1136;
    setShift(phoneNo, mid ? -50 : -100);
    setShift(password, mid ? -100 : -150);

    // Fills in the stored phone number, or leaves the field empty when there is none.
    phoneNo->setText(UserDefaults::standard().stringForKey(DefaultsKey::phoneNumber).value_or(""));
}

void LoginController::presentGuideOnFirstStart() {
    auto& defaults = UserDefaults::standard();
    // Any stored value counts as shown. The mark is written before the guide is presented, so a
    // later start does not offer it again even if it never came up.
    if (defaults.objectForKey(DefaultsKey::loginFirstShown)) return;
    defaults.setString(DefaultsKey::loginFirstShown, "1");
    Defaults::store();
    // NOTE: a scene can only present once its view is in the window, which is after loading.
    m_guidePending = true;
}

void LoginController::viewDidAppear(bool animated) {
    AccountFormController::viewDidAppear(animated);
    if (!m_guidePending) return;
    // Cleared before presenting, because this method runs again whenever the screen reappears and
    // would otherwise bring the guide back.
    m_guidePending = false;
    auto guide = Storyboard::named("Main")->instantiateViewControllerWithIdentifier("introductionController");
    if (!guide) return;
    // The navigation controller presents the guide when there is one; otherwise this scene does so
    // itself.
    if (auto nav = navigationController())
        nav->presentViewController(guide, false);
    else
        presentViewController(guide, false);
}

void LoginController::viewWillAppear(bool animated) {
    AccountFormController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void LoginController::viewWillDisappear(bool animated) {
    AccountFormController::viewWillDisappear(animated);
    // Brings the bar back for the pages pushed from here.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void LoginController::restoreAfterEditing() {
    // The log-on form rests where it was loaded, not under a navigation bar.
    View::animate({.duration = shiftDuration, .curve = AnimationCurve::Linear},
                  [this] { view()->setCenter(defaultCenter); });
}

void LoginController::doRegister() {
    // Without a navigation controller the link does nothing; the same holds for doFindPWD.
    if (auto nav = navigationController())
        nav->pushViewController(
            Storyboard::named("Main")->instantiateViewControllerWithIdentifier("registerController"), true);
}

void LoginController::doFindPWD() {
    if (auto nav = navigationController())
        nav->pushViewController(
            Storyboard::named("Main")->instantiateViewControllerWithIdentifier("findPWDController"), true);
}

void LoginController::onLoginClick() {
    resign({phoneNo, password});
    hideToggles();
    std::string phone = trimmed(phoneNo);
    std::string pwd = trimmed(password);
    // A refused phone number or password ends here, before any request is made.
    if (refuse(AccountForm::checkLogon(phone, pwd))) return;
    // The lambda holds `phone` and `pwd` by reference, so it must run before this method returns.
    submit(
        [&](auto success, auto failed) {
            UserService::longon({{"phoneNo", phone}, {"password", pwd}, {"rsaPubKey", ""}}, success, failed);
        },
        bindWeak(self<LoginController>(), &LoginController::logonDidFinish));
}

void LoginController::logonDidFinish(const nlohmann::json& result) {
    // Any answer other than "success" leaves the user on this screen.
    if (result != "success") return;
    // The tab bar replaces this scene; keep it alive until both steps have run.
    auto keep = shared_from_this();
    AccountShell::afterLogon();
    // The session is asked only after afterLogon has run, and the favourites are refilled only if
    // it then reports a logged-on user.
    if (Session::isLoggedOn()) AccountShell::refillFavourites();
}

} // namespace veltrox

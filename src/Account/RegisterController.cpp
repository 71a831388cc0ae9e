/*
 * Builds the registration form and sends what the user typed, first for a code and then for the
 * account. viewDidLoad takes the shared fields from the base class and adds the agreement row and
 * the register button. Both requests follow one path: hide the password toggle, read the fields,
 * let AccountForm check them, and send only if the check did not refuse. The agreement tick acts
 * solely through the register button's enabled state, so doRegister does not look at it.
 */
#include "Account/RegisterController.h"

#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

using namespace platform;

namespace {
constexpr double kBoxGap = 6; // between the agreement box and its words
} // namespace

std::shared_ptr<RegisterController> RegisterController::create() {
    return std::shared_ptr<RegisterController>(new RegisterController());
}

void RegisterController::viewDidLoad() {
    auto fields = addCodeForm("注册", "请输入密码", &RegisterController::getVerificationCode);
    phoneNo = fields.phone;
    verificationCode = fields.code;
    password = fields.password;
    showPWD = fields.toggle;
    double width = view()->bounds().size.width;
    // A box and its words, with the agreement's own title straight after them, one tap away.
    agreeBtn = Button::create(ButtonType::Custom, {20, 166, 0, 30});
    agreeBtn->setImage(Image::named("agree_box"), ControlState::Normal);
    agreeBtn->setImage(Image::named("agree_box_checked"), ControlState::Selected);
    agreeBtn->setTitle("我已阅读并同意", ControlState::Normal);
    agreeBtn->setTitleFont(Font::systemFont(14));
    agreeBtn->setTitleColor(Color::rgb(102, 102, 102), ControlState::Normal);
    // Centred side by side, the box and the words each move half the gap apart.
    agreeBtn->setImageEdgeInsets({0, -kBoxGap / 2, 0, kBoxGap / 2});
    agreeBtn->setTitleEdgeInsets({0, kBoxGap / 2, 0, -kBoxGap / 2});
    // Starts ticked without running doAgree, which needs registerBtn, and that is created further
    // down.
    agreeBtn->setSelected(true);
    agreeBtn->addTarget(self<RegisterController>(), ControlEvent::TouchUpInside,
                        &RegisterController::doAgree);
    // Measured once image, title and font are set. The left and right insets cancel out (-3 + 3),
    // so the gap is added by hand: a fitted width of 130 gives 136, and the agreement title then
    // starts at x = 156.
    agreeBtn->setFrame({20, 166, agreeBtn->sizeThatFits({}).width + kBoxGap, 30});
    view()->addSubview(agreeBtn);
    auto agreement = Button::create(ButtonType::Custom, {});
    agreement->setTitle("《用户协议》", ControlState::Normal);
    agreement->setTitleFont(Font::systemFont(14));
    agreement->setTitleColor(Color::rgb(55, 181, 81), ControlState::Normal);
    agreement->addTarget(self<RegisterController>(), ControlEvent::TouchUpInside,
                         [](RegisterController& me, Control& sender) {
                             me.performSegueWithIdentifier_sender("agreement", &sender);
                         });
    agreement->setFrame({agreeBtn->frame().maxX(), 166, agreement->sizeThatFits({}).width, 30});
    view()->addSubview(agreement);
    registerBtn = addButton("注册", {20, 216, width - 40, 44}, &RegisterController::doRegister);
    registerBtn->setCornerRadius(5);
}

// Flips the tick first, then derives the button's state and colour from the new value, so the
// three stay in step.
void RegisterController::doAgree() {
    agreeBtn->setSelected(!agreeBtn->isSelected());
    bool enabled = agreeBtn->isSelected();
    registerBtn->setEnabled(enabled);
    registerBtn->setBackgroundColor(enabled ? Color::rgb(55, 181, 81) : Color::rgb(173, 173, 173));
}

void RegisterController::getVerificationCode() {
    showPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    if (refuse(AccountForm::checkCodeRequest(AccountForm::CodeForm::Register, phone))) {
        // A refused number drops the phone field's focus and sends nothing.
        phoneNo->resignFirstResponder();
        return;
    }
    requestCode(AccountForm::CodeForm::Register, phone, {phoneNo, verificationCode, password});
}

void RegisterController::doRegister() {
    resign({phoneNo, verificationCode, password});
    showPWD->setHidden(true);
    std::string phone = trimmed(phoneNo);
    std::string code = trimmed(verificationCode);
    std::string pwd = trimmed(password);
    if (refuse(AccountForm::checkRegister(phone, code, pwd))) return;
    submit(
        [&](auto success, auto failed) {
            // Uses the same strings that were checked. They are captured by reference, so submit
            // must run this lambda before doRegister returns.
            UserService::registerAccount({{"phoneNo", phone}, {"password", pwd}, {"verifyCode", code}},
                                         success, failed);
        },
        bindWeak(self<RegisterController>(), [](RegisterController& me, const nlohmann::json& result) {
            // Any result other than the string "success" leaves the form as it is here.
            if (result == "success") me.noticeThenPop("注册成功");
        }));
}

} // namespace veltrox

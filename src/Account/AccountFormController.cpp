/*
 * Gives account forms their shared fields, buttons, keyboard handling and request flow. addField
 * records each field in m_rules with its limit; addToggle and setShift then extend that entry, so
 * they must come after it, and the text field delegate methods look it up to limit edits, show the
 * toggle and move the view. Requests go through submit or requestCode, which show the busy view
 * first and hide it from the reply handlers. The helpers that add views measure the view made by
 * loadView, so they run after it.
 */
#include "Account/AccountFormController.h"

#include "Common/Util/DefaultsKeys.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Service/UserService.h"

#include "platform/foundation/Bind.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace veltrox {

using namespace platform;

namespace {

constexpr double margin = 20;
constexpr double rowHeight = 44;
constexpr double codeButtonWidth = 110;

} // namespace

void AccountFormController::loadView() {
    auto root = View::create(Screen::main().bounds());
    root->setBackgroundColor(ScreenKit::pageBackground());
    setView(root);
    root->addGestureRecognizer(
        TapGestureRecognizer::create(self<AccountFormController>(), &AccountFormController::endEditing));
}

void AccountFormController::viewWillAppear(bool) {
    Application::shared().setStatusBarStyle(StatusBarStyle::Default, false);
}

void AccountFormController::viewWillDisappear(bool) {
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, false);
}

std::shared_ptr<TextField> AccountFormController::addField(const std::string& placeholder, double y,
                                                           size_t limit, bool secure) {
    double width = view()->bounds().size.width;
    // The 60 points left free on the right are the room addToggle needs: a gap of 4 and a width of
    // 56. On a 375-point view the field spans 20 to 295 and the toggle 299 to 355, which keeps the
    // margin of 20.
    auto field = TextField::create({margin, y, width - 2 * margin - 60, rowHeight});
    field->setPlaceholder(placeholder);
    field->setAccessibilityIdentifier(placeholder);
    field->setSecureTextEntry(secure);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setReturnKeyType(ReturnKeyType::Done);
    field->setDelegate(self<AccountFormController>());
    view()->addSubview(field);
    // The entry starts without a toggle or a shift. A field missing from m_rules would have no
    // typing limit.
    m_rules.push_back({field, limit, {}, {}});
    return field;
}

std::shared_ptr<Button> AccountFormController::addToggle(const std::shared_ptr<TextField>& field) {
    Rect frame = field->frame();
    auto toggle = Button::create(ButtonType::Custom, {frame.maxX() + 4, frame.origin.y, 56, rowHeight});
    toggle->setTitle("显示", ControlState::Normal);
    toggle->setTitle("隐藏", ControlState::Selected);
    toggle->setTitleColor(ScreenKit::green(), ControlState::Normal);
    toggle->setHidden(true);
    toggle->setAccessibilityIdentifier("passwordToggle");
    // The handler holds the field weakly, so the button does not keep it alive. Selected means the
    // password is readable, hence the secure flag is the opposite of the selection.
    std::weak_ptr<TextField> weakField = field;
    toggle->addTarget(self<AccountFormController>(), ControlEvent::TouchUpInside,
                      [weakField](Control& sender) {
                          sender.setSelected(!sender.isSelected());
                          if (auto f = weakField.lock()) f->setSecureTextEntry(!sender.isSelected());
                      });
    view()->addSubview(toggle);
    if (auto* r = rule(*field)) r->toggle = toggle;
    return toggle;
}

std::shared_ptr<Button> AccountFormController::addButton(const std::string& title, Rect frame) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Normal);
    button->setBackgroundColor(Color::rgb(55, 181, 81));
    view()->addSubview(button);
    return button;
}

std::shared_ptr<Label> AccountFormController::addLabel(const std::string& text, double y) {
    auto label = Label::create({margin, y, view()->bounds().size.width - 2 * margin, rowHeight}, text);
    view()->addSubview(label);
    return label;
}

void AccountFormController::addHairline(double y) {
    auto line = View::create({0, y, view()->bounds().size.width, ScreenKit::hairline()});
    line->setBackgroundColor(Color::rgb(221, 221, 221));
    view()->addSubview(line);
}

std::shared_ptr<Button> AccountFormController::addCodeButton(const std::shared_ptr<TextField>& codeField) {
    Rect field = codeField->frame();
    // The field is resized to end where the button begins. On a 375-point view the button starts
    // at 375 - 20 - 110 = 245, and the field, which addField had let run to 295, becomes 225 wide.
    Rect frame{view()->bounds().size.width - margin - codeButtonWidth, field.origin.y, codeButtonWidth,
               rowHeight};
    field.size.width = frame.origin.x - field.origin.x;
    codeField->setFrame(field);
    auto button = Button::create(ButtonType::Custom, frame);
    button->setTitle(CodeCountdown::idleTitle, ControlState::Normal);
    button->setTitleColor(ScreenKit::green(), ControlState::Normal);
    view()->addSubview(button);
    countdown.setButton(button);
    return button;
}

AccountFormController::CodeFields AccountFormController::addCodeFormFields(const std::string& title,
                                                                           const std::string&) {
    setTitle(title);
    enableSwipeBack();
    CodeFields fields;
    // The form starts 20 points under the navigation bar, where the view begins.
    addHairline(20);
    // Rows are 44 high with one more point for the line between them: 20 to 64, then 65 to 109.
    // addPasswordFields continues at 109 with fixed positions, so it expects these rows above it.
    fields.phone = addField("请输入手机号", 20, AccountForm::phoneLimit);
    addHairline(64);
    fields.code = addField("请输入验证码", 65, AccountForm::codeLimit);
    return fields;
}

void AccountFormController::addPasswordFields(CodeFields& fields, const std::string& passwordPlaceholder) {
    addHairline(109);
    fields.password = addField(passwordPlaceholder, 110, AccountForm::passwordLimit, true);
    fields.toggle = addToggle(fields.password);
    addHairline(154);
}

// The threshold is in pixels, not points. The centre kept here is the resting position that later
// shifts start from, so call this while the view is unshifted.
void AccountFormController::setUpKeyboardShift(int pixelThreshold) {
    height = Screen::main().pixelHeight();
    upFlg = height < pixelThreshold;
    defaultCenter = view()->center();
}

void AccountFormController::setShift(const std::shared_ptr<TextField>& field, double offset) {
    if (auto* r = rule(*field)) r->shift = offset;
}

// Puts the top edge back under the navigation bar instead of undoing an offset, so it need not
// know which field had shifted the view.
void AccountFormController::restoreAfterEditing() {
    moveView([this] {
        Rect frame = view()->frame();
        frame.origin.y = ScreenKit::kNavigationBar;
        view()->setFrame(frame);
    });
}

void AccountFormController::enableSwipeBack() {
    navigationItem()->setLeftBarButtonItem(
        BackBarItem::create(self<AccountFormController>(), &AccountFormController::doBack));
    auto nav = navigationController();
    // The back item is already in place here; outside a navigation controller only the swipe is
    // left out.
    if (!nav || !nav->interactivePopGestureRecognizer()) return;
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    nav->interactivePopGestureRecognizer()->setDelegate(self<AccountFormController>());
}

// The pointer leads into m_rules, which addField appends to, so use it at once and do not keep it.
// An entry whose field is gone locks to null and matches nothing.
AccountFormController::FieldRule* AccountFormController::rule(const TextField& field) {
    for (auto& r : m_rules)
        if (r.field.lock().get() == &field) return &r;
    return nullptr;
}

void AccountFormController::moveView(std::function<void()> change) {
    View::animate({.duration = shiftDuration, .delay = 0, .curve = AnimationCurve::Linear}, change);
}

bool AccountFormController::textField_shouldChangeCharactersInRange_replacementString(
    TextField& field, TextRange range, const std::string& replacement) {
    auto* r = rule(field);
    if (!r) return true;
    if (!AccountForm::acceptsEdit(field.text(), range, replacement, r->limit)) return false;
    // The field still holds the old text at this point, so visibility follows the text the edit
    // will leave: deleting the last character hides the toggle, typing the first one shows it.
    if (auto toggle = r->toggle.lock())
        toggle->setHidden(replacingRange(field.text(), range, replacement).empty());
    return true;
}

bool AccountFormController::textFieldShouldClear(TextField& field) {
    if (auto* r = rule(field))
        if (auto toggle = r->toggle.lock()) toggle->setHidden(true);
    return true;
}

bool AccountFormController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    hideToggles();
    return true;
}

void AccountFormController::textFieldDidBeginEditing(TextField& field) {
    // Only the toggle of the field being edited may show, and only when that field already has
    // text.
    for (auto& r : m_rules)
        if (auto toggle = r.toggle.lock())
            toggle->setHidden(!(r.field.lock().get() == &field && !field.text().empty()));
    auto* r = rule(field);
    if (!upFlg || !r || !r->shift) return;
    // The offset counts from the resting centre, not the current one, so moving between fields
    // does not add up: with a centre of 300, shifts of -60 and then -100 give 240 and 200, not
    // 140.
    double y = defaultCenter.y + *r->shift;
    moveView([this, y] { view()->setCenter({defaultCenter.x, y}); });
}

// Restores under the same flag that allows a shift, so screens at or above the pixel threshold are
// left alone.
void AccountFormController::textFieldDidEndEditing(TextField&) {
    if (upFlg) restoreAfterEditing();
}

void AccountFormController::endEditing() {
    view()->endEditing(true);
}

std::string AccountFormController::trimmed(const std::shared_ptr<TextField>& field) {
    return field ? AccountForm::trim(field->text()) : std::string();
}

void AccountFormController::resign(const std::vector<std::shared_ptr<TextField>>& fields) {
    for (auto& field : fields)
        if (field) field->resignFirstResponder();
}

void AccountFormController::hideToggles() {
    for (auto& r : m_rules)
        if (auto toggle = r.toggle.lock()) toggle->setHidden(true);
}

// Answers true when a message was shown, so that a form can stop there; an empty toast means the
// check passed.
bool AccountFormController::refuse(const AccountForm::Toast& toast) {
    if (toast) WiFiUtil::showMessage(*toast);
    return toast.has_value();
}

void AccountFormController::showBusy() {
    m_busy.show(view(), busyText);
}

void AccountFormController::hideBusy() {
    m_busy.hide();
}

void AccountFormController::showFailure(const Error& error) {
    WiFiUtil::showMessage(error.description);
}

void AccountFormController::showNotice(const std::string& message, std::function<void()> then) {
    auto alert = Alert::create("提示", message);
    alert->addButton("确定", AlertActionStyle::Default, std::move(then));
    alert->show();
}

void AccountFormController::popAnimated() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AccountFormController::doBack() {
    UserService::cancelRequst();
    popAnimated();
}

// The success handler holds the form weakly. When the form has gone, accepted still runs if
// whenGone is Apply, so in that case it must not rely on the form; otherwise the result is
// dropped. While the form lives, the busy view is hidden first, so accepted may show a notice or
// leave the screen.
void AccountFormController::submit(const Operation& operation,
                                   std::function<void(const nlohmann::json&)> accepted, WhenGone whenGone) {
    showBusy();
    auto self = this->self<AccountFormController>();
    operation(
        [weak = std::weak_ptr(self), accepted = std::move(accepted), whenGone](const nlohmann::json& result) {
            auto form = weak.lock();
            if (form) form->hideBusy();
            if (form || whenGone == WhenGone::Apply) accepted(result);
        },
        bindWeak(self, [](AccountFormController& form, const Error& error) {
            form.hideBusy();
            showFailure(error);
        }));
}

void AccountFormController::noticeThenPop(const std::string& message) {
    showNotice(message, bindWeak(self<AccountFormController>(), &AccountFormController::popAnimated));
}

void AccountFormController::paintWindowBackground() {
    auto windows = Application::shared().windows();
    if (!windows.empty()) windows.front()->setBackgroundColor(ScreenKit::pageBackground());
}

std::shared_ptr<Label> AccountFormController::addCurrentPhoneLabel(double y) {
    return addLabel(UserDefaults::standard().stringForKey(DefaultsKey::phoneNumber).value_or(""), y);
}

// Sends the number as given, so run AccountForm::checkCodeRequest on it beforehand. The countdown
// is told requestStarted once the request has been issued; the reply handlers call start on
// success or requestFailed on failure, after hiding the busy view.
void AccountFormController::requestCode(AccountForm::CodeForm form, const std::string& phone,
                                        std::vector<std::shared_ptr<TextField>> resignAfter) {
    showBusy();
    auto self = this->self<AccountFormController>();
    UserService::getVerifyCode({{"phoneNo", phone}, {"type", AccountForm::codeType(form)}},
                               bindWeak(self,
                                        [](AccountFormController& me) {
                                            me.hideBusy();
                                            me.countdown.start(me.self<AccountFormController>());
                                        }),
                               bindWeak(self, [](AccountFormController& me, const Error& error) {
                                   me.hideBusy();
                                   me.countdown.requestFailed();
                                   showFailure(error);
                               }));
    resign(resignAfter);
    countdown.requestStarted();
}

} // namespace veltrox

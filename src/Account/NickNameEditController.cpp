/*
 * Edits the nickname in one field and saves it through the user service. Each change of the text
 * passes the length cut, and the save item leads to doSave, which refuses blank text before it
 * shows the busy state. After a successful save the new name goes to the profile first, and then
 * the editor, if it still exists, is popped. The owner sets oldNickName and delegate before the
 * view loads.
 */
#include "Account/NickNameEditController.h"

#include "Account/AccountForm.h"
#include "Account/SharedProfile.h"
#include "Common/Views/ScreenKit.h"
#include "Model/UserInfo.h"

#include "Common/Util/WiFiUtil.h"
#include "Service/UserService.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace veltrox {

std::shared_ptr<NickNameEditController> NickNameEditController::create() {
    return std::shared_ptr<NickNameEditController>(new NickNameEditController());
}

void NickNameEditController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::rgb(242, 242, 242));
    double width = root->bounds().size.width;
    nickName = platform::TextField::create({15, 20, width - 30, 44});
    nickName->setAccessibilityIdentifier("nickName");
    nickName->setPlaceholder("请输入昵称");
    nickName->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    root->addSubview(nickName);
    line_topH = platform::LayoutConstraint::create("line_topH", 1);
    line_bottomH = platform::LayoutConstraint::create("line_bottomH", 1);
    root->addConstraint(line_topH);
    root->addConstraint(line_bottomH);
    setView(root);
    setTitle("修改昵称");
}

void NickNameEditController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    line_topH->setConstant(ScreenKit::hairline());
    line_bottomH->setConstant(ScreenKit::hairline());
    nickName->setText(oldNickName);
    addSaveItem(&NickNameEditController::doSave);
    // The notification is not tied to one field, so the handler compares the sender with nickName.
    // The pointer form of any_cast yields null instead of throwing when the object has another
    // type.
    m_observer = platform::NotificationCenter::defaultCenter().addObserver(
        self<NickNameEditController>(), platform::TextFieldTextDidChangeNotification,
        [](NickNameEditController& me, const platform::Notification& note) {
            auto sender = std::any_cast<std::shared_ptr<platform::TextField>>(&note.object);
            if (sender && *sender == me.nickName) me.textFieldDidChange();
        });
}

// The token is reset after removal, so a second disappearance does not remove it again.
void NickNameEditController::viewDidDisappear(bool) {
    if (m_observer) platform::NotificationCenter::defaultCenter().removeObserver(*m_observer);
    m_observer.reset();
}

// Ten Chinese characters are 10 units and get cut to 8; a character outside the basic plane, such
// as most emoji, counts as 2. Text within the limit is left untouched, so a further call after the
// cut returns at once.
void NickNameEditController::textFieldDidChange() {
    const std::string text = nickName->text();
    if (platform::Text::utf16Length(text) <= maxLength) return;
    // An input method composing on the simplified-Chinese keyboard keeps its marked text whole
    // until the characters are committed.
    if (platform::Keyboard::shared().primaryLanguage() == "zh-Hans" && nickName->markedTextRange()) return;
    nickName->setText(platform::Text::prefixUtf16(text, maxLength));
}

void NickNameEditController::endEditing() {
    view()->endEditing(true);
}

void NickNameEditController::doSave() {
    endEditing();
    const std::string text = nickName->text();
    // Blank is what the forms trim: every space separator (the full-width one too) and the tab.
    if (AccountForm::trim(text).empty()) {
        WiFiUtil::showMessage("不能为空");
        return;
    }
    showBusy();
    auto self = this->self<NickNameEditController>();
    // The success handler owns copies of the delegate and the text, because it may run after the
    // editor is destroyed. Without a living delegate the name is applied to the shared profile
    // directly. Only the drawing part needs the editor, and it is bound weakly.
    UserService::updateUserInfo(
        {{"nickname", text}},
        [delegate = delegate, text,
         draw = platform::bindWeak(self,
                                   [](NickNameEditController& me) {
                                       me.hideBusy();
                                       if (auto nav = me.navigationController())
                                           nav->popViewControllerAnimated(true);
                                   })](const nlohmann::json&) mutable {
            // The profile takes the new name even when this editor has gone.
            if (auto target = delegate.lock())
                target->updateNickName(text);
            else
                SharedProfile::apply(nullptr, [&](UserInfo& info) { info.nickname = text; });
            draw();
        },
        platform::bindWeak(self, [](NickNameEditController& me, const platform::Error& error) {
            me.hideBusy();
            WiFiUtil::showMessage(error.description);
        }));
}

// The cancel call comes before the base class handles the way back.
void NickNameEditController::doBack() {
    UserService::cancelRequst();
    PushedScreen::doBack();
}

} // namespace veltrox

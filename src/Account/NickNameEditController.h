// The nickname editor: a text field cut to 8 UTF-16 units as the user types (not while an input
// method still composes marked text on the "zh-Hans" keyboard), saved as "nickname" through the
// profile update. A nickname of spaces and tabs only is refused with "不能为空".
#pragma once

#include "Account/ProfileEditDelegates.h"
#include "Common/Views/PushedScreen.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace veltrox {

class NickNameEditController : public PushedScreen {
public:
    static constexpr size_t maxLength = 8; // UTF-16 units
    static std::shared_ptr<NickNameEditController> create();

    // Inputs
    std::string oldNickName;
    std::weak_ptr<NickNameDelegate> delegate;

protected:
    NickNameEditController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void doSave();
    void doBack() override;
    void endEditing();
    // The length cut, run on every change of the field's text.
    void textFieldDidChange();

    std::shared_ptr<platform::TextField> nickName; // "nickName"
    std::shared_ptr<platform::LayoutConstraint> line_topH;
    std::shared_ptr<platform::LayoutConstraint> line_bottomH;
    std::optional<platform::NotificationCenter::Token> m_observer;
};

} // namespace veltrox

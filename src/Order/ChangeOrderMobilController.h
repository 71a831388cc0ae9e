// The contact-phone page "修改手机号" of a virtual order: one field, "保存" checks the phone
// (trimmed of spaces and tabs) and hands it to the delegate: "请输入手机号" when empty,
// "手机号不能小于7位" at six characters or fewer, "手机号格式不正确" unless it is a phone number
// of the app's one pattern. Nothing is sent to the server.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "Order/OrderRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace veltrox {

class ChangeOrderMobilController : public PushedScreen {
public:
    static std::shared_ptr<ChangeOrderMobilController> create();

    // Inputs
    std::string mobileNo;
    std::weak_ptr<UpdateVirtualOrderPhoneNoDelegate> updateVirtualOrderPhoneNoDelegate;

    // The toast refusing `text` as typed, or nothing when it is a phone number.
    static std::optional<std::string> refusal(const std::string& trimmed);

protected:
    ChangeOrderMobilController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    void save();

    std::shared_ptr<platform::TextField> mobile;
    std::shared_ptr<platform::LayoutConstraint> topLineHeight, bottomLineHeight;
    std::shared_ptr<platform::View> m_topLine, m_bottomLine;
};

} // namespace veltrox

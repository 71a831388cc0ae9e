// The follow-us page: one button opens the service's microblog page outside the app, the other
// copies the public account's id to the pasteboard. Both come from the settings.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/ui/Forward.h"

namespace veltrox {

class WeixinWeiboController : public PushedScreen {
public:
    static std::shared_ptr<WeixinWeiboController> create();

    // The constant of the "borderW" constraint for a screen `pixels` wide.
    static double borderWidthFor(int pixels);

protected:
    WeixinWeiboController() = default;
    void loadView() override;
    void viewDidLoad() override;

private:
    void weiboBtnOnClick();
    void wechatBtnOnClick();

    std::shared_ptr<platform::Button> weichatBtn;
    std::shared_ptr<platform::Button> weiboBtn;
    std::shared_ptr<platform::LayoutConstraint> borderW;
};

} // namespace veltrox

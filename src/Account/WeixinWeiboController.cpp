/*
 * Lays out two buttons in code and wires them once the view has loaded. loadView() creates the
 * buttons and the width constraint; viewDidLoad() then styles them and sets the final constant, so
 * it relies on loadView() having run. Each tap reads its setting afresh, so a reload of the
 * settings takes effect without rebuilding the page.
 */
#include "Account/WeixinWeiboController.h"

#include "Common/Util/AppSettings.h"
#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"

#include "platform/device/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace veltrox {

std::shared_ptr<WeixinWeiboController> WeixinWeiboController::create() {
    return std::shared_ptr<WeixinWeiboController>(new WeixinWeiboController());
}

// Picks by physical pixels, with each limit belonging to the wider step: 749 gives 100, 750 gives
// 118, 1079 still 118 and 1080 gives 134.
double WeixinWeiboController::borderWidthFor(int pixels) {
    if (pixels < 750) return 100;
    if (pixels < 1080) return 118;
    return 134;
}

void WeixinWeiboController::loadView() {
    auto root = platform::View::create(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::rgb(242, 242, 242));
    // Leaves a margin of 30 on both sides: a root 320 wide gives buttons of 260.
    double width = root->bounds().size.width;
    weichatBtn = platform::Button::create(platform::ButtonType::Custom, {30, 60, width - 60, 44});
    weichatBtn->setTitle("微信公众号");
    weiboBtn = platform::Button::create(platform::ButtonType::Custom, {30, 120, width - 60, 44});
    weiboBtn->setTitle("新浪微博");
    for (auto& button : {weichatBtn, weiboBtn}) {
        button->setTitleColor(platform::Color::black());
        root->addSubview(button);
    }
    // The 100 is only a starting value; viewDidLoad() replaces it with the one for the actual
    // screen.
    borderW = platform::LayoutConstraint::create("borderW", 100);
    root->addConstraint(borderW);
    setView(root);
    setTitle("关注我们");
}

void WeixinWeiboController::viewDidLoad() {
    addBackItem();
    enableSwipeBack();
    for (auto& button : {weichatBtn, weiboBtn}) {
        button->setCornerRadius(4);
        button->setBorderWidth(ScreenKit::hairline());
        button->setBorderColor(platform::Color::rgb(205, 205, 205));
    }
    // Takes the width in pixels, not the view's bounds used for the button frames; the steps of
    // borderWidthFor() are pixel counts.
    borderW->setConstant(borderWidthFor(platform::Screen::main().pixelWidth()));
    auto self = this->self<WeixinWeiboController>();
    weiboBtn->addTarget(self, platform::ControlEvent::TouchUpInside, &WeixinWeiboController::weiboBtnOnClick);
    weichatBtn->addTarget(self, platform::ControlEvent::TouchUpInside,
                          &WeixinWeiboController::wechatBtnOnClick);
}

void WeixinWeiboController::weiboBtnOnClick() {
    platform::Application::shared().openURL(AppSettings::shared().string("microblogUrl"));
}

void WeixinWeiboController::wechatBtnOnClick() {
    platform::Pasteboard::general().setString(AppSettings::shared().string("publicAccountId"));
    WiFiUtil::showMessage("微信号已复制");
}

} // namespace veltrox

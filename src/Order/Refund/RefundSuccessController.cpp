/*
 * Confirms a sent application and controls where the user goes from there. The button pushes the
 * progress page with the same `order_sn`. The bar's back item and the swipe both end in doBack(),
 * which looks for the order detail page first and pops a single page only if that fails.
 */
#include "Order/Refund/RefundSuccessController.h"

#include "Common/Views/BackBarItem.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"
#include "Order/Refund/OrderDetailReturn.h"
#include "Order/Refund/RefundDetailController.h"
#include "Shop/ShopScenes.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace veltrox {

std::shared_ptr<RefundSuccessController> RefundSuccessController::create() {
    return std::shared_ptr<RefundSuccessController>(new RefundSuccessController());
}

void RefundSuccessController::viewDidLoad() {
    auto self = this->self<RefundSuccessController>();
    enableSwipeBack();
    setTitle("申请退款成功");
    view()->setBackgroundColor(ScreenKit::pageBackground());
    // Replaces the standard back item, whose plain pop would land on the submitted form.
    navigationItem()->setLeftBarButtonItem(BackBarItem::create(self, &RefundSuccessController::doBack));
    double width = view()->bounds().width();
    auto mark = platform::ImageView::create({(width - 60) / 2, 40, 60, 60});
    mark->setImage(platform::Image::named("buy_success"));
    auto note = ScreenKit::label(15, OrderRowStyle::darkText(), "退款申请已提交，请等待卖家处理");
    note->setTextAlignment(platform::TextAlignment::Center);
    note->setFrame({15, 115, width - 30, 22});
    lookDetailBtn = platform::Button::create(platform::ButtonType::Custom, {(width - 140) / 2, 160, 140, 40});
    lookDetailBtn->setTitle("查看退款进度");
    lookDetailBtn->setTitleColor(ScreenKit::green());
    lookDetailBtn->setCornerRadius(6);
    lookDetailBtn->setBorderWidth(1);
    lookDetailBtn->setBorderColor(ScreenKit::green());
    lookDetailBtn->addTarget(self, platform::ControlEvent::TouchUpInside,
                             &RefundSuccessController::lookDetail);
    view()->addSubview(mark);
    view()->addSubview(note);
    view()->addSubview(lookDetailBtn);
}

void RefundSuccessController::viewWillAppear(bool animated) {
    PushedScreen::viewWillAppear(animated);
    enableSwipeBack();
}

void RefundSuccessController::lookDetail() {
    auto navigation = navigationController();
    auto page =
        std::dynamic_pointer_cast<RefundDetailController>(ShopScenes::scene("refundDetailController"));
    // Without a navigation controller, or when the scene is not of the expected class, the tap
    // does nothing.
    if (!navigation || !page) return;
    // Set before the push, so the number is in place when the progress page loads.
    page->order_sn = order_sn;
    navigation->pushViewController(page, true);
}

void RefundSuccessController::doBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    // popToOrderDetail() does the pop itself when it returns true; popping again would leave the
    // order detail page too.
    if (!OrderDetailReturn::popToOrderDetail(*navigation, OrderDetailReturn::MarkChanged::Yes))
        navigation->popViewControllerAnimated(true);
}

bool RefundSuccessController::gestureRecognizerShouldBegin(platform::GestureRecognizer&) {
    doBack();
    // Refuses the system's interactive pop, since doBack() has already navigated; letting both run
    // would pop twice.
    return false;
}

} // namespace veltrox

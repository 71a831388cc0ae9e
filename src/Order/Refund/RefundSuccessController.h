// The page after an accepted refund or return application, "申请退款成功". Its button opens the
// refund progress; its back returns to the order detail page (marking the order changed, so that
// the page reloads it), leaving the form behind, or pops only itself when there is no such page.
// A swipe back goes the same way: it never uncovers the form already sent.
#pragma once

#include "Common/Views/PushedScreen.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace veltrox {

class RefundSuccessController : public PushedScreen {
public:
    static std::shared_ptr<RefundSuccessController> create();

    // Inputs
    std::string order_sn;

protected:
    RefundSuccessController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void doBack() override;
    // The swipe back is taken over by doBack(), also when the page shows again after the refund
    // progress (it claims the gesture on every appearance).
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& gesture) override;
    void lookDetail();

    std::shared_ptr<platform::Button> lookDetailBtn;
};

} // namespace veltrox

/*
 * Builds the receipt-time dialog in code and passes its two taps on. loadFromNib() makes the views
 * and wires the buttons to sure() and cancel(), which forward to the weakly held delegate. Neither
 * closes the dialog, so that is left to the delegate. layoutSubviews() relies on the constraints
 * made in loadFromNib() for the thickness of the rules.
 */
#include "Order/ExtendTimeView.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<ExtendTimeView> ExtendTimeView::loadFromNib() {
    auto dialog = std::shared_ptr<ExtendTimeView>(new ExtendTimeView());
    dialog->setBackgroundColor(platform::Color::white());
    dialog->setCornerRadius(7);
    dialog->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    dialog->titleLbl->setNumberOfLines(0);
    dialog->titleLbl->setTextAlignment(platform::TextAlignment::Center);
    dialog->sureBtn = platform::Button::create();
    dialog->sureBtn->setTitle(sureTitle);
    dialog->sureBtn->setTitleColor(platform::Color::white());
    dialog->sureBtn->setBackgroundColor(ScreenKit::green());
    dialog->sureBtn->setCornerRadius(4);
    dialog->cancelBtn = platform::Button::create();
    dialog->cancelBtn->setTitle(cancelTitle);
    dialog->cancelBtn->setTitleColor(platform::Color::rgb(153, 153, 153));
    dialog->cancelBtn->setCornerRadius(4);
    dialog->cancelBtn->setBorderWidth(ScreenKit::hairline());
    dialog->cancelBtn->setBorderColor(platform::Color::rgb(153, 153, 153));
    // The targets take the shared pointer, which exists only once construction is over, so the
    // wiring is done here and not in the constructor.
    dialog->sureBtn->addTarget(dialog, platform::ControlEvent::TouchUpInside, &ExtendTimeView::sure);
    dialog->cancelBtn->addTarget(dialog, platform::ControlEvent::TouchUpInside, &ExtendTimeView::cancel);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             dialog->titleLbl, dialog->sureBtn, dialog->cancelBtn})
        dialog->addSubview(view);
    dialog->m_line01 = OrderRowStyle::rule(*dialog, "line01Height", dialog->line01Height);
    dialog->m_line02 = OrderRowStyle::rule(*dialog, "line02Height", dialog->line02Height);
    return dialog;
}

ExtendTimeView::ExtendTimeView() : View({0, 0, 280, 160}) {}

void ExtendTimeView::sure() {
    // The dialog does not keep its delegate alive; once that is gone the tap does nothing.
    if (auto listener = delegate.lock()) listener->sureExtendTime();
}

void ExtendTimeView::cancel() {
    if (auto listener = delegate.lock()) listener->cancel();
}

void ExtendTimeView::layoutSubviews() {
    View::layoutSubviews();
    // 45 is three gaps of 15, at both sides and between the buttons: a width of 280 gives 117.5
    // each.
    double width = bounds().size.width, buttons = (width - 45) / 2;
    titleLbl->setFrame({15, 15, width - 30, 70});
    m_line01->setFrame({0, 95, width, line01Height->constant()});
    cancelBtn->setFrame({15, 110, buttons, 36});
    sureBtn->setFrame({30 + buttons, 110, buttons, 36});
    // Its own height is subtracted so that the rule ends on the bottom edge.
    m_line02->setFrame({0, bounds().size.height - line02Height->constant(), width, line02Height->constant()});
}

} // namespace veltrox

/*
 * Builds the reason row in code and passes its tap on. loadFromNib() creates the views and wires
 * the button, layoutSubviews() places them for the current width, and chooseReason() forwards the
 * tap to the delegate. The row keeps no choice itself: the page writes the text into `reasonLbl`.
 */
#include "Order/Refund/RefundReasonCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<RefundReasonCell> RefundReasonCell::loadFromNib() {
    auto cell = std::shared_ptr<RefundReasonCell>(new RefundReasonCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_caption = ScreenKit::label(14, OrderRowStyle::darkText(), "退款原因");
    cell->reasonView = platform::View::create();
    cell->reasonView->setCornerRadius(6);
    cell->reasonView->setBorderWidth(1);
    cell->reasonView->setBorderColor(OrderRowStyle::ruleColor());
    cell->reasonLbl = ScreenKit::label(14, OrderRowStyle::greyText());
    cell->m_arrow = OrderRowStyle::arrow();
    cell->chooseBtn = platform::Button::create();
    cell->chooseBtn->setAccessibilityIdentifier("chooseReason");
    cell->chooseBtn->addTarget(cell, platform::ControlEvent::TouchUpInside, &RefundReasonCell::chooseReason);
    cell->reasonView->addSubview(cell->reasonLbl);
    cell->reasonView->addSubview(cell->m_arrow);
    // Added last, so the button lies above the label and the arrow and takes taps anywhere in the
    // box.
    cell->reasonView->addSubview(cell->chooseBtn);
    cell->contentView()->addSubview(cell->m_caption);
    cell->contentView()->addSubview(cell->reasonView);
    return cell;
}

RefundReasonCell::RefundReasonCell()
    : TableViewCell(platform::TableViewCellStyle::Default, "refundReasonCell") {}

void RefundReasonCell::chooseReason() {
    // The delegate is held weakly: once the page is gone, lock() gives null and the tap does
    // nothing.
    if (auto listener = delegate.lock()) listener->chooseReason();
}

void RefundReasonCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    m_caption->setFrame({15, 8, width - 30, 20});
    reasonView->setFrame({15, 32, width - 30, 36});
    // At width 320 the box is 290 wide: the label spans 10 to 270 and the arrow 272 to 280, so
    // long text stops short of the arrow.
    reasonLbl->setFrame({10, 0, width - 60, 36});
    m_arrow->setFrame({width - 30 - 18, 11, 8, 14});
    chooseBtn->setFrame({0, 0, width - 30, 36});
}

} // namespace veltrox

/*
 * Builds the amount row and vets each edit of its field. The factory parses the price text once
 * into maxMoney and makes the cell its own field's delegate. A proposed edit then goes to
 * RefundAmount::refusalOfChange with that limit, and the answer decides whether the field takes
 * it.
 */
#include "Order/Refund/RefundAmountCell.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"
#include "Order/Refund/RefundAmount.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<RefundAmountCell> RefundAmountCell::loadFromNib(const std::string& totalPrice) {
    auto cell = std::shared_ptr<RefundAmountCell>(new RefundAmountCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_caption = ScreenKit::label(14, OrderRowStyle::darkText(), "退款金额");
    cell->amountField = platform::TextField::create();
    cell->amountField->setAccessibilityIdentifier("amountField");
    cell->amountField->setKeyboardType(platform::KeyboardType::NumberPad);
    cell->amountField->setBorderWidth(1);
    cell->amountField->setBorderColor(OrderRowStyle::ruleColor());
    cell->amountField->setCornerRadius(6);
    cell->amountField->setPlaceholder("不大于" + totalPrice + "元");
    cell->amountField->setTextAlignment(platform::TextAlignment::Center); // clear of the rounded border
    // Routes the field's edits to the callback below; without it nothing would be judged while
    // typing.
    cell->amountField->setDelegate(cell);
    cell->maxMoney = platform::Text::floatValue(totalPrice);
    cell->contentView()->addSubview(cell->m_caption);
    cell->contentView()->addSubview(cell->amountField);
    return cell;
}

RefundAmountCell::RefundAmountCell()
    : TableViewCell(platform::TableViewCellStyle::Default, "refundAmountCell") {}

bool RefundAmountCell::textField_shouldChangeCharactersInRange_replacementString(
    platform::TextField& field, platform::TextRange range, const std::string& replacement) {
    // The field still holds its old text at this point, so the range and the replacement have to
    // be passed along with it for the result to be judged.
    auto refusal = RefundAmount::refusalOfChange(field.text(), range, replacement, maxMoney);
    if (refusal) WiFiUtil::showMessage(*refusal);
    return !refusal;
}

void RefundAmountCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    // The caption ends at 28 and the field spans 32 to 66, which fits the 72 that
    // RefundForm::height gives this row.
    m_caption->setFrame({15, 8, width - 30, 20});
    amountField->setFrame({15, 32, width - 30, 34});
}

} // namespace veltrox

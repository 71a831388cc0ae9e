/*
 * Builds the remarks row and enforces its length limit while the user types. The cell makes itself
 * the text view's delegate, so each reported change passes through textViewDidChange(), and the
 * form reads the text from `remarkTextView` when it submits.
 */
#include "Order/Refund/RefundRemarksCell.h"

#include "Common/Util/WiFiUtil.h"
#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"

namespace veltrox {

std::shared_ptr<RefundRemarksCell> RefundRemarksCell::loadFromNib() {
    auto cell = std::shared_ptr<RefundRemarksCell>(new RefundRemarksCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_caption = ScreenKit::label(14, OrderRowStyle::darkText(), "退款说明");
    cell->remarkTextView = platform::TextView::create();
    cell->remarkTextView->setAccessibilityIdentifier("remarkTextView");
    cell->remarkTextView->setCornerRadius(6);
    cell->remarkTextView->setBorderWidth(1);
    cell->remarkTextView->setBorderColor(OrderRowStyle::ruleColor());
    cell->remarkTextView->setDelegate(cell);
    cell->contentView()->addSubview(cell->m_caption);
    cell->contentView()->addSubview(cell->remarkTextView);
    return cell;
}

RefundRemarksCell::RefundRemarksCell()
    : TableViewCell(platform::TableViewCellStyle::Default, "refundRemarksCell") {}

void RefundRemarksCell::textViewDidChange(platform::TextView& textView) {
    // Text of 998 units passes untouched. Exactly 999 is kept whole but still closes the keyboard
    // and shows the toast; 1005 is cut to 999, or to 998 when the cut would split a pair.
    if (platform::Text::utf16Length(textView.text()) < kMaxLength) return;
    // NOTE: a cut through a surrogate pair would leave half a character; the prefix ends on a
    // character boundary, so it may be one unit shorter than the limit.
    std::string kept = platform::Text::prefixUtf16(textView.text(), kMaxLength);
    // Written back only when something was cut, so text of exactly 999 units is not set again.
    if (kept != textView.text()) textView.setText(kept);
    (void)textView.resignFirstResponder();
    WiFiUtil::showMessage("已达到最大输入长度");
}

void RefundRemarksCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    m_caption->setFrame({15, 8, width - 30, 20});
    remarkTextView->setFrame({15, 32, width - 30, 90});
}

} // namespace veltrox

/*
 * Serves as an editable memo field or as plain memo text, with one label acting as placeholder in
 * the first case and as the memo in the second. Whether the text view is hidden decides the
 * layout, so an owner that hides it must also ask for a new layout. While editing, the cell is the
 * text view's delegate and switches the placeholder.
 */
#include "Order/OrderCommentCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>

namespace veltrox {

std::shared_ptr<OrderCommentCell> OrderCommentCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderCommentCell>(new OrderCommentCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->m_title = ScreenKit::label(15, OrderRowStyle::darkText(), "备注");
    cell->textView = platform::TextView::create();
    cell->textView->setFont(platform::Font::systemFont(14));
    cell->textView->setCornerRadius(6);
    cell->textView->setBorderWidth(ScreenKit::hairline());
    cell->textView->setBorderColor(platform::Color::rgb(221, 221, 221));
    cell->textView->setAccessibilityIdentifier("memo");
    // The cell registers itself as delegate so that the start and end of editing reach the two
    // methods below, which toggle the placeholder.
    cell->textView->setDelegate(cell);
    cell->contentLabel = ScreenKit::label(14, platform::Color::rgb(180, 180, 180), placeholder);
    // Zero lines means no limit, so a long memo can wrap over the whole row.
    cell->contentLabel->setNumberOfLines(0);
    // The label lies over the text view, so it must not take touches; a tap on the placeholder has
    // to reach the field below.
    cell->contentLabel->setUserInteractionEnabled(false);
    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->m_title, cell->textView, cell->contentLabel})
        content->addSubview(view);
    cell->m_splitLine = OrderRowStyle::rule(*content, "SplitLineHeight", cell->SplitLineHeight);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "BottomLineHeight", cell->BottomLineHeight);
    return cell;
}

OrderCommentCell::OrderCommentCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void OrderCommentCell::textViewDidBeginEditing(platform::TextView&) {
    contentLabel->setHidden(true);
}

void OrderCommentCell::textViewDidEndEditing(platform::TextView& view) {
    // Only an empty field gets its placeholder back; otherwise it would cover the text just typed.
    if (view.text().empty()) contentLabel->setHidden(false);
}

void OrderCommentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    m_title->setFrame({15, 0, 60, 36});
    textView->setFrame({15, 36, width - 30, 54});
    // The margins of 14 and the 34 points taken off the height match the detail page's
    // calculateCommentHeight, which has to change along with them. A row of 85 leaves the label
    // 51, and the minimum of 20 keeps one line visible in a very low row.
    if (textView->isHidden()) // the memo shown as text: it fills the row under the title
        contentLabel->setFrame({14, 30, width - 28, std::max(20.0, bounds().size.height - 34)});
    else
        contentLabel->setFrame({20, 40, width - 40, 20});
    m_splitLine->setFrame({0, 0, width, SplitLineHeight->constant()});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *BottomLineHeight, 0, bounds());
}

} // namespace veltrox

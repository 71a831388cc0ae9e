/*
 * Builds one form row in code and lays it out by hand. loadFromNib() creates the title, the two
 * value views, the arrow and the bottom rule, and layoutSubviews() places them. The text field and
 * the value label both start at x = 95 and overlap, so whoever configures the cell has to hide one
 * of them.
 */
#include "Order/Address/AddReceiverCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"

namespace veltrox {

std::shared_ptr<AddReceiverCell> AddReceiverCell::loadFromNib() {
    auto cell = std::shared_ptr<AddReceiverCell>(new AddReceiverCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->title = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->subTitle = ScreenKit::label(15, OrderRowStyle::greyText());
    cell->textField = platform::TextField::create();
    cell->textField->setFont(platform::Font::systemFont(15));
    cell->moreBtn = platform::Button::create();
    cell->moreBtn->setImage(platform::Image::named("order_more"));
    cell->moreBtn->setUserInteractionEnabled(false); // the row takes the tap
    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->title, cell->subTitle, cell->textField, cell->moreBtn})
        content->addSubview(view);
    // layoutSubviews() dereferences both the line and its height constraint, so they have to be in
    // place before the first layout.
    cell->m_line = OrderRowStyle::rule(*content, "lineHeight", cell->m_lineHeight);
    return cell;
}

AddReceiverCell::AddReceiverCell() : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {}

void AddReceiverCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().width(), height = bounds().height();
    title->setFrame({15, 0, 80, height});
    textField->setFrame({95, 0, width - 110, height});
    // At a width of 320 the label ends at 285, 5 short of the arrow at 290, while the text field
    // may run on to 305.
    subTitle->setFrame({95, 0, width - 130, height});
    moreBtn->setFrame({width - 30, (height - 14) / 2, 8, 14});
    OrderRowStyle::placeBottomRule(*m_line, *m_lineHeight, 15, bounds());
}

} // namespace veltrox

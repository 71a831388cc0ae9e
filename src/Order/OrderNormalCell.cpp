/*
 * Builds a one-line row with a title at the left, a value at the right and an optional arrow. The
 * factory creates the views and three constraints whose constants serve as settings;
 * layoutSubviews() reads them on each pass and shares out the width. A page changes the look by
 * setting a constant, which takes effect at the next layout.
 */
#include "Order/OrderNormalCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>
#include <cmath>

namespace veltrox {

std::shared_ptr<OrderNormalCell> OrderNormalCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<OrderNormalCell>(new OrderNormalCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->title = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->subTitle = ScreenKit::label(14, OrderRowStyle::greyText());
    cell->title->setAccessibilityIdentifier("rowTitle");
    cell->subTitle->setAccessibilityIdentifier("rowValue");
    cell->subTitle->setTextAlignment(platform::TextAlignment::Right);
    // A server's value (a delivery type, a status) may take a second line in the row's height; a
    // longer one ends with an ellipsis.
    cell->subTitle->setNumberOfLines(2);
    cell->moreImg = OrderRowStyle::arrow();
    cell->moreImg->setAccessibilityIdentifier("rowArrow");
    auto content = cell->contentView();
    for (const auto& view :
         std::initializer_list<std::shared_ptr<platform::View>>{cell->title, cell->subTitle, cell->moreImg})
        content->addSubview(view);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    // Starts at the arrow's full width, so a row shows its arrow until the page sets the constant
    // to 0.
    cell->moreImgW = platform::LayoutConstraint::create("moreImgW", arrowWidth);
    cell->BottomLineLeading = platform::LayoutConstraint::create("BottomLineLeading", 15);
    content->addConstraint(cell->moreImgW);
    content->addConstraint(cell->BottomLineLeading);
    return cell;
}

OrderNormalCell::OrderNormalCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// Works from the right edge inwards: arrow first, then the gap, then the title's width, and the
// value gets what is left.
void OrderNormalCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    double arrow = moreImgW->constant();
    moreImg->setHidden(arrow <= 0);
    moreImg->setFrame({size.width - 15 - arrow, (size.height - 14) / 2, arrow, 14});
    // `right` is where the value must end. At width 375 an 8-point arrow gives 375 - 15 - 8 - 8 =
    // 344; without an arrow the 8-point gap goes too, giving 360.
    double right = size.width - 15 - arrow - (arrow > 0 ? 8 : 0);
    // The title column is 100 points wide unless a longer title ("订单金额（含运费）") needs more;
    // the value takes the rest.
    double titleWidth = std::clamp(std::ceil(title->sizeThatFits({0, 0}).width) + 8, 100.0, (right - 15) / 2);
    // The title may take at most half the space up to `right`, so a long one cannot squeeze out
    // the value. With `right` at 344 the limit is 164.5: a title measuring 130.4 gets 131 + 8 =
    // 139, and the value then starts at 154 and is 190 wide.
    title->setFrame({15, 0, titleWidth, size.height});
    subTitle->setFrame({15 + titleWidth, 0, right - 15 - titleWidth, size.height});
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, BottomLineLeading->constant(), bounds());
}

} // namespace veltrox

/*
 * Builds one row of the delivery chooser in code and lays it out by hand: loadFromNib() creates
 * the subviews and constraints that layoutSubviews() dereferences, so cells have to come from it.
 */
#include "Order/DeliveryCell.h"

#include "Common/Views/ScreenKit.h"
#include "Order/OrderRowStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

std::shared_ptr<DeliveryCell> DeliveryCell::loadFromNib(std::string reuseIdentifier) {
    auto cell = std::shared_ptr<DeliveryCell>(new DeliveryCell(std::move(reuseIdentifier)));
    cell->setBackgroundColor(platform::Color::white());
    cell->titleLbl = ScreenKit::label(15, OrderRowStyle::darkText());
    cell->selectionImg = ScreenKit::checkMark("deliveryCheck");
    auto content = cell->contentView();
    content->addSubview(cell->titleLbl);
    content->addSubview(cell->selectionImg);
    cell->m_bottomLine = OrderRowStyle::rule(*content, "bottomLineHeight", cell->bottomLineHeight);
    cell->bottomLineLeading = platform::LayoutConstraint::create("bottomLineLeading", 15);
    content->addConstraint(cell->bottomLineLeading);
    return cell;
}

DeliveryCell::DeliveryCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void DeliveryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto size = bounds().size;
    // Starts 15 in and ends 45 short of the right edge, leaving room for the tick: a 320 wide row
    // gives 260.
    titleLbl->setFrame({15, 0, size.width - 60, size.height});
    ScreenKit::placeCheckMark(*selectionImg, size);
    // Both constants are read on each pass, so a changed inset or thickness shows at the next
    // layout.
    OrderRowStyle::placeBottomRule(*m_bottomLine, *bottomLineHeight, bottomLineLeading->constant(), bounds());
}

} // namespace veltrox
